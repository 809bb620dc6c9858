// The log items of the simulated ad network.
#pragma once

#include "engine/log.h"

// One X(name, severity) pair per item; code then writes through the name, as banner_strip.cpp does
// with log_items::ad_banner_shown.
#define QD_ADSIM_LOG_ITEMS(X)    \
    X(ad_profile_bad, Error)     \
    X(ad_profile_loaded, Info)   \
    X(ad_load_capped, Info)      \
    X(ad_callback_failed, Error) \
    X(ad_panel_shown, Info)      \
    X(ad_panel_closed, Info)     \
    X(ad_banner_shown, Info)     \
    X(ad_show_refused, Warning)

namespace adsim::log_items {
QD_DECLARE_LOG_ITEMS(QD_ADSIM_LOG_ITEMS)
}
