// The mediation debugger: a panel of UI widgets over the game listing each configured network
// and ad kind with its state (not initialized, loading, ready, showing, failed with its last
// code, read from the ad SDK stand-ins) and the plan of each sequence index. Tab toggles it on
// the desktop; tests call toggle() and rows(). Depends on the mediation core, the
// configuration, the SDK stand-ins and the engine's UI widgets.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace Korvale {

class MediationDebugger : public engine::Component {
public:
    template <class V>
    void describe(V& v) {
        v.method("toggle", &MediationDebugger::toggle);
    }

    void on_frame() override;
    void on_destroy() override;

    void toggle();
    bool shown() const { return static_cast<bool>(panel_); }
    // What the panel lists, one line a row: the networks' states, then the plans.
    static std::vector<std::string> rows();
    // The panel while shown, else nullptr.
    engine::Object* panel() const { return panel_.get(); }

private:
    void build();
    void refresh();

    engine::Ref<engine::Object> panel_;
    std::vector<engine::Ref<engine::Object>> row_objects_;
};

}  // namespace Korvale
