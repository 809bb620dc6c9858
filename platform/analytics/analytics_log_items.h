// The log items of the analytics stand-in.
#pragma once

#include "engine/log.h"

#define QD_ANALYTICS_LOG_ITEMS(X) X(analytics_append_failed, Warning)

namespace analytics::log_items {
QD_DECLARE_LOG_ITEMS(QD_ANALYTICS_LOG_ITEMS)
}
