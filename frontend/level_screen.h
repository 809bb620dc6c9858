// What the four level screens share: the lock refresh, the level pick, the page swap, the panel
// slide and the three-page pager. Depends on the engine's objects and animators and on the
// stored settings.
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace level_screen {

using Objects = std::vector<engine::Ref<engine::Object>>;

// Levels 1 up to total - 1 locked above `unlocked`; the level equal to it gets "active".
void refresh(const Objects& unlocked_level, const Objects& locked_level, int unlocked, int total);
// Stores the level under `key`, then lights exactly the glow mark of the stored level.
void pick(const char* key, const Objects& glowImage, int no);
void swap_page(const Objects& guns, int shown, int hidden);
// Sets a bool on the animator of `levelsPanel[i]`, skipped where there is none.
void set_panel_bool(const Objects& levelsPanel, int i, const char* name, bool value);
void slide_right(const Objects& levelsPanel);
void slide_left(const Objects& levelsPanel);
void pager_next(const Objects& guns, int& selected, const engine::Ref<engine::Object>& rightBtn,
                const engine::Ref<engine::Object>& leftBtn);
void pager_previous(const Objects& guns, int& selected, const engine::Ref<engine::Object>& rightBtn,
                    const engine::Ref<engine::Object>& leftBtn);

}  // namespace level_screen
