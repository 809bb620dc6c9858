// The log items of the Nimbo ad SDK stand-in.
#pragma once

#include "engine/log.h"

#define QD_NIMBO_LOG_ITEMS(X)     \
    X(nimbo_initialized, Info)    \
    X(nimbo_load_failed, Info)    \
    X(nimbo_show_failed, Warning) \
    X(nimbo_not_initialized, Warning)

namespace nimbo::log_items {
QD_DECLARE_LOG_ITEMS(QD_NIMBO_LOG_ITEMS)
}
