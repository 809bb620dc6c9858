// Google native ads: a loader for one unit id, built for unified native ads, whose load hands
// over a NativeAd with its assets (icon and AdChoices textures as asset names, headline and
// call-to-action texts). The game draws them in its own widgets and registers those objects
// as the ad's views; the registered call-to-action view's button reports clicks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/signal.h"
#include "platform/gads/ad_error.h"
#include "platform/gads/ad_request.h"

namespace gads {

struct LoaderState;

class NativeAd {
public:
    const std::string& icon_texture() const { return icon_; }
    const std::string& ad_choices_logo_texture() const { return ad_choices_; }
    const std::string& headline_text() const { return headline_; }
    const std::string& call_to_action_text() const { return call_to_action_; }

    // Each returns false (and registers nothing) when the object is null.
    bool register_icon_view(engine::Object* object);
    bool register_ad_choices_logo_view(engine::Object* object);
    bool register_headline_view(engine::Object* object);
    bool register_call_to_action_view(engine::Object* object);

    // The objects registered so far, in order, as "icon", "ad_choices", "headline",
    // "call_to_action" with their object.
    struct View {
        std::string role;
        engine::Ref<engine::Object> object;
    };
    const std::vector<View>& views() const { return views_; }
    // The player tapped the ad.
    void click();

    NativeAd(std::weak_ptr<LoaderState> loader, std::string unit_id);

private:
    bool register_view(const char* role, engine::Object* object);

    std::weak_ptr<LoaderState> loader_;
    std::string unit_id_;
    std::string icon_ = "adsim/native_icon";
    std::string ad_choices_ = "adsim/ad_choices";
    std::string headline_ = "Google test ad: Quarry Dash";
    std::string call_to_action_ = "Install";
    std::vector<View> views_;
    bool impression_ = false;
};

struct NativeAdEventArgs {
    std::shared_ptr<NativeAd> native_ad;
};

class AdLoader {
public:
    class Builder {
    public:
        explicit Builder(std::string unit_id) : unit_id_(std::move(unit_id)) {}
        Builder& for_unified_native_ad() {
            unified_ = true;
            return *this;
        }
        AdLoader build() const { return AdLoader(unit_id_, unified_); }

    private:
        std::string unit_id_;
        bool unified_ = false;
    };

    AdLoader() = default;
    // A loader not set up for unified native ads fails every load (invalid request).
    void load(const AdRequest& request);
    const std::string& unit_id() const;

    engine::Signal<const NativeAdEventArgs&>& native_ad_loaded();
    engine::Signal<const AdError&>& failed_to_load();
    engine::Signal<>& clicked();
    engine::Signal<>& impression();

private:
    AdLoader(std::string unit_id, bool unified);
    std::shared_ptr<LoaderState> state_;
};

}  // namespace gads
