// The log items of the media module (animator, audio, particles).
#pragma once

#include "engine/log.h"

#define QD_MEDIA_LOG_ITEMS(X)           \
    X(animator_parameter_kind, Warning) \
    X(animator_no_layer, Warning)       \
    X(animator_no_state, Warning)       \
    X(particles_inactive, Warning)      \
    X(audio_inactive, Warning)          \
    X(audio_no_clip, Warning)

namespace engine::log_items {
QD_DECLARE_LOG_ITEMS(QD_MEDIA_LOG_ITEMS)
}
