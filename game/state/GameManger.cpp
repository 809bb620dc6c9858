#include "game/state/GameManger.h"

void GameManger::reset_statics() {
    is_success = false;
    is_fail = false;
    gui_script = nullptr;
    gamestatus = false;
    gun_no = 1;
    is_font = false;
    is_back = false;
}
