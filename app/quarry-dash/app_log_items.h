// The log items of the desktop app.
#pragma once

#include "engine/log.h"

#define QD_APP_LOG_ITEMS(X)     \
    X(window_opened, Info)      \
    X(window_closed, Info)      \
    X(screenshot_written, Info) \
    X(screenshot_in_hidden_window, Info)

namespace app::log_items {
QD_DECLARE_LOG_ITEMS(QD_APP_LOG_ITEMS)
}
