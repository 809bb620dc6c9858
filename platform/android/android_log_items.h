// The log items of the Android bridge stand-in.
#pragma once

#include "engine/log.h"

#define QD_ANDROID_LOG_ITEMS(X)      \
    X(unknown_static_field, Warning) \
    X(share_to_clipboard, Info)      \
    X(activity_not_handled, Warning)

namespace android::log_items {
QD_DECLARE_LOG_ITEMS(QD_ANDROID_LOG_ITEMS)
}
