// Mode 3's level screen; its buttons pick "snow_level". Its pages slide one step and also page
// through the three-page pager.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"
#include "frontend/level_screen.h"
#include "game/state/modes.h"

// Describes a level screen with two ways of paging: one sliding step through right and left, and a
// pager through Next and Previous. The shared level_screen helpers deal with the levels and pages,
// and only the sliding panels are registered and checked here. Each screen has its own lists and
// position, while instance and totel_level are shared and restored by reset_.
class snowlevel_selection : public engine::Component {
public:
    static inline engine::Ref<snowlevel_selection> instance;
    std::vector<engine::Ref<engine::Object>> glowImage;
    std::vector<engine::Ref<engine::Object>> unlocked_level;
    std::vector<engine::Ref<engine::Object>> locked_level;
    std::vector<engine::Ref<engine::Object>> levelsPanel;
    std::vector<engine::Ref<engine::Object>> guns;
    int temp = 0;
    static inline int totel_level = game::mode_row(3).level_screen_total;
    engine::Ref<engine::Object> rightBtn;
    engine::Ref<engine::Object> leftBtn;
    int selected = 0;

    template <class V>
    void describe(V& v) {
        level_screen::describe_levels(v, *this);
        // Registered and marked as required here, next to what the shared helpers register.
        v.field("levelsPanel", levelsPanel);
        v.required("levelsPanel");
        level_screen::describe_pages(v, *this);
        v.method("active_level", &snowlevel_selection::active_level);
        v.method("right_btn_Pressed", &snowlevel_selection::right_btn_Pressed);
        v.method("left_btn_Pressed", &snowlevel_selection::left_btn_Pressed);
        v.method("Next", &snowlevel_selection::Next);
        v.method("Previous", &snowlevel_selection::Previous);
    }

    static void check_scene_data(const snowlevel_selection& screen, engine::SceneDataCheck& check) {
        level_screen::check_levels(screen, check);
        // Two sliding panels have one gap, hence a single right and left handler. The 3 below
        // counts the pager's pages, so the two numbers differ on purpose.
        check.require_entries("levelsPanel", screen.levelsPanel, 2, "sliding panels");
        level_screen::check_pages(screen, check, 3);
    }

    void on_enable() override;
    void active_level();
    void right_btn_Pressed();
    void left_btn_Pressed();
    void Next();
    void Previous();

private:
    // Reads mode row 3 again, as the initialiser of totel_level does; change both together.
    static inline const engine::ProcessReset reset_{[] {
        instance = nullptr;
        totel_level = game::mode_row(3).level_screen_total;
    }};
};
