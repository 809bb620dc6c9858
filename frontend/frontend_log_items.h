// The log items of the front end's screens: the lines their components write, by id and level.
#pragma once

#include "engine/log.h"

#define QD_FRONTEND_LOG_ITEMS(X)       \
    X(app_quitting, Info)              \
    X(label_not_a_number, Warning)     \
    X(mode_panel_unreachable, Warning) \
    X(name_field_missing, Error)       \
    X(strip_arrived, Info)             \
    X(strip_back_at_start, Info)       \
    X(toast_shown, Info)

namespace frontend::log_items {
QD_DECLARE_LOG_ITEMS(QD_FRONTEND_LOG_ITEMS)
}
