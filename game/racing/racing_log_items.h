// The log items of the racing mode and its finish line.
#pragma once

#include "engine/log.h"

#define QD_RACING_LOG_ITEMS(X) \
    X(finish_crossed, Info)    \
    X(race_not_in_scene, Info)

namespace game::log_items {
QD_DECLARE_LOG_ITEMS(QD_RACING_LOG_ITEMS)
}
