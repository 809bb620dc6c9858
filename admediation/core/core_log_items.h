// The log items of the mediation core, the game-side facades and the mediation debugger.
#pragma once

#include "engine/log.h"

// Holds the log items as one list of name and severity pairs, which QD_DECLARE_LOG_ITEMS below
// expands inside Korvale::log_items. Each row but the last must end in a backslash, or the macro
// stops there and the remaining rows become stray code.
#define QD_KORVALE_CORE_LOG_ITEMS(X)              \
    X(korvale_not_initialized, Error)             \
    X(korvale_scene_out_of_range, Error)          \
    X(korvale_consent, Info)                      \
    X(korvale_initialized, Info)                  \
    X(korvale_hide_ads, Info)                     \
    X(korvale_no_configuration, Error)            \
    X(korvale_show_refused, Warning)              \
    X(korvale_second_core, Info)                  \
    X(korvale_rewarded_interstitial, Info)        \
    X(korvale_rewarded_interstitial_error, Error) \
    X(korvale_giving_reward, Info)                \
    X(korvale_test_reward, Info)

namespace Korvale::log_items {
QD_DECLARE_LOG_ITEMS(QD_KORVALE_CORE_LOG_ITEMS)
}
