// The log items of the Google and Nimbo network adapters.
#pragma once

#include "engine/log.h"

// One row per log item: an identifier and its level. The macro is handed the name of another macro
// and applies it to every row, so the list is written once and can be expanded in different ways.
// Every row but the last ends in a backslash, and a row added without one cuts the list short
// there. Failures are logged at Info like the rest.
#define QD_KORVALE_ADAPTER_LOG_ITEMS(X)     \
    X(admob_interstitial_mode, Info)        \
    X(admob_interstitial_loaded, Info)      \
    X(admob_interstitial_load_failed, Info) \
    X(admob_interstitial_shown, Info)       \
    X(admob_interstitial_show_failed, Info) \
    X(admob_interstitial_closed, Info)      \
    X(admob_rewarded_mode, Info)            \
    X(admob_rewarded_loaded, Info)          \
    X(admob_rewarded_load_failed, Info)     \
    X(admob_rewarded_opened, Info)          \
    X(admob_rewarded_show_failed, Info)     \
    X(admob_rewarded_reward, Info)          \
    X(admob_rewarded_closed, Info)          \
    X(admob_banner_loaded, Info)            \
    X(admob_banner_load_failed, Info)       \
    X(admob_banner_opened, Info)            \
    X(admob_banner_closed, Info)            \
    X(admob_native_loading, Info)           \
    X(admob_native_loaded, Info)            \
    X(admob_native_showing, Info)           \
    X(admob_native_load_failed, Info)       \
    X(admob_native_clicked, Info)           \
    X(admob_native_impression, Info)        \
    X(admob_native_hidden, Info)            \
    X(nimbo_start_mode, Info)               \
    X(nimbo_interstitial_ready_query, Info) \
    X(nimbo_interstitial_available, Info)   \
    X(nimbo_interstitial_failed, Info)      \
    X(nimbo_interstitial_skipped, Info)     \
    X(nimbo_interstitial_completed, Info)   \
    X(nimbo_rewarded_available, Info)       \
    X(nimbo_rewarded_failed, Info)          \
    X(nimbo_rewarded_skipped, Info)         \
    X(nimbo_rewarded_completed, Info)       \
    X(nimbo_rewarded_error, Info)           \
    X(nimbo_banner_loaded, Info)            \
    X(nimbo_banner_shown, Info)             \
    X(nimbo_banner_hidden, Info)            \
    X(nimbo_banner_clicked, Info)           \
    X(nimbo_banner_load_failed, Info)       \
    X(rectangular_banner_shown, Info)

namespace Korvale::adapter_log_items {
// Expands the rows inside this namespace, which gives names such as
// adapter_log_items::admob_banner_loaded. The mediation adapters shorten the namespace to items,
// while Rectangularbanner, which lives outside Korvale, writes it in full. Renaming a row
// therefore means changing the code that logs it.
QD_DECLARE_LOG_ITEMS(QD_KORVALE_ADAPTER_LOG_ITEMS)
}
