// The log items of the player's controls.
#pragma once

#include "engine/log.h"

#define QD_CONTROLS_LOG_ITEMS(X) X(player_controls_no_car, Error)

namespace drive::log_items {
QD_DECLARE_LOG_ITEMS(QD_CONTROLS_LOG_ITEMS)
}
