// The log items of the vehicle controller.
#pragma once

#include "engine/log.h"

#define QD_CAR_LOG_ITEMS(X) X(car_without_body, Warning)

namespace drive::log_items {
QD_DECLARE_LOG_ITEMS(QD_CAR_LOG_ITEMS)
}
