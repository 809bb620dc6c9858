// The revive screen offered after a failure, and the label that shows a stored count.
#pragma once

#include "admediation/facades/KorvaleAds.h"

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

// A level is continued only for a rewarded ad watched to the end: the failure panel's button
// calls `watch_ad_to_continue`, this screen covers the level while the ad plays, and the ad's
// reward calls `revive_again`. No ad, or one closed early, leaves the failure panel up with a
// line that says so.
class riveve_ads : public engine::Component {
public:
    engine::Ref<engine::Object> fail_panel;
    engine::Ref<engine::Object> ingame_panel;
    // The rewarded-ad panel the ad is asked for through.
    engine::Ref<KorvaleAds> rewarded_ad;
    // The failure panel's line that says why there was no continue.
    engine::Ref<engine::ui::Text> notice;

    template <class V>
    void describe(V& v) {
        v.field("fail_panel", fail_panel);
        v.required("fail_panel");
        v.field("ingame_panel", ingame_panel);
        v.required("ingame_panel");
        v.field("rewarded_ad", rewarded_ad);
        v.required("rewarded_ad");
        v.field("notice", notice);
        v.required("notice");
        v.method("revive_again", &riveve_ads::revive_again);
        v.method("watch_ad_to_continue", &riveve_ads::watch_ad_to_continue);
    }

    void on_start() override;
    void revive_again();
    // Asks for the rewarded ad; once at a time.
    void watch_ad_to_continue();

    static constexpr const char* kNoAdText = "No ad to watch right now. Try again, or go home.";
    static constexpr const char* kSkippedText =
        "The ad was closed before the end, so there is no continue.";

private:
    void ad_finished(KorvaleAds::RewardedResult result);

    bool waiting_ = false;
};

class show_value : public engine::Component {
public:
    enum class Values : std::int32_t { Coins = 0, Airstrike = 1 };

    static inline engine::Ref<show_value> instance;
    Values em_value = Values::Coins;
    engine::Ref<engine::ui::Text> text_value;

    template <class V>
    void describe(V& v) {
        v.field("em_value", em_value);
        v.field("text_value", text_value);
        v.required("text_value");
        v.method("calculate_values", &show_value::calculate_values);
        v.method("reward_complete", &show_value::reward_complete);
    }

    void on_enable() override;
    void calculate_values();
    // Shows the coin count whatever em_value says, so a label set to Airstrike reads coins until
    // its next calculate_values.
    void reward_complete();

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

QD_ENUM_NAMES(show_value::Values, "Coins", "Airstrike")
