// The log items of the ad mediation library.
#pragma once

#include "engine/log.h"

// korvale_error/warning/info carry the library's own messages when a caller names no item of
// its own; the others are the configuration's and the registry's lines.
#define QD_KORVALE_LOG_ITEMS(X)     \
    X(korvale_error, Error)         \
    X(korvale_warning, Warning)     \
    X(korvale_info, Info)           \
    X(ad_sequence_invalid, Error)   \
    X(ad_sequence_missing, Error)   \
    X(ad_networks_registered, Info) \
    X(ad_network_initialized, Info) \
    X(ad_adapter_registered_twice, Error)

namespace Korvale::log_items {
QD_DECLARE_LOG_ITEMS(QD_KORVALE_LOG_ITEMS)
}
