// The log items of the renderer.
#pragma once

#include "engine/log.h"

// Lists the renderer's log items once, each with its level, for QD_DECLARE_LOG_ITEMS to declare in
// engine::log_items.
#define QD_RENDER_LOG_ITEMS(X)         \
    X(render_missing_picture, Warning) \
    X(render_bad_picture, Error)       \
    X(render_shader_failed, Error)     \
    X(render_no_main_camera, Warning)

namespace engine::log_items {
QD_DECLARE_LOG_ITEMS(QD_RENDER_LOG_ITEMS)
}
