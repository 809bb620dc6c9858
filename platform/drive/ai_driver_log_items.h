// The log items of the computer driver.
#pragma once

#include "engine/log.h"

#define QD_AI_DRIVER_LOG_ITEMS(X) \
    X(ai_driver_no_car, Warning) X(ai_driver_no_route, Warning) X(ai_driver_route_found, Info)

namespace drive::log_items {
QD_DECLARE_LOG_ITEMS(QD_AI_DRIVER_LOG_ITEMS)
}
