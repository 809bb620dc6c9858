// The log items of the game: the lines its components write, by id and level.
#pragma once

#include "engine/log.h"

#define QD_GAME_LOG_ITEMS(X)       \
    X(control_scheme_used, Info)   \
    X(revive_without_ad, Info)     \
    X(horn_on, Info)               \
    X(horn_off, Info)              \
    X(level_not_in_scene, Info)    \
    X(scene_data_missing, Error)   \
    X(bag_active, Info)            \
    X(passenger_waiting, Info)     \
    X(pause_refused, Info)         \
    X(passenger_stop_called, Info) \
    X(scene_load_abandoned, Warning)

namespace game::log_items {
QD_DECLARE_LOG_ITEMS(QD_GAME_LOG_ITEMS)
}
