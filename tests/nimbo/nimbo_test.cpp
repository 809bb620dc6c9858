/*
 * Drives the Nimbo SDK against the simulated ad network and compares what its listeners, recorded
 * calls and status say. Answers come with simulated time, so a test asks, lets the harness clock
 * run (0.15 s for a start or a load, 1.2 s for a show to play out) and then reads the lines a
 * recorder gathered. Listeners, start and loaded ads belong to the SDK as a whole, so a show that
 * is to succeed needs a start and a load before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../gads/ad_test_fixture.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "platform/nimbo/nimbo.h"

using adsim::AdKind;
using adsim::AdState;

namespace {

// Writes down every notification as one line.
struct Recorder : nimbo::Listener {
    std::vector<std::string> heard;
    void on_ready(const std::string& p) override { heard.push_back("ready " + p); }
    void on_error(const std::string& m) override { heard.push_back("error " + m); }
    void on_start(const std::string& p) override { heard.push_back("start " + p); }
    void on_finish(const std::string& p, nimbo::ShowResult r) override {
        // The result goes in as its number, so the expected lines read 2 for a watched ad, 1 for a
        // skipped one and 0 for a failed or refused show.
        heard.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
    }
};

}  // namespace

class Nimbo : public AdTest {
protected:
    void start(bool per_placement = true) {
        // The wait matters: the network counts as initialized some time after this call returns,
        // and the loads that follow are then answered within their own 0.15 s.
        nimbo::initialize("game-1", true, per_placement);
        h.tick_real_seconds(0.15);
    }
    // A failed ASSERT here returns from this helper and not from the test, which then goes on with
    // a placement that is not ready.
    void load_ready(const std::string& placement) {
        nimbo::load(placement);
        h.tick_real_seconds(0.15);
        ASSERT_TRUE(nimbo::is_ready(placement));
    }
};

// An early load is refused with an error on the next tick, while one asked between initialize and
// the network's start is kept and answered once the start is through.
TEST_F(Nimbo, StartsOnceAndLoadsAskedBeforeTheStartWait) {
    Recorder a, b;
    nimbo::add_listener(a);
    nimbo::add_listener(b);
    EXPECT_FALSE(nimbo::is_initialized());
    nimbo::load("video");
    h.tick();
    ASSERT_EQ(a.heard.size(), 1u);
    EXPECT_NE(a.heard[0].find("not initialized"), std::string::npos);
    a.heard.clear();
    b.heard.clear();

    nimbo::initialize("game-1", true, true);
    EXPECT_TRUE(nimbo::is_initialized()) << "a second adapter must see the first one's start";
    nimbo::initialize("game-2", false, false);
    nimbo::load("video");
    EXPECT_FALSE(nimbo::network().initialized());
    h.tick_real_seconds(0.15);
    EXPECT_TRUE(nimbo::network().initialized());
    h.tick_real_seconds(0.15);
    EXPECT_EQ(a.heard, std::vector<std::string>{"ready video"});
    EXPECT_EQ(b.heard, a.heard) << "every listener hears every placement";
    ASSERT_EQ(nimbo::network().count_calls("initialize"), 2u);
    // Both initialize calls are recorded. The first has index 1 because one call made before it
    // already holds index 0.
    const auto& first = nimbo::network().calls()[1];
    EXPECT_EQ(first.target, "game-1");
    EXPECT_EQ(first.args.at("test_mode"), "true");
    EXPECT_EQ(first.args.at("per_placement_loading"), "true");
}

TEST_F(Nimbo, LoadFailureIsAnErrorWithTheCode) {
    start();
    Recorder r;
    nimbo::add_listener(r);
    // The interstitial kind is that of "video", so the load below takes the forced failure.
    nimbo::network().force_next_load_failure(AdKind::Interstitial, 5);
    nimbo::load("video");
    h.tick_real_seconds(0.15);
    ASSERT_EQ(r.heard.size(), 1u);
    EXPECT_EQ(r.heard[0].rfind("error ", 0), 0u);
    EXPECT_NE(r.heard[0].find("code 5"), std::string::npos);
    EXPECT_FALSE(nimbo::is_ready("video"));
    EXPECT_EQ(nimbo::network().status(AdKind::Interstitial).state, AdState::Failed);
    EXPECT_EQ(nimbo::network().status(AdKind::Interstitial).last_error, 5);
}

TEST_F(Nimbo, ShowEndsFinishedSkippedOrFailed) {
    struct Case {
        const char* placement;
        adsim::ShowOutcome outcome;
        bool ready;
        std::vector<std::string> heard;
    } cases[] = {
        {"rewardedVideo",
         adsim::ShowOutcome::watched(),
         true,
         {"start rewardedVideo", "finish rewardedVideo 2"}},
        {"video", adsim::ShowOutcome::skipped_after(0.3), true, {"start video", "finish video 1"}},
        {"video", adsim::ShowOutcome::fails(7), true, {"error", "finish video 0"}},
        {"never-loaded", adsim::ShowOutcome::watched(), false, {"error", "finish never-loaded 0"}},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + (c.ready ? "" : " not ready"));
        Recorder r;
        // Each turn's recorder dies without being removed by hand, which relies on a destroyed
        // listener dropping off the list.
        nimbo::add_listener(r);
        if (c.ready) load_ready(c.placement);
        r.heard.clear();
        nimbo::network().force_next_show(nimbo::placement_kind(c.placement), c.outcome);
        nimbo::show(c.placement);
        // Even a refusal is not reported from inside show; listeners hear it once time runs.
        EXPECT_TRUE(r.heard.empty());
        h.tick_real_seconds(1.2);
        for (auto& line : r.heard)
            if (line.rfind("error", 0) == 0) line = "error";
        EXPECT_EQ(r.heard, c.heard);
        EXPECT_EQ(overlay(), nullptr);
        // An ad is used up once it has started. The show failing with code 7 never starts, so its
        // row expects true && !false, still ready; the watched row expects true && !true, not
        // ready.
        const bool shown = c.heard[0].rfind("start", 0) == 0;
        EXPECT_EQ(nimbo::is_ready(c.placement), c.ready && !shown) << "a shown ad is spent";
    }
    EXPECT_EQ(nimbo::network().status(AdKind::Rewarded).rewards, 1);
}

TEST_F(Nimbo, ShowWhileShowingIsRefusedAndThePanelNamesTheNetwork) {
    start();
    load_ready("video");
    load_ready("rewardedVideo");
    Recorder r;
    nimbo::add_listener(r);
    nimbo::show("video");
    nimbo::show("rewardedVideo");
    h.tick();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->find("Title")->get_component<engine::ui::Text>()->text,
              "Nimbo interstitial ad");
    ASSERT_EQ(r.heard.size(), 3u);
    EXPECT_EQ(r.heard[0], "start video");
    EXPECT_NE(r.heard[1].find("another ad is showing"), std::string::npos);
    EXPECT_EQ(r.heard[2], "finish rewardedVideo 0");
    EXPECT_TRUE(nimbo::is_ready("rewardedVideo"));
}

TEST_F(Nimbo, WithoutPerPlacementLoadingProfilePlacementsLoadAndReloadByThemselves) {
    // Set before the start, because the placements listed here are loaded without a call to load
    // once the network is up.
    auto p = quick_profile();
    p.networks["nimbo"].placements = {{"inter", AdKind::Interstitial}, {"gift", AdKind::Rewarded}};
    adsim::set_profile(p);
    Recorder r;
    nimbo::add_listener(r);
    start(false);
    h.tick_real_seconds(0.15);
    EXPECT_TRUE(nimbo::is_ready("inter"));
    EXPECT_TRUE(nimbo::is_ready("gift"));
    EXPECT_EQ(nimbo::placement_kind("gift"), AdKind::Rewarded);
    nimbo::show("gift");
    h.tick_real_seconds(1.2);
    // The 1.2 s play the ad out and this wait covers the load that follows by itself; the test
    // never asks for it.
    h.tick_real_seconds(0.15);
    EXPECT_TRUE(nimbo::is_ready("gift"));
}

TEST_F(Nimbo, MetadataIsRecorded) {
    nimbo::MetaData gdpr("gdpr");
    gdpr.set("consent", "false");
    nimbo::set_metadata(gdpr);
    const auto* call = nimbo::network().last_call("set_metadata");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->target, "gdpr");
    EXPECT_EQ(call->args, (std::map<std::string, std::string>{{"consent", "false"}}));
}

TEST_F(Nimbo, ADestroyedListenerIsNeverCalled) {
    start();
    Recorder stays;
    nimbo::add_listener(stays);
    {
        auto gone = std::make_unique<Recorder>();
        nimbo::add_listener(*gone);
        // Still unanswered when the listener dies at the end of this block, so its ready round
        // comes when that listener no longer exists.
        nimbo::load("video");
    }
    // Removed by the listener before it: not called in that same round.
    struct Remover : nimbo::Listener {
        nimbo::Listener* other = nullptr;
        void on_ready(const std::string&) override { nimbo::remove_listener(*other); }
        void on_error(const std::string&) override {}
        void on_start(const std::string&) override {}
        void on_finish(const std::string&, nimbo::ShowResult) override {}
    };
    nimbo::remove_listener(stays);
    Remover remover;
    Recorder late;
    remover.other = &late;
    // Order matters: the remover is ahead of late in the round and takes it out before its turn.
    nimbo::add_listener(remover);
    nimbo::add_listener(late);
    h.tick_real_seconds(0.15);
    EXPECT_TRUE(late.heard.empty());
    EXPECT_TRUE(stays.heard.empty());
}

TEST_F(Nimbo, BannerLoadsShowsAtItsPositionAndHideDestroysIt) {
    start();
    auto load_options = std::make_shared<nimbo::BannerLoadOptions>();
    auto options = std::make_shared<nimbo::BannerOptions>();
    std::vector<std::string> heard;
    load_options->load_callback = [&] {
        heard.push_back("loaded");
        nimbo::banner::show("banner", options);
    };
    load_options->error_callback.connect(
        [&](const std::string& m) { heard.push_back("error " + m); });
    options->show_callback.connect([&] { heard.push_back("show"); });
    options->hide_callback.connect([&] { heard.push_back("hide"); });
    options->click_callback.connect([&] { heard.push_back("click"); });

    nimbo::banner::set_position(nimbo::BannerPosition::TopRight);
    nimbo::banner::load("banner", load_options);
    EXPECT_TRUE(heard.empty());
    h.tick_real_seconds(0.15);
    ASSERT_NE(nimbo::banner::strip(), nullptr);
    EXPECT_EQ(nimbo::banner::strip()->get_component<engine::ui::Rect>()->anchor_min(),
              glm::vec2(1, 1));
    EXPECT_TRUE(h.press("/Ad Banners/Nimbo Banner"));
    h.tick();
    // Passing true destroys the banner: the strip is gone at once, its object in the world after
    // the next tick, and the banner no longer counts as loaded.
    nimbo::banner::hide(true);
    EXPECT_EQ(nimbo::banner::strip(), nullptr);
    h.tick();
    EXPECT_EQ(h.world().find("Ad Banners/Nimbo Banner"), nullptr);
    EXPECT_FALSE(nimbo::banner::is_loaded());
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "show", "click", "hide"}));

    heard.clear();
    nimbo::banner::hide(true);  // never loaded: still asked, nothing to take down
    nimbo::network().force_next_load_failure(AdKind::Banner, 3);
    nimbo::banner::load("banner", load_options);
    h.tick_real_seconds(0.15);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("code 3"), std::string::npos);

    // Options their owner dropped are never called back.
    heard.clear();
    nimbo::banner::load("banner", load_options);
    // This was the last owner the test held. The banner still loads, as is_loaded shows below, but
    // neither the loaded nor the error callback runs.
    load_options.reset();
    h.tick_real_seconds(0.15);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(nimbo::banner::is_loaded());
    EXPECT_EQ(nimbo::network().count_calls("banner_hide"), 2u);
}
