// The mediation debugger: a panel of UI widgets over the game listing each configured network
// and ad kind with its state (not initialized, loading, ready, showing, failed with its last
// code, read from the ad SDK stand-ins) and the plan of each sequence index. Tab toggles it, and
// so do five taps within 3 s on the top-left corner of the canvas (the hidden tap of a device
// without a keyboard); tests call toggle() and rows(). Depends on the mediation core, the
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

    // The hidden tap: this many taps within kCornerTapSeconds real seconds on a square of
    // kCornerSide canvas units at the canvas's top-left corner (clear of the menu's buttons).
    static constexpr int kCornerTaps = 5;
    static constexpr double kCornerTapSeconds = 3;
    static constexpr float kCornerSide = 40;

    void toggle();
    bool shown() const { return static_cast<bool>(panel_); }
    // What the panel lists, one line a row: the networks' states, then the plans.
    static std::vector<std::string> rows();
    // The panel while shown, else nullptr.
    engine::Object* panel() const { return panel_.get(); }

private:
    void build();
    void refresh();
    // True when this frame's touches complete the hidden tap.
    bool corner_tapped();

    engine::Ref<engine::Object> panel_;
    std::vector<engine::Ref<engine::Object>> row_objects_;
    int corner_taps_ = 0;
    double first_corner_tap_ = 0;
};

}  // namespace Korvale
