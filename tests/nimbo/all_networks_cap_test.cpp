// The frequency cap all simulated networks share, seen through both SDKs: an interstitial shown
// on one network keeps the other's interstitials off the screen for the interval, whether that
// network's ad was loaded before the show, was on its way, or is asked for inside the interval.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../gads/ad_test_fixture.h"
#include "platform/adsim/adsim_log_items.h"
#include "platform/gads/gads.h"
#include "platform/nimbo/nimbo.h"

using adsim::AdKind;
using adsim::AdState;

namespace {

constexpr const char* kPlacement = "video";

// One network's interstitial as a player of it sees it.
struct Side {
    const char* name;
    std::function<void()> load;
    std::function<bool()> ready;
    std::function<void()> show;
    adsim::Network& (*network)();
};

struct Errors : nimbo::Listener {
    std::vector<std::string> heard;
    void on_ready(const std::string&) override {}
    void on_error(const std::string& m) override { heard.push_back(m); }
    void on_start(const std::string&) override {}
    void on_finish(const std::string&, nimbo::ShowResult) override {}
};

}  // namespace

class AllNetworksCap : public AdTest {
protected:
    // The quick profile, with an "all_networks" interstitial cap when one is given.
    void use_profile(std::optional<adsim::FrequencyCap> shared) {
        adsim::Profile p = quick_profile();
        if (shared) p.all_networks[static_cast<std::size_t>(AdKind::Interstitial)] = *shared;
        adsim::set_profile(p);
        nimbo::initialize("game-1", true, true);
        h.tick_real_seconds(0.15);
    }

    static Side google(gads::InterstitialAd& ad) {
        return {"gads", [&ad] { ad.load(gads::AdRequest::Builder().build()); },
                [&ad] { return ad.is_loaded(); }, [&ad] { ad.show(); }, &gads::network};
    }
    static Side nimbo_side() {
        return {"nimbo", [] { nimbo::load(kPlacement); },
                [] { return nimbo::is_ready(kPlacement); }, [] { nimbo::show(kPlacement); },
                &nimbo::network};
    }

    // Shows `side`'s loaded ad; true when its panel went up.
    bool shows(const Side& side) {
        side.show();
        h.tick();
        const bool up = overlay() != nullptr;
        h.tick_real_seconds(1.2);  // headless: the ad closes by itself
        EXPECT_EQ(overlay(), nullptr);
        return up;
    }
};

TEST_F(AllNetworksCap, AShowOnOneNetworkKeepsTheOthersInterstitialsBackForTheInterval) {
    // When the second network's load is asked, relative to the first network's show.
    enum class Load { Before, OnItsWay, Inside };
    const adsim::FrequencyCap every_10_s{10, std::nullopt};
    const adsim::FrequencyCap once{0, 1};
    struct Case {
        const char* name;
        std::optional<adsim::FrequencyCap> shared;
        bool google_first;
        Load load;
        // Whether the second network's ad goes on screen right after the first one's.
        bool second_shows_at_once;
        // Whether it goes on screen 10 s later.
        bool second_shows_later;
    } cases[] = {
        {"Google, then Nimbo's ad loaded before", every_10_s, true, Load::Before, false, true},
        {"Nimbo, then Google's ad loaded before", every_10_s, false, Load::Before, false, true},
        {"Google, then Nimbo's load on its way", every_10_s, true, Load::OnItsWay, false, true},
        {"Nimbo, then Google's load on its way", every_10_s, false, Load::OnItsWay, false, true},
        {"Google, then Nimbo's load inside", every_10_s, true, Load::Inside, false, true},
        {"Nimbo, then Google's load inside", every_10_s, false, Load::Inside, false, true},
        {"one per session over both", once, true, Load::Before, false, false},
        {"no section: Nimbo's ad loaded before", std::nullopt, true, Load::Before, true, true},
        {"no section: Google's load inside", std::nullopt, false, Load::Inside, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.relaunch();  // new networks, tallies and clock for each case
        use_profile(c.shared);
        gads::InterstitialAd google_ad("unit");
        const Side first = c.google_first ? google(google_ad) : nimbo_side();
        const Side second = c.google_first ? nimbo_side() : google(google_ad);
        Errors nimbo_errors;
        nimbo::add_listener(nimbo_errors);
        std::vector<int> google_show_errors;
        google_ad.failed_to_show().connect(
            [&](const gads::AdError& e) { google_show_errors.push_back(e.code); });

        first.load();
        if (c.load == Load::Before) second.load();
        h.tick_real_seconds(0.15);
        ASSERT_TRUE(first.ready());
        if (c.load == Load::OnItsWay) second.load();  // answered after the show below
        ASSERT_TRUE(shows(first));
        if (c.load == Load::Inside) {
            second.load();
            h.tick_real_seconds(0.15);
        }

        EXPECT_EQ(second.ready(), c.second_shows_at_once);
        const auto& status = second.network().status(AdKind::Interstitial);
        if (c.load != Load::Before && !c.second_shows_at_once) {
            EXPECT_EQ(status.state, AdState::Capped);
            EXPECT_EQ(status.last_error, adsim::kCappedLoadCode);
            EXPECT_TRUE(h.log().has(adsim::log_items::ad_load_capped,
                                    std::string(second.name) +
                                        " interstitial load not filled: frequency cap of all "
                                        "networks, one per 10 s"));
        }
        ASSERT_EQ(shows(second), c.second_shows_at_once);
        if (!c.second_shows_at_once && c.load == Load::Before) {
            // Refused as not ready, on the events each SDK's listeners already take.
            if (c.google_first)
                EXPECT_NE(nimbo_errors.heard.back().find("held back by the frequency cap of all "
                                                         "networks"),
                          std::string::npos);
            else
                EXPECT_EQ(google_show_errors, std::vector<int>{gads::kShowErrorNotReady});
        }

        h.tick_real_seconds(10);
        if (c.load != Load::Before || c.second_shows_at_once) {
            second.load();  // the game loads again at its next scene
            h.tick_real_seconds(0.15);
        }
        EXPECT_EQ(second.ready(), c.second_shows_later);
        EXPECT_EQ(shows(second), c.second_shows_later);
        nimbo::remove_listener(nimbo_errors);
    }
}

// A network's own cap counts a show from the moment the ad goes on screen, so a load of that
// network on its way then is answered as capped too, and does not give a second ad at once.
TEST_F(AllNetworksCap, ANetworksOwnCapTurnsAwayALoadAnsweredAfterItsShow) {
    adsim::Profile p = quick_profile();
    p.networks["gads"].kind(AdKind::Interstitial).min_interval = 10;
    p.networks["nimbo"].kind(AdKind::Interstitial).min_interval = 10;
    adsim::set_profile(p);
    nimbo::initialize("game-1", true, true);
    h.tick_real_seconds(0.15);

    gads::InterstitialAd google_ad{"unit"};
    gads::InterstitialAd second_google{"unit"};
    google_ad.load(gads::AdRequest::Builder().build());
    nimbo::load(kPlacement);
    h.tick_real_seconds(0.15);
    ASSERT_TRUE(google_ad.is_loaded());
    ASSERT_TRUE(nimbo::is_ready(kPlacement));
    second_google.load(gads::AdRequest::Builder().build());
    google_ad.show();
    h.tick_real_seconds(1.2);
    nimbo::load(kPlacement);  // a ready placement loads again
    nimbo::show(kPlacement);
    h.tick_real_seconds(1.2);

    EXPECT_FALSE(second_google.is_loaded());
    EXPECT_FALSE(nimbo::is_ready(kPlacement));
    EXPECT_EQ(gads::network().status(AdKind::Interstitial).shows, 1);
    EXPECT_EQ(nimbo::network().status(AdKind::Interstitial).shows, 1);
    EXPECT_EQ(gads::network().status(AdKind::Interstitial).load_failures, 1);
    EXPECT_EQ(nimbo::network().status(AdKind::Interstitial).load_failures, 1);
    EXPECT_EQ(h.log().count(adsim::log_items::ad_load_capped), 2u);
}
