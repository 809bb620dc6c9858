// Mode 1's level screen of the count `ingamegui` raises; what its buttons call is scene data.
// Its pages slide in two steps and also page through the three-page pager.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"

class parkinglevelselection2 : public engine::Component {
public:
    static inline engine::Ref<parkinglevelselection2> instance;
    std::vector<engine::Ref<engine::Object>> unlocked_level;
    std::vector<engine::Ref<engine::Object>> locked_level;
    std::vector<engine::Ref<engine::Object>> levelsPanel;
    std::vector<engine::Ref<engine::Object>> Levelpanels;
    std::vector<engine::Ref<engine::Object>> guns;
    int temp = 0;
    static inline int totel_level = 26;
    engine::Ref<engine::Object> rightBtn;
    engine::Ref<engine::Object> leftBtn;
    int selected = 0;

    template <class V>
    void describe(V& v) {
        v.field("unlocked_level", unlocked_level);
        v.required("unlocked_level");
        v.field("locked_level", locked_level);
        v.required("locked_level");
        v.field("levelsPanel", levelsPanel);
        v.required("levelsPanel");
        v.field("Levelpanels", Levelpanels);
        v.required("Levelpanels");
        v.field("guns", guns);
        v.required("guns");
        v.field("temp", temp);
        v.field("rightBtn", rightBtn);
        v.required("rightBtn");
        v.field("leftBtn", leftBtn);
        v.required("leftBtn");
        v.field("selected", selected);
        v.method("active_level", &parkinglevelselection2::active_level);
        v.method("right_btn_Pressed", &parkinglevelselection2::right_btn_Pressed);
        v.method("left_btn_Pressed", &parkinglevelselection2::left_btn_Pressed);
        v.method("right1_btn_Pressed", &parkinglevelselection2::right1_btn_Pressed);
        v.method("left1_btn_Pressed", &parkinglevelselection2::left1_btn_Pressed);
        v.method("Next", &parkinglevelselection2::Next);
        v.method("Previous", &parkinglevelselection2::Previous);
    }

    // One look (and glow) per level number below the total, entry 0 included; one page for
    // each page the handlers address.
    static void check_scene_data(const parkinglevelselection2& screen,
                                 engine::SceneDataCheck& check) {
        const auto levels = static_cast<std::size_t>(totel_level);
        check.require_entries("unlocked_level", screen.unlocked_level, levels, "level numbers");
        check.require_entries("locked_level", screen.locked_level, levels, "level numbers");
        check.require_entries("levelsPanel", screen.levelsPanel, 3, "sliding panels");
        check.require_entries("Levelpanels", screen.Levelpanels, 3, "page contents");
        check.require_entries("guns", screen.guns, 3, "pages");
        check.require("rightBtn", screen.rightBtn);
        check.require("leftBtn", screen.leftBtn);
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
    static inline const engine::ProcessReset reset_{[] {
        instance = nullptr;
        totel_level = 26;
    }};
};
