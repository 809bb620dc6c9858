// Mode 1's level screen of the count `ingamegui` raises; what its buttons call is scene data.
// Its pages slide in two steps and also page through the three-page pager.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"
#include "frontend/level_screen.h"
#include "game/state/modes.h"

// Describes a level screen that can be paged in two ways: the right and left handlers, numbered by
// step, and the Next and Previous pair. Level and page data go through the shared level_screen
// helpers, while the two panel lists particular to this screen are registered and checked here.
// The statics are shared by the whole process and restored by reset_.
class parkinglevelselection2 : public engine::Component {
public:
    static inline engine::Ref<parkinglevelselection2> instance;
    std::vector<engine::Ref<engine::Object>> unlocked_level;
    std::vector<engine::Ref<engine::Object>> locked_level;
    std::vector<engine::Ref<engine::Object>> levelsPanel;
    std::vector<engine::Ref<engine::Object>> Levelpanels;
    std::vector<engine::Ref<engine::Object>> guns;
    int temp = 0;
    static inline int totel_level = game::mode_row(1).level_screen_total;
    engine::Ref<engine::Object> rightBtn;
    engine::Ref<engine::Object> leftBtn;
    int selected = 0;

    template <class V>
    void describe(V& v) {
        level_screen::describe_levels(v, *this);
        // Both panel lists are registered by hand and marked as required, in addition to what the
        // shared helpers register.
        v.field("levelsPanel", levelsPanel);
        v.required("levelsPanel");
        v.field("Levelpanels", Levelpanels);
        v.required("Levelpanels");
        level_screen::describe_pages(v, *this);
        v.method("active_level", &parkinglevelselection2::active_level);
        // Three pages have two gaps between them, so two handlers per direction cover the way:
        // right and right1 forward, left and left1 back.
        v.method("right_btn_Pressed", &parkinglevelselection2::right_btn_Pressed);
        v.method("left_btn_Pressed", &parkinglevelselection2::left_btn_Pressed);
        v.method("right1_btn_Pressed", &parkinglevelselection2::right1_btn_Pressed);
        v.method("left1_btn_Pressed", &parkinglevelselection2::left1_btn_Pressed);
        v.method("Next", &parkinglevelselection2::Next);
        v.method("Previous", &parkinglevelselection2::Previous);
    }

    static void check_scene_data(const parkinglevelselection2& screen,
                                 engine::SceneDataCheck& check) {
        level_screen::check_levels(screen, check);
        // The sliding panels, the page contents and the pager are each checked against 3; a fourth
        // page means changing all three numbers.
        check.require_entries("levelsPanel", screen.levelsPanel, 3, "sliding panels");
        check.require_entries("Levelpanels", screen.Levelpanels, 3, "page contents");
        level_screen::check_pages(screen, check, 3);
    }

    void on_enable() override;
    void active_level();
    void right_btn_Pressed();
    void left_btn_Pressed();
    void right1_btn_Pressed();
    void left1_btn_Pressed();
    void Next();
    void Previous();

private:
    // Uses mode row 1, the same row as the initialiser of totel_level; the two must stay the same.
    static inline const engine::ProcessReset reset_{[] {
        instance = nullptr;
        totel_level = game::mode_row(1).level_screen_total;
    }};
};
