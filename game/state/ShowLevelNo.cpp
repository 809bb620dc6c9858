/*
 * Copies the number once, so GameStarter must have set its instance and level_no before.
 */
#include "game/state/ShowLevelNo.h"

#include "game/state/GameStarter.h"

void ShowLevelNo::on_start() {
    levelno->text = "Level " + std::to_string(GameStarter::instance->level_no);
}
