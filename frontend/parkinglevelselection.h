// Mode 4's level screen; its buttons pick "parking_level". Its pages swap one for another
// (8 pages).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"
#include "frontend/level_screen.h"
#include "game/state/modes.h"

// Holds the object lists and the page and level handlers of one level screen. The scene reaches
// these through the names given in describe, while check_scene_data lets the scene's data be
// checked against what the screen expects. The fields belong to each screen, but instance and
// totel_level are static, so they outlive a single screen and are put back by reset_.
class parkinglevelselection : public engine::Component {
public:
    static inline engine::Ref<parkinglevelselection> instance;
    std::vector<engine::Ref<engine::Object>> glowImage;
    std::vector<engine::Ref<engine::Object>> unlocked_level;
    std::vector<engine::Ref<engine::Object>> locked_level;
    std::vector<engine::Ref<engine::Object>> guns;
    int temp = 0;
    // Starts from row 4 of the mode table and can change at run time, which is why reset_ reads
    // the same row again.
    static inline int totel_level = game::mode_row(4).level_screen_total;

    template <class V>
    void describe(V& v) {
        // The shared helpers receive the whole screen, so the object lists are not registered by
        // name here; check that code before renaming a member.
        level_screen::describe_levels(v, *this);
        level_screen::describe_pages(v, *this);
        v.method("active_level", &parkinglevelselection::active_level);
        // Eight pages need seven forward steps, and there are seven right handlers, from
        // right_btn_Pressed to right6_btn_Pressed. The left side has eight, so do not assume that
        // equal numbers on the two sides undo each other.
        v.method("right_btn_Pressed", &parkinglevelselection::right_btn_Pressed);
        v.method("right1_btn_Pressed", &parkinglevelselection::right1_btn_Pressed);
        v.method("right2_btn_Pressed", &parkinglevelselection::right2_btn_Pressed);
        v.method("right3_btn_Pressed", &parkinglevelselection::right3_btn_Pressed);
        v.method("right4_btn_Pressed", &parkinglevelselection::right4_btn_Pressed);
        v.method("right5_btn_Pressed", &parkinglevelselection::right5_btn_Pressed);
        v.method("right6_btn_Pressed", &parkinglevelselection::right6_btn_Pressed);
        v.method("left_btn_Pressed", &parkinglevelselection::left_btn_Pressed);
        v.method("left1_btn_Pressed", &parkinglevelselection::left1_btn_Pressed);
        v.method("left2_btn_Pressed", &parkinglevelselection::left2_btn_Pressed);
        v.method("left3_btn_Pressed", &parkinglevelselection::left3_btn_Pressed);
        v.method("left4_btn_Pressed", &parkinglevelselection::left4_btn_Pressed);
        v.method("left5_btn_Pressed", &parkinglevelselection::left5_btn_Pressed);
        v.method("left6_btn_Pressed", &parkinglevelselection::left6_btn_Pressed);
        v.method("left7_btn_Pressed", &parkinglevelselection::left7_btn_Pressed);
    }

    static void check_scene_data(const parkinglevelselection& screen,
                                 engine::SceneDataCheck& check) {
        level_screen::check_levels(screen, check);
        // Keep this 8 in step with the paging handlers when a page is added or removed.
        level_screen::check_pages(screen, check, 8);
    }

    void on_enable() override;
    void active_level();
    void right_btn_Pressed();
    void right1_btn_Pressed();
    void right2_btn_Pressed();
    void right3_btn_Pressed();
    void right4_btn_Pressed();
    void right5_btn_Pressed();
    void right6_btn_Pressed();
    void left_btn_Pressed();
    void left1_btn_Pressed();
    void left2_btn_Pressed();
    void left3_btn_Pressed();
    void left4_btn_Pressed();
    void left5_btn_Pressed();
    void left6_btn_Pressed();
    void left7_btn_Pressed();

private:
    // Captures nothing, since it touches only statics; a new static that must not carry over
    // belongs in here too.
    static inline const engine::ProcessReset reset_{[] {
        instance = nullptr;
        totel_level = game::mode_row(4).level_screen_total;
    }};
};
