// The log items of the computer driver.
#pragma once

#include "engine/log.h"

#define QD_AI_DRIVER_LOG_ITEMS(X) \
    X(ai_driver_no_car, Warning)  \
    X(ai_driver_no_route, Warning) X(ai_driver_route_found, Info) X(ai_driver_backing_out, Info)

namespace drive::log_items {
QD_DECLARE_LOG_ITEMS(QD_AI_DRIVER_LOG_ITEMS)
}
