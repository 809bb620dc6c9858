// The log items of the level screens: the pager's state line and picks made with no screen to
// light.
#pragma once

#include "engine/log.h"

#define QD_LEVEL_SCREEN_LOG_ITEMS(X) \
    X(pager_selected, Info)          \
    X(level_pick_without_screen, Warning)

namespace frontend::log_items {
QD_DECLARE_LOG_ITEMS(QD_LEVEL_SCREEN_LOG_ITEMS)
}
