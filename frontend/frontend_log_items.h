// The log items of the front end's menus: the lines their components write, by id and level.
#pragma once

#include "engine/log.h"

#define QD_FRONTEND_LOG_ITEMS(X) X(app_quitting, Info)

namespace frontend::log_items {
QD_DECLARE_LOG_ITEMS(QD_FRONTEND_LOG_ITEMS)
}
