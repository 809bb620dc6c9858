// The log items of the UI canvas pass.
#pragma once

#include "engine/log.h"

#define QD_CANVAS_LOG_ITEMS(X)    \
    X(canvas_font_missing, Error) \
    X(canvas_text_failed, Error)

namespace engine::log_items {
QD_DECLARE_LOG_ITEMS(QD_CANVAS_LOG_ITEMS)
}
