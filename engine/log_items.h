// The log items of the engine core: every line the core writes, by id and level.
// Modules keep their own lists beside their code (media, physics, the game).
#pragma once

#include "engine/log.h"

#define QD_CORE_LOG_ITEMS(X)        \
    X(hook_failed, Error)           \
    X(scene_load_failed, Error)     \
    X(timed_call_unknown, Error)    \
    X(routine_not_started, Warning) \
    X(link_refused, Warning)        \
    X(link_opener_failed, Warning)  \
    X(data_directory, Info)

namespace engine::log_items {
QD_DECLARE_LOG_ITEMS(QD_CORE_LOG_ITEMS)
}
