/*
 * Runs the interstitial, rewarded and banner adapters against a simulated ad network and checks
 * what they asked of the SDK, what they logged and which rewarded callbacks were raised. The usual
 * path is Initialize, LoadAd, settle() for the load to arrive, ShowAd, then watch() for the show
 * to end. Outcomes are scripted on the network beforehand, so a forced result has to be set before
 * the call that leads to it. The recorded calls and the log build up as a test runs, so tests take
 * a count first or relaunch to tell one step from the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/nimbo/nimbo_banner.h"
#include "admediation/adapters/nimbo/nimbo_interstitial.h"
#include "admediation/adapters/nimbo/nimbo_rewarded.h"
#include "platform/nimbo/nimbo.h"

using namespace Korvale;
using namespace Korvale::Adpater::NimboAds;
using Kind = adsim::AdKind;
using NetworkType::BannerPosition;
using NetworkType::BannerSize;
using NetworkType::Consent;
using nimbo::ShowResult;
namespace items = Korvale::adapter_log_items;

namespace {

// Copies the recorded calls with this name in the order they were made. The copy does not grow
// with later calls, so a test that wants a newer count has to ask again; a name never called gives
// an empty vector.
std::vector<adsim::Call> calls(std::string_view name) {
    std::vector<adsim::Call> out;
    for (const auto& c : nimbo::network().calls())
        if (c.name == name) out.push_back(c);
    return out;
}

// Test mode, so the SDK loads only what the adapters ask for.
class Nimbo : public AdapterTest {
protected:
    // Runs before the test body. Tests that relaunch call configure again afterwards.
    Nimbo() { configure(true); }
};

}  // namespace

// The later adapters pass a different consent from the first, so a value sent by any of them would
// show up in the comparison. In the last case the first consent is Default, and the Revoked that
// follows must not be sent either.
TEST_F(Nimbo, TheFirstAdapterStartsTheSdkAndOnlyItsConsentIsSent) {
    struct Case {
        bool test;
        Consent first, second;
        std::vector<std::string> sent;  // "consent" values, in order
    } cases[] = {{true, Consent::Revoked, Consent::Granted, {"false"}},
                 {false, Consent::Granted, Consent::Revoked, {"true"}},
                 {false, Consent::Default, Consent::Revoked, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.test) + " " + std::to_string(static_cast<int>(c.first)));
        // Relaunching, clearing the log and configuring come before the adapters are made, so that
        // the single start belongs to this case. The last two cases expect the same start line,
        // and a log left over could satisfy the second of them.
        h.relaunch();
        h.log().clear();
        configure(c.test);
        NimboInterstitial interstitial;
        NimboRewarded rewarded;
        NimboBanner banner;
        interstitial.Initialize("", "7654321", c.first);
        rewarded.Initialize("", "7654321", c.second);
        banner.Initialize("", "7654321", c.second);
        const auto starts = calls("initialize");
        // Fatal on a mismatch, because starts[0] is read next.
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].target, "7654321");
        const std::string flag = c.test ? "true" : "false";
        EXPECT_EQ(starts[0].args.at("test_mode"), flag);
        EXPECT_EQ(starts[0].args.at("per_placement_loading"), flag);
        EXPECT_TRUE(
            h.log().has(items::nimbo_start_mode, c.test ? "Nimbo Inilization with TestMode : "
                                                        : "Nimbo Inilization with LiveAdsMode : "));
        std::vector<std::string> sent;
        for (const auto& m : calls("set_metadata")) {
            EXPECT_EQ(m.target, "gdpr");
            sent.push_back(m.args.at("consent"));
        }
        // Compares number and order at once; an empty expectation means that no metadata call was
        // made.
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(interstitial.placement(), "Interstitial_Android");
        EXPECT_EQ(rewarded.placement(), "Rewarded_Android");
        EXPECT_EQ(banner.placement(), "Banner_Android");
    }
}

TEST_F(Nimbo, InterstitialAsksTheSdkAndLoadsAgainAfterEachShow) {
    NimboInterstitial ad;
    ad.Initialize("", "7654321", Consent::Default);
    // The query itself writes the ready or not-loaded line, so it has to run before the log is
    // checked.
    EXPECT_FALSE(ad.isAdLoaded());
    EXPECT_TRUE(
        h.log().has(items::nimbo_interstitial_ready_query, "Nimbo Ads Interstitial not Loaded"));
    ad.LoadAd();
    settle();
    EXPECT_TRUE(
        h.log().has(items::nimbo_interstitial_available, "NimboAds Interstitial Ad Available"));
    EXPECT_TRUE(ad.isAdLoaded());
    EXPECT_TRUE(
        h.log().has(items::nimbo_interstitial_ready_query, "Nimbo Ads Interstitial Loaded"));

    struct Case {
        // Without a value nothing is forced, and the show runs to completion.
        std::optional<adsim::ShowOutcome> outcome;
        const engine::LogItem& item;
        const char* line;
        // A failed show starts no new load. That case stands last, since the next round would
        // begin by needing a loaded ad.
        bool reloads;
    } cases[] = {
        {std::nullopt, items::nimbo_interstitial_completed, "NimboAds Interstitial Ad Completed",
         true},
        {adsim::ShowOutcome::skipped_after(0.3), items::nimbo_interstitial_skipped,
         "NimboAds Interstitial Ad Skipped", true},
        {adsim::ShowOutcome::fails(2), items::nimbo_interstitial_failed,
         "NimboAds Interstitial Ad Failed to Complete", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Lets the load started by the previous round's show arrive.
        settle();
        ASSERT_TRUE(ad.isAdLoaded());
        if (c.outcome) nimbo::network().force_next_show(Kind::Interstitial, *c.outcome);
        // Taken before ShowAd so that only the follow-up load is counted: from 1, a completed or
        // skipped show must lead to 2, and a failed one must stay at 1.
        const auto loads = calls("load").size();
        ad.ShowAd();
        watch();
        EXPECT_TRUE(h.log().has(c.item, c.line));
        EXPECT_EQ(calls("load").size(), loads + (c.reloads ? 1 : 0));
    }
}

// Each case begins from a relaunch with its own adapter and counters, so the expected counts are
// absolute and not differences from the case before.
TEST_F(Nimbo, RewardedOutcomesOfItsOwnShowsOnly) {
    struct Case {
        std::optional<adsim::ShowOutcome> outcome;
        int completed, skipped;
        bool readyAfter;  // while no next ad has arrived
        const engine::LogItem& item;
    } cases[] = {
        {std::nullopt, 1, 0, false, items::nimbo_rewarded_completed},
        {adsim::ShowOutcome::skipped_after(0.3), 0, 1, false, items::nimbo_rewarded_skipped},
        {adsim::ShowOutcome::fails(2), 0, 0, true, items::nimbo_rewarded_failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.id);
        // A relaunch empties the static callback lists of RewardedBase, so the counters are
        // created after it.
        h.relaunch();
        configure(true);
        RewardedCounts counts;
        NimboRewarded ad;
        ad.Initialize("", "7654321", Consent::Default);
        ad.LoadAd();
        settle();
        ASSERT_TRUE(ad.isAdLoaded());
        EXPECT_EQ(counts.loaded, 1);
        if (c.outcome) nimbo::network().force_next_show(Kind::Rewarded, *c.outcome);
        // Makes the load that follows the show fail. Otherwise a fresh ad could arrive during
        // watch(), and isAdLoaded() would no longer tell whether the shown ad was used up.
        nimbo::network().force_next_load_failure(Kind::Rewarded, 3);
        const auto loads = calls("load").size();
        ad.ShowAd();
        watch();
        EXPECT_TRUE(h.log().has(c.item));
        EXPECT_EQ(counts.completed, c.completed);
        EXPECT_EQ(counts.skipped, c.skipped);
        EXPECT_EQ(ad.isAdLoaded(), c.readyAfter);
        EXPECT_EQ(calls("load").size(), loads + (c.readyAfter ? 0 : 1)) << "the next ad";
        // The same outcome reported again is no second reward or skip.
        ad.on_finish(ad.placement(), ShowResult::Finished);
        // Both results are handed straight to the adapter with no show running. After a completed
        // show the Skipped report must be ignored too, and after a failed one both counts stay at
        // 0.
        ad.on_finish(ad.placement(), ShowResult::Skipped);
        EXPECT_EQ(counts.completed, c.completed);
        EXPECT_EQ(counts.skipped, c.skipped);
    }
}

TEST_F(Nimbo, ASkippedInterstitialIsNoSkippedReward) {
    RewardedCounts counts;
    NimboInterstitial interstitial;
    NimboRewarded rewarded;
    interstitial.Initialize("", "7654321", Consent::Default);
    rewarded.Initialize("", "7654321", Consent::Default);
    interstitial.LoadAd();
    rewarded.LoadAd();
    settle();
    nimbo::network().force_next_show(Kind::Interstitial, adsim::ShowOutcome::skipped_after(0.3));
    interstitial.ShowAd();
    // Meanwhile the rewarded ad is asked for: the SDK refuses it, it stays ready.
    h.tick();
    rewarded.ShowAd();
    watch();
    EXPECT_TRUE(h.log().has(items::nimbo_interstitial_skipped));
    EXPECT_TRUE(h.log().has(items::nimbo_rewarded_failed));
    // Neither the interstitial's skip nor the refused rewarded show may reach the rewarded
    // callbacks.
    EXPECT_EQ(counts.skipped, 0);
    EXPECT_EQ(counts.completed, 0);
    EXPECT_TRUE(rewarded.isAdLoaded());
    EXPECT_TRUE(h.log().has(items::nimbo_rewarded_error, "NimboAds Rewarded Ad Error: placement"));

    // No LoadAd comes in between: the ad that was refused is shown now that the interstitial has
    // ended, and it rewards once.
    rewarded.ShowAd();
    watch();
    EXPECT_EQ(counts.completed, 1);
}

TEST_F(Nimbo, BannerLoadsAtItsPositionShowsAndHides) {
    NimboBanner banner;
    banner.Initialize("", "7654321", Consent::Default);
    banner.HideAd();  // never loaded: the SDK is still told to hide and destroy
    ASSERT_EQ(calls("banner_hide").size(), 1u);
    EXPECT_EQ(calls("banner_hide")[0].args.at("destroy"), "true");

    settle();  // the SDK is up
    banner.LoadAd(BannerSize::SmartBanner, BannerPosition::Top_Right);
    // Checked before settling, so the position must be set by LoadAd itself and not when the
    // banner arrives.
    EXPECT_EQ(nimbo::banner::position(), nimbo::BannerPosition::TopRight);
    EXPECT_EQ(calls("banner_load").back().target, "Banner_Android");
    settle();
    // No show call was made; a finished load puts the banner up by itself.
    EXPECT_NE(nimbo::banner::strip(), nullptr);
    EXPECT_TRUE(h.log().has(items::nimbo_banner_loaded, "Nimbo Ads Banner load successful"));
    EXPECT_TRUE(h.log().has(items::nimbo_banner_shown, "Showing Nimbo Ads Banner"));

    banner.HideAd();
    EXPECT_EQ(nimbo::banner::strip(), nullptr);
    EXPECT_FALSE(nimbo::banner::is_loaded());

    // Hidden before the load completed: it does not show itself later.
    banner.LoadAd(BannerSize::Banner, BannerPosition::Bottom_Left);
    banner.HideAd();
    settle();
    EXPECT_EQ(nimbo::banner::strip(), nullptr);
    // The one line comes from the first load; the load that was hidden early must not add a
    // second.
    EXPECT_EQ(h.log().count(items::nimbo_banner_loaded), 1u);

    // Set only after the hidden load has settled, so that the failure falls on the LoadAd below.
    nimbo::network().force_next_load_failure(Kind::Banner, 3);
    banner.LoadAd(BannerSize::Banner, BannerPosition::Bottom_Left);
    settle();
    EXPECT_TRUE(h.log().has(items::nimbo_banner_load_failed,
                            "Nimbo Ads Banner Failed to load with error:banner Banner_Android"));
}

// The banner is never initialized here, so the mapping has to work without a started SDK.
TEST_F(Nimbo, BannerPositionMapping) {
    NimboBanner banner;
    const std::pair<BannerPosition, nimbo::BannerPosition> positions[] = {
        {BannerPosition::Top_Center, nimbo::BannerPosition::TopCenter},
        {BannerPosition::Top_Right, nimbo::BannerPosition::TopRight},
        {BannerPosition::Top_Left, nimbo::BannerPosition::TopLeft},
        {BannerPosition::Bottom_Center, nimbo::BannerPosition::BottomCenter},
        {BannerPosition::Bottom_Right, nimbo::BannerPosition::BottomRight},
        {BannerPosition::Bottom_Left, nimbo::BannerPosition::BottomLeft},
    };
    for (const auto& [library, sdk] : positions)
        EXPECT_EQ(banner.GetAdPosition(library), sdk) << static_cast<int>(library);
    EXPECT_EQ(banner.GetAdSize(BannerSize::Banner), "");
    EXPECT_EQ(banner.GetAdSize(BannerSize::SmartBanner), "");
}
