// The log items of the audio output.
#pragma once

#include "engine/log.h"

#define QD_AUDIO_LOG_ITEMS(X)    \
    X(audio_output_opened, Info) \
    X(audio_output_muted, Info)  \
    X(audio_output_unavailable, Warning)

namespace engine::log_items {
QD_DECLARE_LOG_ITEMS(QD_AUDIO_LOG_ITEMS)
}
