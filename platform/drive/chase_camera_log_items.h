// The log items of the chase camera.
#pragma once

#include "engine/log.h"

#define QD_CHASE_CAMERA_LOG_ITEMS(X) X(chase_camera_no_target, Warning)

namespace drive::log_items {
QD_DECLARE_LOG_ITEMS(QD_CHASE_CAMERA_LOG_ITEMS)
}
