// The game's scene loader, on every loading panel: callers set the target scene and options and
// show the panel; on its first frame it loads, either at once or behind a progress bar that
// takes `waitTime` seconds to fill. A load that fails (content changed or damaged since the
// start) takes the player back: the panel hides, the time scale is put back, a notice says the
// screen could not be loaded, and the next showing of the panel loads again. Where the screen
// left behind has nothing to press, the main menu is loaded instead, or, when the main menu is
// what failed, the notice tries again when tapped.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Loading : public engine::Component {
public:
    engine::Ref<engine::ui::Image> fill_bar;
    engine::Ref<engine::ui::Text> prctage_txt;
    int scen_index = 0;
    std::shared_ptr<engine::AsyncSceneLoad> operation;
    float waitTime = 3;
    bool is_gamePlay = false;

    template <class V>
    void describe(V& v) {
        v.field("fill_bar", fill_bar);
        v.required("fill_bar");
        v.field("prctage_txt", prctage_txt);
        v.required("prctage_txt");
        v.field("scen_index", scen_index);
        v.field("waitTime", waitTime);
        v.field("is_gamePlay", is_gamePlay);
        v.method("load_scens", &Loading::load_scens);
        v.method("load_scen", &Loading::load_scen);
    }

    void on_enable() override;
    void on_start() override;
    // The immediate load; the argument is ignored.
    void load_scens(int n);
    // The progress-bar load, as a routine; the argument is ignored.
    engine::Routine load_scen(int n);

private:
    // Watches an immediate load for a failure.
    engine::Routine watch_load();
    engine::Routine start_again();
    void give_up();

    float time_scale_before_ = 1;
    bool gave_up_ = false;
};
