// The one full-screen ad slot: a shown interstitial or rewarded ad is a panel of its own over
// the game, made of UI widgets and kept across scenes while shown (a title naming the network
// and the kind, a close button, and for rewarded kinds a countdown on real time). A rewarded
// ad grants its reward only once watched to the end; closing it earlier is a skip. Without a
// display (headless, the default until a window opens) an ad closes by itself after its
// duration. Only one ad shows at a time.
#pragma once

#include <functional>
#include <string>

#include "engine/object.h"
#include "engine/ref.h"
#include "platform/adsim/ad_kind.h"
#include "platform/adsim/network.h"

namespace adsim {

struct ShowRequest {
    std::string title;  // "Google rewarded ad"
    AdKind kind = AdKind::Interstitial;
    double duration = 5;
    ShowOutcome outcome;
    // Called once, when a rewarded kind was watched to the end.
    std::function<void()> on_reward;
    // Called once when the panel goes; `watched`: it ran its whole duration (else a skip).
    std::function<void(bool watched)> on_closed;
};

class Presenter {
public:
    bool headless() const { return headless_; }
    void set_headless(bool headless) { headless_ = headless; }

    bool showing() const { return showing_; }
    // Puts up the panel; false (nothing shown) when another ad is showing.
    bool show(ShowRequest request);
    // What the panel's close button does.
    void close();
    // The panel while an ad shows, else nullptr.
    engine::Object* panel() const { return panel_.get(); }
    // Real seconds until the shown ad has run its duration.
    double remaining() const;

    void update(double now);

private:
    void build_panel();
    void finish(bool watched);

    bool headless_ = true;
    bool showing_ = false;
    bool watched_ = false;
    double started_ = 0;
    double now_ = 0;
    ShowRequest request_;
    engine::Ref<engine::Object> panel_;
    engine::Ref<engine::Object> countdown_;
};

Presenter& presenter();

}  // namespace adsim
