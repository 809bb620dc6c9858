// Mode 4's level screen; its buttons pick "parking_level". Its pages swap one for another
// (8 pages).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"

class parkinglevelselection : public engine::Component {
public:
    static inline engine::Ref<parkinglevelselection> instance;
    std::vector<engine::Ref<engine::Object>> glowImage;
    std::vector<engine::Ref<engine::Object>> unlocked_level;
    std::vector<engine::Ref<engine::Object>> locked_level;
    std::vector<engine::Ref<engine::Object>> guns;
    int temp = 0;
    static inline int totel_level = 31;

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
        v.method("active_level", &parkinglevelselection::active_level);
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

    // One look (and glow) per level number below the total, entry 0 included; one page for
    // each page the handlers address.
    static void check_scene_data(const parkinglevelselection& screen,
                                 engine::SceneDataCheck& check) {
        const auto levels = static_cast<std::size_t>(totel_level);
        check.require_entries("glowImage", screen.glowImage, levels, "level numbers");
        check.require_entries("unlocked_level", screen.unlocked_level, levels, "level numbers");
        check.require_entries("locked_level", screen.locked_level, levels, "level numbers");
        check.require_entries("guns", screen.guns, 8, "pages");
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
    static inline const engine::ProcessReset reset_{[] {
        instance = nullptr;
        totel_level = 31;
    }};
};
