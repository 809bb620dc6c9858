// Mode 1's level screen of the time-out HUD's unlock count; its buttons pick "level_no". Its
// pages swap one for another (7 pages).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"

// One mode's level screen as level_pick sees it: a level button ends in level_pick::level, which
// stores the number and, unless the night screen is active, moves the glow in this screen's
// glowImage.
class level_selection : public engine::Component {
public:
    // While this is null, level_pick::level still stores the level but logs a warning instead of
    // moving a glow.
    static inline engine::Ref<level_selection> instance;
    // Indexed by the level number itself, so level 7 lights entry 7 and no offset is applied.
    std::vector<engine::Ref<engine::Object>> glowImage;
    std::vector<engine::Ref<engine::Object>> unlocked_level;
    std::vector<engine::Ref<engine::Object>> locked_level;
    std::vector<engine::Ref<engine::Object>> guns;
    int temp = 0;
    // Exclusive upper bound: with 26 the level numbers stop at 25. It can change at run time,
    // which is why reset_ puts it back.
    static inline int totel_level = 26;

    template <class V>
    void describe(V& v) {
        v.field("glowImage", glowImage);
        v.required("glowImage");
        v.field("unlocked_level", unlocked_level);
        v.required("unlocked_level");
        v.field("locked_level", locked_level);
        v.required("locked_level");
        v.field("guns", guns);
        v.required("guns");
        v.field("temp", temp);
        v.method("active_level", &level_selection::active_level);
        v.method("right_btn_Pressed", &level_selection::right_btn_Pressed);
        v.method("right1_btn_Pressed", &level_selection::right1_btn_Pressed);
        v.method("right2_btn_Pressed", &level_selection::right2_btn_Pressed);
        v.method("right3_btn_Pressed", &level_selection::right3_btn_Pressed);
        v.method("right4_btn_Pressed", &level_selection::right4_btn_Pressed);
        v.method("right5_btn_Pressed", &level_selection::right5_btn_Pressed);
        v.method("left_btn_Pressed", &level_selection::left_btn_Pressed);
        v.method("left1_btn_Pressed", &level_selection::left1_btn_Pressed);
        v.method("left2_btn_Pressed", &level_selection::left2_btn_Pressed);
        v.method("left3_btn_Pressed", &level_selection::left3_btn_Pressed);
        v.method("left4_btn_Pressed", &level_selection::left4_btn_Pressed);
        v.method("left5_btn_Pressed", &level_selection::left5_btn_Pressed);
    }

    // One look (and glow) per level number below the total, entry 0 included; one page for
    // each page the handlers address.
    static void check_scene_data(const level_selection& screen, engine::SceneDataCheck& check) {
        // Read when the check runs, so a changed total also changes the number of entries
        // demanded.
        const auto levels = static_cast<std::size_t>(totel_level);
        check.require_entries("glowImage", screen.glowImage, levels, "level numbers");
        check.require_entries("unlocked_level", screen.unlocked_level, levels, "level numbers");
        check.require_entries("locked_level", screen.locked_level, levels, "level numbers");
        // Six right and six left handlers make six steps each way, which link seven pages, entries
        // 0 to 6.
        check.require_entries("guns", screen.guns, 7, "pages");
    }

    void on_enable() override;
    void active_level();
    void right_btn_Pressed();
    void right1_btn_Pressed();
    void right2_btn_Pressed();
    void right3_btn_Pressed();
    void right4_btn_Pressed();
    void right5_btn_Pressed();
    void left_btn_Pressed();
    void left1_btn_Pressed();
    void left2_btn_Pressed();
    void left3_btn_Pressed();
    void left4_btn_Pressed();
    void left5_btn_Pressed();

private:
    // Statics outlive any single screen, so a process reset has to restore them by hand. The 26
    // here repeats the initialiser of totel_level; change both together.
    static inline const engine::ProcessReset reset_{[] {
        instance = nullptr;
        totel_level = 26;
    }};
};
