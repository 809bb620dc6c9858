// What the four level screens share: the lock refresh, the level pick, the page swap, the panel
// slide and the three-page pager. Depends on the engine's objects and animators and on the
// stored settings.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"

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

// The per-level looks every screen has: a glow mark where the screen has one, and an unlocked
// and a locked look for each level number.
template <class V, class Screen>
void describe_levels(V& v, Screen& screen) {
    if constexpr (requires { screen.glowImage; }) {
        v.field("glowImage", screen.glowImage);
        v.required("glowImage");
    }
    v.field("unlocked_level", screen.unlocked_level);
    v.required("unlocked_level");
    v.field("locked_level", screen.locked_level);
    v.required("locked_level");
}

// The pages and the stored unlock count, then the pager's buttons and position where the screen
// pages through the three-page pager.
template <class V, class Screen>
void describe_pages(V& v, Screen& screen) {
    v.field("guns", screen.guns);
    v.required("guns");
    v.field("temp", screen.temp);
    if constexpr (requires { screen.rightBtn; }) {
        v.field("rightBtn", screen.rightBtn);
        v.required("rightBtn");
        v.field("leftBtn", screen.leftBtn);
        v.required("leftBtn");
        v.field("selected", screen.selected);
    }
}

// One look (and glow) per level number below the total, entry 0 included.
template <class Screen>
void check_levels(const Screen& screen, engine::SceneDataCheck& check) {
    const auto levels = static_cast<std::size_t>(Screen::totel_level);
    if constexpr (requires { screen.glowImage; })
        check.require_entries("glowImage", screen.glowImage, levels, "level numbers");
    check.require_entries("unlocked_level", screen.unlocked_level, levels, "level numbers");
    check.require_entries("locked_level", screen.locked_level, levels, "level numbers");
}

// One page for each page the handlers address (the pager's buttons are marked required).
template <class Screen>
void check_pages(const Screen& screen, engine::SceneDataCheck& check, std::size_t pages) {
    check.require_entries("guns", screen.guns, pages, "pages");
}

}  // namespace level_screen
