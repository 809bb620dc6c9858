/*
 * Tests the mediation core, its starter and the components built on it, with fake adapters in
 * place of the networks. The fixture installs a two-record configuration, the starter initializes
 * the core after 0.2 s, and the core then loads the fakes. A request picks a network from the plan
 * of its index, and the fakes count what reached them. Rewards and skips travel from the ad panel
 * through the fake to the core's events, where both the tests and the scene components listen.
 * Rewarded interstitials have no fake and run through the simulated Google SDK. Fills and
 * configuration for the first load must be set before the core starts.
 */
#include <gtest/gtest.h>

#include "admediation/admediation_log_items.h"
#include "admediation/core/KorvaleAdsMediation.h"
#include "admediation/core/MediationDebugger.h"
#include "admediation/core/core_log_items.h"
#include "admediation/facades/IconAd.h"
#include "admediation/facades/KorvaleAds.h"
#include "admediation/facades/Test.h"
#include "admediation/facades/ads_starter.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_components.h"
#include "platform/adsim/adsim.h"
#include "platform/gads/gads.h"
#include "tests/admediation/fake_ads.h"

namespace {

using Korvale::AdSequence;
using Korvale::KorvaleAdsMediation;
using I = Korvale::KorvaleAdsData::InterstitialAdType;
using R = Korvale::KorvaleAdsData::RewardedAdType;
namespace items = Korvale::log_items;

// Tests edit config directly: the core works on the same shared object, so changes made before the
// start, and plan changes made later, take effect.
class Mediation : public ::testing::Test {
protected:
    // Component types are registered first, because the scenes of these tests create components by
    // type name.
    void SetUp() override {
        engine::ui::register_components();
        Korvale::register_components();
        AdSequence::set_instance(config);
        adsim::set_profile({});  // the built-in one, without the shipped frequency cap
    }
    // The persistent object of the boot scene: core and starter.
    KorvaleAdsMediation& make_core() {
        // Core and starter share one object, as in the boot scene. No time passes here, so the
        // core is returned uninitialized.
        engine::Object& o = h.world().create_object("Ads");
        auto& core = o.add_component<KorvaleAdsMediation>();
        o.add_component<ads_starter>();
        return core;
    }
    // A core as the starter leaves it 0.2 s after boot: consent revoked, initialized, loading.
    KorvaleAdsMediation& started_core() {
        auto& core = make_core();
        // The margin of 0.05 s over the starter's delay makes sure the initialization has run.
        h.tick_seconds(0.25);
        return core;
    }
    // Ends a shown full-screen ad by its close button.
    void close_ad() {
        // Does nothing when no ad is up, so it can be called without a check.
        if (adsim::presenter().showing()) adsim::presenter().close();
    }
    std::size_t errors() const { return engine::log().lines(engine::LogLevel::Error).size(); }

    // Members are destroyed in reverse order, so the fakes leave their adapter names before the
    // harness goes.
    engine::testing::Harness h;
    // Holds the adapter names only while it lives, so it is a member and exists before any core
    // initializes its adapters.
    fake_ads::FakeNetworks nets;
    std::shared_ptr<AdSequence> config = fake_ads::two_index_config();
};

// One plan for index 1, which networks have an ad, and the fake expected to show. The plan is
// tried from front to back, then failOver.
struct WalkCase {
    const char* name;
    std::vector<I> plan;
    I failOver;
    bool nimbo_ready, admob_ready;
    const char* shown;  // "" for none
};

// Keeps the whole Mediation fixture and adds one WalkCase per run.
class InterstitialWalk : public Mediation, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(InterstitialWalk, ShowsTheFirstReadyNetworkOfThePlanThenTheFailOver) {
    const WalkCase& c = GetParam();
    // Only index 1 is changed, and the request below uses that index.
    config->sequence[1].interstitial.sequence = c.plan;
    config->sequence[1].interstitial.failOver = c.failOver;
    // Has to precede the start: the core loads on initialization, and a fake that was filled then
    // stays loaded when fills is cleared later.
    nets["Nimbo interstitial"].fills = c.nimbo_ready;
    nets["Admob interstitial"].fills = c.admob_ready;
    auto& core = started_core();
    // Taken after the startup messages, so that the comparison below sees only what the request
    // itself logs.
    const auto logged = engine::log().entries().size();

    core.ShowInterstitialAd(1);
    // The comparison yields 0 or 1, so this also fails when a network shows twice.
    EXPECT_EQ(nets["Nimbo interstitial"].shows, std::string(c.shown) == "Nimbo interstitial");
    EXPECT_EQ(nets["Admob interstitial"].shows, std::string(c.shown) == "Admob interstitial");
    EXPECT_EQ(adsim::presenter().showing(), *c.shown != '\0');
    if (!*c.shown) {
        EXPECT_EQ(engine::log().entries().size(), logged) << "dropped silently";
    }
    // The index is remembered even when no ad was shown.
    EXPECT_EQ(core.SceneId(), 1);
}

// No fake stands behind AudienceNetwork or KorvaleAds, so AbsentAdapterSkipped passes over both
// plan entries and reaches the fail-over Nimbo. In EmptyPlanNothingReady both fakes have an ad,
// but neither is named by the plan or the fail-over, so none is shown. The lambda turns the case
// name into the test name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Plans, InterstitialWalk,
    ::testing::Values(
        WalkCase{
            "FirstOfPlanWins", {I::Nimbo, I::Admob}, I::Admob, true, true, "Nimbo interstitial"},
        WalkCase{"SecondOfPlan", {I::Nimbo, I::Admob}, I::Admob, false, true, "Admob interstitial"},
        WalkCase{"FailOverAfterPlan", {I::Nimbo}, I::Admob, false, true, "Admob interstitial"},
        WalkCase{"AbsentAdapterSkipped",
                 {I::AudienceNetwork, I::KorvaleAds},
                 I::Nimbo,
                 true,
                 false,
                 "Nimbo interstitial"},
        WalkCase{"NothingReady", {I::Nimbo, I::Admob}, I::Admob, false, false, ""},
        WalkCase{"EmptyPlanNothingReady", {}, I::AudienceNetwork, true, true, ""}),
    [](const ::testing::TestParamInfo<WalkCase>& p) { return std::string(p.param.name); });

TEST_F(Mediation, APlanWhoseEveryNetworkFailsShowsNothingAndTheGameGoesOn) {
    // Cleared before the start, so not even the first load gives any fake an ad.
    for (auto& [name, s] : nets.all()) s->fills = false;
    auto& core = started_core();
    for (int i = 0; i < 2; ++i) {
        core.ShowInterstitialAd(i);
        core.ShowRewardedAd(i);
    }
    EXPECT_FALSE(adsim::presenter().showing());
    EXPECT_FALSE(core.isrewardloaded(0));
    // Game time must still advance at normal speed, as it would not if a request had paused the
    // game for an ad that never came. The tolerance allows for whole frames.
    const double before = h.time().time();
    h.tick_seconds(1);
    EXPECT_NEAR(h.time().time() - before, 1.0, 0.02);
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Mediation, OutOfRangeIndicesAreRefusedAndKeepTheLastIndex) {
    auto& core = started_core();
    // Makes 1 the last valid index and closes the ad, so the refusals below are due to the index
    // alone.
    core.ShowInterstitialAd(1);
    close_ad();
    // With two records the valid indices are 0 and 1, so 2 is the first above and -1 the first
    // below.
    for (int bad : {2, -1}) {
        core.ShowInterstitialAd(bad);
        core.ShowRewardedAd(bad);
        EXPECT_FALSE(core.isrewardloaded(bad));
    }
    // Two bad indices times three calls, with one message for each.
    EXPECT_EQ(engine::log().count(items::korvale_scene_out_of_range), 6u);
    EXPECT_EQ(core.SceneId(), 1);
}

// Early calls are dropped with a message instead of being replayed once the core is ready.
TEST_F(Mediation, RequestsBeforeInitializationAreRefusedAndNothingIsQueued) {
    auto& core = make_core();
    core.ShowInterstitialAd(0);
    core.ShowBanner(0);
    core.LoadAds();
    EXPECT_FALSE(core.isrewardloaded(0));
    // One message each from the interstitial, the banner, the load and the readiness query.
    EXPECT_EQ(engine::log().count(items::korvale_not_initialized), 4u);
    h.tick_seconds(0.25);  // the starter initializes
    EXPECT_FALSE(adsim::presenter().showing()) << "the early request was not kept";
    // A kept banner request would have loaded this fake during the start.
    EXPECT_EQ(nets["Admob banner"].loads, 0);
}

TEST_F(Mediation, StarterRevokesConsentBeforeInitializingSoEveryAdapterGetsRevoked) {
    auto& core = make_core();
    // At 0.15 s the delay is still running; the next step brings the time to 0.25 s, past it.
    h.tick_seconds(0.15);
    EXPECT_FALSE(core.isInitialized) << "0.2 s after the starter is enabled";
    h.tick_seconds(0.1);
    ASSERT_TRUE(core.isInitialized);
    EXPECT_EQ(config->consent, Korvale::NetworkType::Consent::Revoked);
    for (const auto& [name, s] : nets.all()) {
        EXPECT_EQ(s->inits, 1) << name;
        EXPECT_EQ(s->consent, Korvale::NetworkType::Consent::Revoked) << name;
    }
    // Both calls come after the start: the changed consent does not reach adapters already
    // initialized, and a second Initialize does not hand it to them either.
    core.GrantConsent();
    core.Initialize();
    for (const auto& [name, s] : nets.all())
        EXPECT_EQ(s->consent, Korvale::NetworkType::Consent::Revoked)
            << name << " keeps the consent it was initialized with";
    EXPECT_EQ(engine::log().count(items::korvale_initialized), 2u)
        << "InitializeAds and Korvale Initialized, once each";
}

TEST_F(Mediation, InterstitialAndRewardedAdsReloadAfterEverySceneLoadWithoutRetry) {
    auto& core = started_core();
    ASSERT_TRUE(core.subscribed_to_scene_loads());
    // Changed after the start, so this fake's loads from here on bring no new ad.
    nets["Admob interstitial"].fills = false;
    for (int i = 1; i <= 3; ++i) {
        h.load_scene(R"({"name": "Level", "objects": [{"name": "Thing"}]})");
        h.tick();
        // One load from the initialization plus one for each scene load, so 2, 3 and 4 over the
        // three rounds.
        for (const char* n :
             {"Admob interstitial", "Nimbo interstitial", "Admob rewarded", "Nimbo rewarded"})
            EXPECT_EQ(nets[n].loads, 1 + i) << n << " after scene load " << i;
        EXPECT_EQ(nets["Admob banner"].loads, 0) << "banners are not loaded with the others";
    }
    h.tick_seconds(2);
    // The same 4 as after the last scene load; two more seconds added none.
    EXPECT_EQ(nets["Admob interstitial"].loads, 4) << "a failed load is not retried";
    EXPECT_EQ(h.world().find("/Ads"), &core.object()) << "the core survives scene loads";
}

TEST_F(Mediation, HideAdsMakesEveryRequestReturnAtOnce) {
    // Set before the core exists, so the starter's own calls are refused too.
    config->hideAds = true;
    auto& core = make_core();
    h.tick_seconds(0.25);
    auto& icon = h.world().create_object("Icon");
    core.ShowInterstitialAd(0);
    core.ShowRewardedAd(0);
    core.ShowBanner(0);
    core.HideBanner();
    core.LoadAds();
    core.ShowIconAd(icon, 0);
    core.HideIconAd(icon);
    core.ShowRewardedInterstitialAd();
    EXPECT_FALSE(core.isrewardloaded(0));
    EXPECT_FALSE(core.isInitialized);
    EXPECT_TRUE(icon.active_self()) << "hiding is refused as well";
    // None of these counts can be negative, so zero means no adapter was initialized, loaded or
    // hidden.
    for (const auto& [name, s] : nets.all()) EXPECT_EQ(s->inits + s->loads + s->hides, 0) << name;
    // Reported once, however many requests are turned away.
    EXPECT_EQ(engine::log().count(items::korvale_hide_ads), 1u);
    // The core is uninitialized here, yet no request says so: hideAds is checked before
    // initialization.
    EXPECT_FALSE(engine::log().has(items::korvale_not_initialized));
    EXPECT_FALSE(engine::log().has(items::korvale_scene_out_of_range));
}

TEST_F(Mediation, LogLevelNonePrintsErrorsOnly) {
    config->logType = Korvale::NetworkType::LogLevel::None;
    auto& core = started_core();
    // Index 5 lies outside the two records and provokes an error, which must still be printed at
    // this level.
    core.ShowInterstitialAd(5);
    core.GrantConsent();
    EXPECT_FALSE(engine::log().has(items::korvale_consent));
    EXPECT_FALSE(engine::log().has(items::korvale_initialized));
    EXPECT_FALSE(engine::log().has(items::ad_network_initialized));
    EXPECT_TRUE(engine::log().has(items::korvale_scene_out_of_range, "Scene Id is out of range"));
    // Only the mediation's own items are examined, picked by their id prefixes; the engine may log
    // at other levels.
    for (const auto& e : engine::log().entries())
        if (e.item.id.starts_with("korvale") || e.item.id.starts_with("ad_")) {
            EXPECT_EQ(e.level(), engine::LogLevel::Error) << e.text;
        }
}

TEST_F(Mediation, BannerFromThePlansFirstEntryOrTheFailOverWhenThePlanIsEmpty) {
    auto& core = started_core();
    core.ShowBanner(0);
    EXPECT_EQ(nets["Admob banner"].loads, 1);
    EXPECT_FALSE(core.ShowingBanner());
    // Emptied after the start: the plan is read at the time of the request, so index 1 now goes to
    // its fail-over, Nimbo.
    config->sequence[1].banner.sequence.clear();
    core.ShowBanner(1);
    EXPECT_EQ(nets["Nimbo banner"].loads, 1);
    EXPECT_TRUE(core.ShowingBanner());
    core.HideBanner();
    EXPECT_EQ(nets["Nimbo banner"].hides, 1);
    EXPECT_TRUE(core.ShowingBanner());
}

// A rewarded panel whose button, texts and reward counting a test reads.
class RewardedPanel : public Mediation {
protected:
    // The fills are set between the base setup and the start, because starting the core loads the
    // rewarded fakes. The scene comes last, so its panel finds a running core.
    void SetUp() override {
        Mediation::SetUp();
        nets["Admob rewarded"].fills = nets["Nimbo rewarded"].fills = fill_rewarded;
        core = &started_core();
        // Subscribed before the panel exists and kept for the whole test, so the event holds one
        // handler of the fixture besides those of the panel.
        core->OnRewardedAdCompleted.add([this] { ++rewards; });
        core->OnAdSkipped.add([this] { ++skips; });
        h.load_scene(R"({"name": "Shop", "objects": [
            {"name": "Panel", "components": [{"type": "KorvaleAds", "fields": {
                "rewardedText": "/Panel/Text:Text", "indextxt": "/Panel/Index:Text",
                "rewrdbtn": "/Panel/Button:Button"}}],
             "children": [{"name": "Text", "components": [{"type": "Text"}]},
                          {"name": "Index", "components": [{"type": "Text"}]},
                          {"name": "Button", "components": [{"type": "Button"}]}]}]})");
        // Valid only while the Shop scene is loaded; a test that loads another scene must not use
        // it afterwards.
        panel = &h.component<KorvaleAds>("/Panel");
        h.tick_seconds(0.25);
    }
    std::string text() { return h.component<engine::ui::Text>("/Panel/Text").text; }
    bool interactable() { return h.component<engine::ui::Button>("/Panel/Button").interactable; }

    KorvaleAdsMediation* core = nullptr;
    KorvaleAds* panel = nullptr;
    int rewards = 0, skips = 0;
    bool fill_rewarded = true;
};

// A panel that has never seen a rewarded ad ready.
class NoRewardedAdYet : public RewardedPanel {
protected:
    // The constructor runs before SetUp, where the flag is read, so no rewarded ad is ready at any
    // time before the test asks for one.
    NoRewardedAdYet() { fill_rewarded = false; }
};

// Plays one ad to the end and closes one early on the same panel, checking the events and the
// message the player sees.
TEST_F(RewardedPanel, AWatchedAdRewardsOnceASkippedOneNever) {
    struct Case {
        adsim::ShowOutcome outcome;
        int rewards, skips;
    };
    for (const Case& c : {Case{adsim::ShowOutcome::watched(), 1, 0},
                          Case{adsim::ShowOutcome::skipped_after(0.3), 0, 1}}) {
        rewards = skips = 0;
        nets["Admob rewarded"].outcome = c.outcome;
        // The previous case used up its ad, so each case loads a new one.
        core->LoadAds();
        ASSERT_TRUE(core->isrewardloaded(0));
        // The argument is not the sequence index: 5 would be out of range for two records, yet the
        // ad shows.
        panel->ShowRewarded(5);
        panel->ShowRewarded(5);  // a second tap while the ad shows
        // The fake's count runs on across the cases. The first gives 1 + 0 + 0 = 1, the second 0 +
        // 1 + 1 = 2, so the second tap adds nothing in either.
        EXPECT_EQ(nets["Admob rewarded"].shows, c.rewards + c.skips + (c.skips ? 1 : 0));
        // The fake's ad lasts 1 s, so 1.2 s covers the watched end as well as the skip at 0.3 s.
        h.tick_real_seconds(1.2);
        EXPECT_FALSE(adsim::presenter().showing());
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(skips, c.skips);
        EXPECT_EQ(text(), c.rewards ? "Congrats! Rewarded Video completed." : "");
        // The message is temporary and must be gone by now.
        h.tick_seconds(2.1);
        EXPECT_EQ(text(), "");
    }
}

TEST_F(RewardedPanel, TapsWithoutAReadyAdDoNotMultiplyTheNextReward) {
    nets["Admob rewarded"].fills = nets["Nimbo rewarded"].fills = false;
    core->LoadAds();
    panel->ShowRewarded(0);
    panel->ShowRewarded(0);
    panel->show_reward_inters();
    // Three calls on the panel leave a single handler of its own; one per call would run the
    // panel's reward several times for one ad.
    EXPECT_EQ(core->OnRewardedAdCompleted.size(), 2u) << "the test's counter and one panel handler";
    nets["Admob rewarded"].fills = true;
    core->LoadAds();
    panel->ShowRewarded(0);
    h.tick_real_seconds(1.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(panel->waiting_for_reward());
    EXPECT_EQ(core->OnRewardedAdCompleted.size(), 1u) << "the panel's handler went with its reward";
}

// The core outlives the scene while the panel does not, so a panel going away must take its
// handler off the core's event.
TEST_F(RewardedPanel, ARewardArrivingAfterThePanelWentReachesNoDestroyedComponent) {
    core->LoadAds();
    panel->ShowRewarded(0);
    h.load_scene(R"({"name": "Menu", "objects": []})");  // the player leaves while it shows
    h.tick_real_seconds(1.2);
    // Counted by the fixture's handler, so the reward was still raised after the panel had gone.
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(core->OnRewardedAdCompleted.size(), 1u) << "the panel took its handler with it";
    EXPECT_EQ(errors(), 0u);
}

// The index and its label must change together, from 0 to 1 and back to 0.
TEST_F(RewardedPanel, ChangeIndexFlipsBetweenTheTwoIndices) {
    EXPECT_EQ(h.component<engine::ui::Text>("/Panel/Index").text, "0");
    panel->change_index();
    EXPECT_EQ(panel->index, 1);
    EXPECT_EQ(h.component<engine::ui::Text>("/Panel/Index").text, "1");
    panel->change_index();
    EXPECT_EQ(panel->index, 0);
    EXPECT_EQ(h.component<engine::ui::Text>("/Panel/Index").text, "0");
    EXPECT_FALSE(panel->is_pressed);
}

TEST_F(NoRewardedAdYet, ButtonIsInteractableWhileOnlineOrOnceARewardedAdWasReady) {
    struct Case {
        bool ready;
        engine::Reachability net;
        bool interactable;
    };
    // Being online is enough without an ad; offline without an ad disables the button; offline
    // with an ad enables it. The ready case comes last because the button stays enabled once an ad
    // was ready.
    for (const Case& c : {Case{false, engine::Reachability::ViaCarrier, true},
                          Case{false, engine::Reachability::NotReachable, false},
                          Case{true, engine::Reachability::NotReachable, true}}) {
        nets["Admob rewarded"].fills = c.ready;
        core->LoadAds();
        engine::app().set_reachability(c.net);
        // The button is updated per frame, so the new state shows after one tick.
        h.tick();
        EXPECT_EQ(interactable(), c.interactable) << c.ready << " " << static_cast<int>(c.net);
    }
}

TEST_F(Mediation, RewardedInterstitialRewardsOnceOrReportsASkipAfterItsDismissal) {
    // Fixes the timing for all ad kinds: a load answers after 0.1 s and an ad lasts 1 s. The waits
    // below are built on these numbers.
    adsim::NetworkProfile quick;
    for (auto& k : quick.kinds) {
        k.latency = 0.1;
        k.duration = 1;
    }
    adsim::Profile profile;
    profile.networks["gads"] = quick;
    // Replaces the profile from SetUp and must precede the start, which makes the first load.
    adsim::set_profile(profile);
    auto& core = started_core();
    int rewards = 0, skips = 0;
    core.OnRewardedAdCompleted.add([&] { ++rewards; });
    core.OnAdSkipped.add([&] { ++skips; });
    struct Case {
        bool watched;
        int rewards, skips;
    };
    for (const Case& c : {Case{true, 1, 0}, Case{false, 0, 1}}) {
        rewards = skips = 0;
        h.tick_real_seconds(0.3);  // the (re)load answers
        if (!c.watched)
            gads::network().force_next_show(adsim::AdKind::RewardedInterstitial,
                                            adsim::ShowOutcome::skipped_after(0.3));
        core.ShowRewardedInterstitialAd();
        ASSERT_TRUE(adsim::presenter().showing());
        // Both waits end 0.05 s after the ad does: 1.05 against the full 1 s, 0.35 against the
        // skip at 0.3 s. That is past the dismissal but inside the 0.2 s before a skip is
        // reported.
        h.tick_real_seconds(c.watched ? 1.05 : 0.35);
        ASSERT_FALSE(adsim::presenter().showing());
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(skips, 0) << "the skip waits 0.2 s of real time";
        h.time().set_time_scale(0);  // real time, unaffected by pausing
        // Together with the 0.05 s already gone this makes 0.3 s, past the delay. A delay counted
        // in game time would not move while the scale is 0.
        h.tick_real_seconds(0.25);
        h.time().set_time_scale(1);
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_EQ(skips, c.skips);
    }
    // One load at the start and one after each of the two dismissals. The fakes make no SDK calls,
    // so no other ad kind adds to this count.
    EXPECT_EQ(gads::network().count_calls("load"), 3u) << "each dismissal loads the next one";
}

TEST_F(Mediation, ASecondShowWhileAnAdIsShowingIsRefusedAndKeepsItsAd) {
    auto& core = started_core();
    core.ShowInterstitialAd(1);
    ASSERT_EQ(nets["Nimbo interstitial"].shows, 1);
    // Nimbo's ad was used up by the first show, so the walk for index 0 reaches Admob. The
    // presenter is busy and refuses it, and the fake keeps its ad.
    core.ShowInterstitialAd(0);
    core.ShowRewardedAd(0);
    EXPECT_EQ(nets["Admob interstitial"].shows, 0);
    EXPECT_TRUE(nets["Admob interstitial"].loaded) << "the refused request used up no ad";
    EXPECT_TRUE(nets["Admob rewarded"].loaded);
    EXPECT_TRUE(engine::log().has(items::korvale_show_refused));
    close_ad();
    // Nothing was loaded in between, so the ad kept from the refused request is the one shown.
    core.ShowInterstitialAd(0);
    EXPECT_EQ(nets["Admob interstitial"].shows, 1);
}

TEST_F(Mediation, IconAdShowsWhileEnabledAndItsLinkOpensOncePerTap) {
    config->_icon = "icon.png";
    config->_url = "https://quarrydash.example/more";
    // Only index 0 gets an icon ad, with its size; index 1 keeps the default, so the object using
    // it switches itself off.
    config->sequence[0].iconAd = {true, {64, 48}};
    started_core();
    h.load_scene(R"({"name": "Menu", "objects": [
        {"name": "Icon", "active": false, "components": [{"type": "Rect"}, {"type": "Image"},
            {"type": "IconAd", "fields": {"SequenceIndex": 0}}]},
        {"name": "Off", "components": [{"type": "IconAd", "fields": {"SequenceIndex": 1}}]}]})");
    auto& icon = h.object("/Icon");
    EXPECT_FALSE(h.object("/Off").active_self()) << "index 1 has no icon ad";
    // Each enabling has to set picture and size again without adding another tap handler.
    for (int i = 0; i < 3; ++i) {
        icon.set_active(true);
        EXPECT_TRUE(icon.active_self());
        EXPECT_EQ(icon.get_component<engine::ui::Image>()->picture, "icon.png");
        EXPECT_EQ(icon.get_component<engine::ui::Rect>()->size(), glm::vec2(64, 48));
        icon.set_active(false);
        EXPECT_FALSE(icon.active_self());
    }
    icon.set_active(true);
    const auto opened = engine::app().opened_urls().size();
    // The scene gives the icon no Button, so the one clicked here was added by the icon ad. One
    // handler per enabling would open the link four times.
    ASSERT_TRUE(icon.get_component<engine::ui::Button>()->click());
    EXPECT_EQ(engine::app().opened_urls().size(), opened + 1) << "shown four times, opened once";
}

// Core and starter are single instances: a later one gives way with its whole object, and the
// first stays registered.
TEST_F(Mediation, ASecondCoreOrStarterRemovesItsOwnObject) {
    auto& core = started_core();
    auto& again = h.world().create_object("Ads again");
    again.add_component<KorvaleAdsMediation>();
    again.add_component<ads_starter>();
    // The removal is visible in the world only after a frame.
    h.tick();
    EXPECT_EQ(h.world().find("/Ads again"), nullptr);
    EXPECT_EQ(KorvaleAdsMediation::Instance.get(), &core);
    EXPECT_EQ(ads_starter::instance.get(), core.object().get_component<ads_starter>());
}

TEST_F(Mediation, TestPanelHandlersGoWithThePanel) {
    auto& core = started_core();
    // The handlers present without any test panel; the two lists are added up because the panel
    // listens to both events.
    const auto base = core.OnRewardedAdCompleted.size() + core.OnRewardedAdLoaded.size();
    for (int i = 0; i < 3; ++i) {
        h.load_scene(R"({"name": "Test", "objects": [{"name": "Panel", "components": [
            {"type": "Test", "fields": {"rewardedButton": "/Panel/Rewarded"}}],
            "children": [{"name": "Rewarded"}]}]})");
        h.tick();
        // Each scene load replaces the panel. If the old handlers stayed, the third round would
        // find base + 6 instead of base + 2.
        EXPECT_EQ(core.OnRewardedAdCompleted.size() + core.OnRewardedAdLoaded.size(), base + 2);
        EXPECT_FALSE(h.object("/Panel/Rewarded").active_self());
        // The fake raises its loaded event inside the load, so the button appears without a tick.
        core.LoadAds();
        EXPECT_TRUE(h.object("/Panel/Rewarded").active_self()) << "a rewarded ad is ready";
    }
}

TEST_F(Mediation, DebuggerListsEachNetworkAndKindWithItsStateAndThePlans) {
    auto& core = started_core();
    auto& debugger = core.object().add_component<Korvale::MediationDebugger>();
    debugger.toggle();
    ASSERT_NE(debugger.panel(), nullptr);
    h.tick();
    std::vector<std::string> texts;
    // Rows that are switched off are passed over; only the visible ones must match rows().
    for (const auto& row : debugger.panel()->children())
        if (row->active_self()) texts.push_back(row->get_component<engine::ui::Text>()->text);
    EXPECT_EQ(texts, Korvale::MediationDebugger::rows());
    auto has = [&](const std::string& line) {
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    };
    EXPECT_TRUE(has("Core: initialized"));
    EXPECT_TRUE(has("  interstitial: Nimbo > Admob > fail-over Admob"));
    EXPECT_TRUE(has("Index 1 (MainMenu)"));

    // The status is changed in place, which gives any state and error code without a real load.
    auto& status = gads::network().status(adsim::AdKind::Interstitial);
    status.state = adsim::AdState::Failed;
    status.last_error = 3;
    // The row's text follows the status at the next frame.
    h.tick();
    EXPECT_EQ(debugger.panel()->children()[1]->get_component<engine::ui::Text>()->text,
              "Admob interstitial: failed (code 3)");
    status.state = adsim::AdState::Capped;  // a load a frequency cap turned away
    h.tick();
    EXPECT_EQ(debugger.panel()->children()[1]->get_component<engine::ui::Text>()->text,
              "Admob interstitial: capped");
    engine::input().set_key(engine::Key::Tab, true);  // the desktop's key
    h.tick();
    // The key is released for a frame so that the next press counts as a new one. The first press
    // closes the panel and removes its object, the second opens it again.
    engine::input().set_key(engine::Key::Tab, false);
    h.tick();
    EXPECT_EQ(h.world().find("/Mediation Debugger"), nullptr);
    engine::input().set_key(engine::Key::Tab, true);
    h.tick();
    EXPECT_NE(h.world().find("/Mediation Debugger"), nullptr);
}

}  // namespace
