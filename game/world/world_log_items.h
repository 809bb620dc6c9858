// The log items of the world actors: the pedestrian's cry and the contact logger's lines.
#pragma once

#include "engine/log.h"

#define QD_WORLD_LOG_ITEMS(X) X(pedestrian_hit, Info) X(contact_seen, Info)

namespace game::log_items {
QD_DECLARE_LOG_ITEMS(QD_WORLD_LOG_ITEMS)
}
