// The mode panel's highlight: shows the selected look of the stored mode's button and the plain
// look of the others.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"

class ModesSelection : public engine::Component {
public:
    static inline engine::Ref<ModesSelection> instance;
    engine::Ref<engine::Object> modelevelsbutton;
    std::vector<engine::Ref<engine::Object>> unselectedImages;
    std::vector<engine::Ref<engine::Object>> selectedImages;

    template <class V>
    void describe(V& v) {
        v.field("modelevelsbutton", modelevelsbutton);
        v.required("modelevelsbutton");
        v.field("unselectedImages", unselectedImages);
        v.required("unselectedImages");
        v.field("selectedImages", selectedImages);
        v.required("selectedImages");
        v.method("modeBtnImages", &ModesSelection::modeBtnImages);
        v.method("back_appmode_button", &ModesSelection::back_appmode_button);
    }

    // Entries 0 to 5: the highlight table reaches index 5 (the mode-4 button).
    static constexpr std::size_t kLooks = 6;

    static void check_scene_data(const ModesSelection& modes, engine::SceneDataCheck& check) {
        check.require_entries("unselectedImages", modes.unselectedImages, kLooks, "mode looks");
        check.require_entries("selectedImages", modes.selectedImages, kLooks, "mode looks");
    }

    void on_enable() override { instance = this; }
    void on_start() override;

    void modeBtnImages();
    void back_appmode_button();

    // Selected look of button `index` shown (`on`) or hidden, with the plain look the reverse.
    void set_look(int index, bool on);

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
