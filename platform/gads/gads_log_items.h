// The log items of the Google ad SDK stand-in.
#pragma once

#include "engine/log.h"

#define QD_GADS_LOG_ITEMS(X)  \
    X(gads_initialized, Info) \
    X(gads_load_failed, Info) \
    X(gads_show_failed, Warning)

namespace gads::log_items {
QD_DECLARE_LOG_ITEMS(QD_GADS_LOG_ITEMS)
}
