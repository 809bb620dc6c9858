// The log items of the physics module.
#pragma once

#include "engine/log.h"

#define QD_PHYSICS_LOG_ITEMS(X) X(collider_no_shape, Error)

namespace engine::log_items {
QD_DECLARE_LOG_ITEMS(QD_PHYSICS_LOG_ITEMS)
}
