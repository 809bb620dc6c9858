/*
 * Runs the ad code from the boot scene through a level, a failed run, pauses and many scene
 * switches. One fixture puts fake networks under the mediation core, the other uses the real
 * adapters over simulated networks. The tests first load scene 0, which brings the core and the
 * starter, and let the starter's delay pass before they ask for ads. From then on they watch three
 * things together: the ad overlay, the HUD panels and the time scale. The last tests compare what
 * the ad code holds early and late in a long run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "admediation/adapters/network_initialization.h"
#include "admediation/core/KorvaleAdsMediation.h"
#include "admediation/facades/KorvaleAds.h"
#include "admediation/facades/ads_starter.h"
#include "engine/asset_store.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "frontend/register_frontend.h"
#include "game/hud/ingamegui.h"
#include "game/state/GameManager1.h"
#include "platform/adsim/adsim.h"
#include "platform/gads/gads.h"
#include "platform/nimbo/nimbo.h"
#include "tests/admediation/fake_ads.h"

namespace {

using Korvale::KorvaleAdsMediation;

// Parking level 2 of the fixture with its HUD, on its start panel.
void open_parking_level(engine::testing::Harness& h) {
    // Mode, both spellings of the level key and the static level number are set before the load,
    // so the scene starts with level 2 chosen everywhere.
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 2);
    engine::settings().set_int("Parking_level", 2);
    GameManager1::level_no = 2;
    h.world().scenes().load_scene_now(2);
    h.object("/HUD").set_active(true);
    h.tick();
}

// The boot scene of the game's fixture content, whose persistent object carries the core and
// the starter, over stand-in adapters.
class AdsFromBoot : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(QD_GAME_DATA_DIR);
    }
    void boot() { h.world().scenes().load_scene_now(0); }
    // Valid only after boot(), since Instance is dereferenced without a check.
    KorvaleAdsMediation& core() { return *KorvaleAdsMediation::Instance; }
    // A parking level of the fixture with its HUD, started.
    void start_parking_level() {
        open_parking_level(h);
        ASSERT_TRUE(h.press("/Canvas/Start"));
        h.tick();
    }
    bool shown(const char* path) { return h.object(path).active_in_hierarchy(); }

    engine::testing::Harness h;
    // As a fixture member this is built before SetUp and boot(), so the fakes exist before the
    // scene is loaded.
    fake_ads::FakeNetworks nets;
};

TEST_F(AdsFromBoot, StarterInitializesThenAFailedLevelsInterstitialPausesUnderItsPanel) {
    boot();
    ASSERT_TRUE(KorvaleAdsMediation::Instance);
    // The two waits bracket the starter's delay of 0.2 s: nothing is initialized at 0.15 s, and
    // all is at 0.25 s.
    h.tick_seconds(0.15);
    EXPECT_FALSE(core().isInitialized);
    h.tick_seconds(0.1);
    ASSERT_TRUE(core().isInitialized) << "0.2 s after the starter was enabled";
    EXPECT_EQ(nets["Nimbo interstitial"].consent, Korvale::NetworkType::Consent::Revoked);
    EXPECT_EQ(nets["Admob interstitial"].consent, Korvale::NetworkType::Consent::Revoked);

    start_parking_level();
    EXPECT_EQ(nets["Nimbo interstitial"].loads, 2) << "loaded at start and after the scene load";
    EXPECT_EQ(nets["Admob banner"].loads, 1) << "the HUD's banner";
    engine::Object* car = h.world().find_with_tag("Player");
    ASSERT_NE(car, nullptr);
    // Moving the car by hand ends the level without driving it; the ticks after it let the game
    // notice and bring up the panel and the ad.
    car->transform().set_position({30, 0, 0});  // into the end zone
    h.tick(3);
    ASSERT_TRUE(shown("/Canvas/Fail"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
    ASSERT_TRUE(adsim::presenter().showing());
    EXPECT_EQ(nets["Nimbo interstitial"].shows, 1) << "index 1 plan: Nimbo first";
    ASSERT_NE(h.world().find("/Ad Overlay"), nullptr);

    // The level is paused at time scale 0, so the wait is given in real seconds rather than game
    // time.
    h.tick_real_seconds(0.3);
    ASSERT_TRUE(h.press("/Ad Overlay/Close"));
    h.tick();
    EXPECT_FALSE(adsim::presenter().showing());
    EXPECT_EQ(h.world().find("/Ad Overlay"), nullptr);
    // Closing the ad must restore the HUD's own pause, not resume play: the panel stays and the
    // time scale is still 0.
    EXPECT_TRUE(shown("/Canvas/Fail")) << "back on the HUD as it was";
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f) << "still paused as the HUD left it";
}

// The same boot scene over the real Google and Nimbo adapters and quick simulated networks.
class RealAdsFromBoot : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(QD_GAME_DATA_DIR);
        // One quick profile serves both networks: 0.1 s to initialize, 0.1 s to load and 1 s for
        // an ad of any kind. It is set before a test loads the boot scene, so initialization
        // already runs under it.
        adsim::NetworkProfile n;
        n.init_latency = 0.1;
        for (auto& k : n.kinds) {
            k.latency = 0.1;
            k.duration = 1.0;
        }
        adsim::Profile p;
        p.networks["gads"] = n;
        p.networks["nimbo"] = n;
        adsim::set_profile(p);
    }
    bool shown(const char* path) { return h.object(path).active_in_hierarchy(); }

    engine::testing::Harness h;
};

TEST_F(RealAdsFromBoot, RevokedConsentReachesBothSdksAndAFailedLevelsAdClosesBackToThePausedHud) {
    h.world().scenes().load_scene_now(0);
    h.tick_seconds(0.15);
    ASSERT_TRUE(KorvaleAdsMediation::Instance);
    EXPECT_FALSE(KorvaleAdsMediation::Instance->isInitialized);
    h.tick_seconds(0.1);
    ASSERT_TRUE(KorvaleAdsMediation::Instance->isInitialized);
    // Covers 0.1 s for the networks to initialize and 0.1 s for the loads that follow, with 0.1 s
    // to spare.
    h.tick_real_seconds(0.3);
    std::size_t loads = 0;
    for (const auto& c : gads::network().calls())
        if (c.name == "load" && c.kind != "rewarded_interstitial") {
            ++loads;
            // A load without the argument compares as an empty string and fails with its ad kind
            // named, where at() alone would throw.
            EXPECT_EQ(c.args.count("npa") ? c.args.at("npa") : "", "1") << c.kind;
        }
    EXPECT_EQ(loads, 2u) << "the Google interstitial and rewarded ad";
    const adsim::Call* metadata = nimbo::network().last_call("set_metadata");
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(metadata->target, "gdpr");
    EXPECT_EQ(metadata->args.at("consent"), "false");

    open_parking_level(h);
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick_real_seconds(0.3);  // the reloads after the scene load answer
    engine::Object* car = h.world().find_with_tag("Player");
    ASSERT_NE(car, nullptr);
    car->transform().set_position({30, 0, 0});
    h.tick(3);
    ASSERT_TRUE(shown("/Canvas/Fail"));
    ASSERT_TRUE(adsim::presenter().showing());
    EXPECT_EQ(nimbo::network().status(adsim::AdKind::Interstitial).shows, 1)
        << "index 1 plan: Nimbo first";
    // Only the first network in the plan shows an ad; the second must not show its own on top.
    EXPECT_EQ(gads::network().status(adsim::AdKind::Interstitial).shows, 0);

    ASSERT_TRUE(h.press("/Ad Overlay/Close"));
    h.tick(2);
    EXPECT_FALSE(adsim::presenter().showing());
    EXPECT_TRUE(shown("/Canvas/Fail"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f) << "still paused as the HUD left it";
}

// With a cap all networks share, a level paused again inside the interval brings up no second
// interstitial, though the other network's ad was loaded before the first one showed: the
// pause panel comes and goes as always, and once the interval is over that ad is the next shown.
TEST_F(RealAdsFromBoot, APauseInsideTheSharedIntervalShowsNoSecondAdAndTheHudStillResumes) {
    adsim::Profile p;
    // Replaces the profile from SetUp, giving both networks the same values. The shared cap below
    // needs a fresh profile, and it must be in place before the scene is loaded.
    p.networks["gads"] = p.networks["nimbo"] = [] {
        adsim::NetworkProfile n;
        n.init_latency = 0.1;
        for (auto& k : n.kinds) {
            k.latency = 0.1;
            k.duration = 1.0;
        }
        return n;
    }();
    // The cap belongs to the interstitial entry for all networks together, so a Nimbo show also
    // holds back Google's ad for 10 s.
    p.all_networks[static_cast<std::size_t>(adsim::AdKind::Interstitial)].min_interval = 10;
    adsim::set_profile(p);
    h.world().scenes().load_scene_now(0);
    // Passes the starter's 0.2 s delay, so the core is initialized before the level is opened.
    h.tick_seconds(0.25);
    open_parking_level(h);
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick_real_seconds(0.3);  // both networks' interstitials loaded
    auto& hud = h.component<ingamegui>("/HUD");
    // Takes a network's accessor function, so the same count can be read from either network.
    auto interstitials = [](adsim::Network& (*net)()) {
        return net().status(adsim::AdKind::Interstitial).shows;
    };
    // Runs one whole pause with the same HUD checks whether or not an ad is due. The pause panel
    // and the stopped time must appear in both cases, and only resuming may bring back the in-game
    // panel and a time scale of 1.
    auto pause_and_resume = [&](bool ad_expected) {
        hud.paused_btn_pressed();
        h.tick();
        EXPECT_TRUE(shown("/Canvas/Pause"));
        EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
        EXPECT_EQ(adsim::presenter().showing(), ad_expected);
        // Goes by what is really showing, not by what was expected, so an unexpected ad is still
        // closed and the later steps start from a clean HUD.
        if (adsim::presenter().showing()) {
            EXPECT_TRUE(h.press("/Ad Overlay/Close"));
        }
        h.tick(2);
        EXPECT_FALSE(adsim::presenter().showing());
        hud.resume_btn_pressed();
        h.tick();
        EXPECT_FALSE(shown("/Canvas/Pause"));
        EXPECT_TRUE(shown("/Canvas/InGame"));
        EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    };

    {
        SCOPED_TRACE("the first pause");
        pause_and_resume(true);
    }
    EXPECT_EQ(interstitials(&nimbo::network), 1) << "index 1 plan: Nimbo first";
    // Only about 2 s of the 10 s interval have passed at the next pause, so no ad may come up.
    h.tick_real_seconds(2);
    {
        SCOPED_TRACE("a pause 2 s later");
        pause_and_resume(false);
    }
    EXPECT_EQ(interstitials(&gads::network), 0) << "Google's ad, loaded before, waits";

    hud.paused_btn_pressed();  // paused while the interval runs out, so the level cannot end
    // With the 2 s before, about 11 s have passed since the first ad, which is past the interval
    // of 10. Real seconds are needed because the pause holds the time scale at 0.
    h.tick_real_seconds(9);
    hud.resume_btn_pressed();
    {
        SCOPED_TRACE("a pause after the interval");
        pause_and_resume(true);
    }
    EXPECT_EQ(interstitials(&gads::network), 1);
    // Nimbo's count stays at 1, so the last ad shown was the Google one that had been waiting.
    EXPECT_EQ(interstitials(&nimbo::network), 1);
}

// Everything the ad code keeps that could grow with each scene.
struct Footprint {
    // Each field is a total over several sources. A leak in one of them raises the total, and the
    // defaulted comparison then fails for the whole footprint.
    std::size_t handlers, adapters, scheduled, objects, starters;
    bool operator==(const Footprint&) const = default;
};
// Lets a failed comparison print named totals instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Footprint& f) {
    return os << "handlers " << f.handlers << ", adapters " << f.adapters << ", scheduled "
              << f.scheduled << ", objects " << f.objects << ", starters " << f.starters;
}

// Counts the object itself and all its descendants: the shop's Panel with its Text and Button
// gives 3.
std::size_t count_objects(const engine::Object& o) {
    std::size_t n = 1;
    for (const auto& c : o.children()) n += count_objects(*c);
    return n;
}

// 1,000 scene switches with the boot scene's core and starter alive and ads requested in each;
// returns the footprint after the first 20 and after the last.
std::pair<Footprint, Footprint> switch_scenes(engine::testing::Harness& h) {
    h.world().scenes().load_scene_now(0);
    h.tick_seconds(0.25);
    // Reads Instance anew on each call, so no reference is held across a scene switch.
    auto core = []() -> KorvaleAdsMediation& { return *KorvaleAdsMediation::Instance; };
    auto footprint = [&] {
        Footprint f{};
        auto& c = core();
        // Adds the core's own signals, the static ones of RewardedBase and the scene-loaded
        // signal, the places where a component that never disconnects would pile up.
        f.handlers =
            c.OnRewardedAdCompleted.size() + c.OnRewardedAdLoaded.size() + c.OnAdSkipped.size() +
            Korvale::RewardedBase::OnAdCompleted.size() + Korvale::RewardedBase::OnAdLoaded.size() +
            Korvale::RewardedBase::OnAdSkipped.size() + h.world().scenes().scene_loaded().size();
        f.adapters = Korvale::NetworkInitialization::dictionaryNetworks.size() +
                     Korvale::NetworkInitialization::initializedKeys.size();
        f.scheduled = adsim::dispatcher().pending();
        // Pending calls are looked up by method name and each adds 0 or 1, so a renamed method
        // must be renamed here too or its calls go uncounted.
        for (auto* s : h.world().find_all<ads_starter>())
            f.scheduled += s->is_call_pending("inilization");
        for (auto* p : h.world().find_all<KorvaleAds>())
            f.scheduled +=
                p->is_call_pending("inilization") + p->is_call_pending("DisableRewardedText");
        for (const auto& r : h.world().roots()) f.objects += count_objects(*r);
        // The boot scene returns with its own copy of the persistent object, so a copy that was
        // not removed would show here as an extra starter.
        f.starters = h.world().find_all<ads_starter>().size();
        return f;
    };
    // A shop scene with a rewarded panel; the boot scene (with its own copy of the persistent
    // object) comes back every tenth switch.
    const char* shop = R"({"name": "Shop", "objects": [
        {"name": "Panel", "components": [{"type": "KorvaleAds", "fields": {
            "rewardedText": "/Panel/Text:Text", "rewrdbtn": "/Panel/Button:Button"}}],
         "children": [{"name": "Text", "components": [{"type": "Text"}]},
                      {"name": "Button", "components": [{"type": "Button"}]}]},
        {"name": "Icon", "components": [{"type": "IconAd", "fields": {"SequenceIndex": 0}}]}]})";
    // One switch loads a scene, asks for each kind of ad and leaves none on screen. The index
    // alternates between 0 and 1, so both plans are used. The ticks after the load let its
    // components start before the ads are requested.
    auto one_switch = [&](int i) {
        if (i % 10 == 0)
            h.world().scenes().load_scene_now(0);
        else
            h.load_scene(shop);
        h.tick(2);
        ads_starter::instance->hide_banner();
        ads_starter::instance->show_banner(i % 2);
        ads_starter::instance->show_intersitial(i % 2);
        // Guarded because the scene just loaded may have no rewarded panel.
        if (auto* panel = h.world().find_first<KorvaleAds>()) panel->ShowRewarded(0);
        core().ShowRewardedInterstitialAd();
        // An ad left up would carry over into the next switch and block its requests.
        if (adsim::presenter().showing()) adsim::presenter().close();
        h.tick(2);
    };
    // Twenty switches include two returns to the boot scene, at 10 and 20. Both 20 and 1000 are
    // multiples of ten, so the two footprints are taken in the same scene and their object counts
    // can be compared.
    for (int i = 1; i <= 20; ++i) one_switch(i);
    h.tick_real_seconds(2.5);  // rewarded texts cleared, answers delivered
    const Footprint settled = footprint();
    for (int i = 21; i <= 1000; ++i) one_switch(i);
    h.tick_real_seconds(2.5);
    return {settled, footprint()};
}

TEST_F(AdsFromBoot, ThousandSceneSwitchesLeaveHandlersAdaptersCallsAndObjectsFlat) {
    const auto [settled, after] = switch_scenes(h);
    EXPECT_EQ(after, settled);
    // Shows that ads really ran: a flat footprint would prove little if hardly any interstitial
    // had appeared.
    EXPECT_GT(nets["Nimbo interstitial"].shows + nets["Admob interstitial"].shows, 900);
    EXPECT_TRUE(KorvaleAdsMediation::Instance);
}

TEST_F(RealAdsFromBoot, ThousandSceneSwitchesLeaveHandlersAdaptersCallsAndObjectsFlat) {
    const auto [settled, after] = switch_scenes(h);
    EXPECT_EQ(after, settled);
    // Only some shows are asked for here, because a simulated load takes 0.1 s, longer than the
    // four ticks of one switch.
    EXPECT_GT(nimbo::network().status(adsim::AdKind::Interstitial).shows +
                  gads::network().status(adsim::AdKind::Interstitial).shows,
              0);
}

}  // namespace
