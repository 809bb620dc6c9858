/*
 * Checks the gads layer against a simulated ad network by requesting and showing several kinds of
 * ad and collecting the events they send back. A request returns at once and is answered at the
 * start of a later frame, so a test connects its listeners, calls load(), ticks past the latency
 * and then looks. The fixture's profile has 0.1 s of latency and 1 s of showing, which is why 0.2
 * s waits follow loads and waits over 1 s follow many shows. Outcomes are steered by forcing the
 * next load or show, or by a changed profile, and the network keeps a status per kind that
 * outlives the ad objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ad_test_fixture.h"
#include "engine/testing/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "platform/adsim/adsim_log_items.h"
#include "platform/gads/gads.h"

using adsim::AdKind;
using adsim::AdState;

namespace {
// A request without extras, for tests in which the contents of the request play no part.
gads::AdRequest plain() {
    return gads::AdRequest::Builder().build();
}
}  // namespace

class Gads : public AdTest {};

TEST_F(Gads, InitializationCompletesOnALaterFrame) {
    int completions = 0;
    gads::initialize([&](const gads::InitializationStatus&) { ++completions; });
    EXPECT_EQ(completions, 0) << "never inside the request";
    EXPECT_FALSE(gads::is_initialized());
    h.tick(3);  // 0.05 s < 0.1 s latency
    EXPECT_EQ(completions, 0);
    // With the three frames before it, about 0.15 s have now passed, which is over the 0.1 s
    // latency.
    h.tick_real_seconds(0.1);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(gads::is_initialized());
    EXPECT_EQ(gads::network().status(AdKind::Interstitial).state, AdState::Idle);

    gads::initialize([&](const gads::InitializationStatus&) { ++completions; });
    EXPECT_EQ(completions, 1) << "an SDK already up still answers on the next frame";
    h.tick();
    EXPECT_EQ(completions, 2);
}

TEST_F(Gads, ForcedLoadOutcomesFillOrFailWithTheirCode) {
    struct Case {
        AdKind kind;
        std::optional<int> failure;
    } cases[] = {{AdKind::Interstitial, std::nullopt},
                 {AdKind::Interstitial, gads::kErrorNoFill},
                 {AdKind::Rewarded, std::nullopt},
                 {AdKind::Rewarded, gads::kErrorNetwork}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(adsim::kind_name(c.kind)) + " " +
                     (c.failure ? std::to_string(*c.failure) : "fill"));
        auto& net = gads::network();
        // A forced outcome is taken by the next load of its kind, so it is set before run() asks.
        // A failing row expects its code back unchanged, both in the event and in last_error.
        if (c.failure)
            net.force_next_load_failure(c.kind, *c.failure);
        else
            net.force_next_load_fill(c.kind);
        int loaded = 0;
        std::vector<int> errors;
        // The two ad classes are separate types with the same method names, so a generic lambda
        // covers both. It waits for the answer itself, while the ad is still alive in the calling
        // branch, because a destroyed ad's listeners are not called.
        auto run = [&](auto& ad) {
            ad.loaded().connect([&] { ++loaded; });
            ad.failed_to_load().connect([&](const gads::AdError& e) { errors.push_back(e.code); });
            ad.load(plain());
            EXPECT_EQ(net.status(c.kind).state, AdState::Loading);
            h.tick_real_seconds(0.2);
            EXPECT_EQ(ad.is_loaded(), !c.failure);
        };
        if (c.kind == AdKind::Interstitial) {
            gads::InterstitialAd ad("unit");
            run(ad);
        } else {
            gads::RewardedAd ad("unit");
            run(ad);
        }
        // The ad has been destroyed by this point. The status below can still be read because the
        // network keeps it per kind and not in the ad.
        EXPECT_EQ(loaded, c.failure ? 0 : 1);
        EXPECT_EQ(errors, c.failure ? std::vector<int>{*c.failure} : std::vector<int>{});
        EXPECT_EQ(net.status(c.kind).state, c.failure ? AdState::Failed : AdState::Ready);
        if (c.failure) {
            EXPECT_EQ(net.status(c.kind).last_error, *c.failure);
        }
    }
}

TEST_F(Gads, SeededProfileRepeatsItsOutcomes) {
    // Each call sets the profile anew, which starts the seeded sequence over; that is what lets
    // the second run with seed 7 match the first.
    auto outcomes = [&](std::uint64_t seed) {
        auto p = quick_profile(seed);
        auto& k = p.networks["gads"].kind(AdKind::Interstitial);
        k.fill_rate = 0.5;
        k.failure_codes = {2, 3};
        adsim::set_profile(p);
        std::vector<int> got;  // 0 for a fill, else the error code
        // Declared after the vector its listeners write to, so the ad and its listeners are
        // destroyed first.
        gads::InterstitialAd ad("unit");
        ad.loaded().connect([&] { got.push_back(0); });
        ad.failed_to_load().connect([&](const gads::AdError& e) { got.push_back(e.code); });
        for (int i = 0; i < 24; ++i) {
            ad.load(plain());
            // The wait is longer than the latency, so each load is answered before the next is
            // made and 24 loads give 24 entries.
            h.tick_real_seconds(0.2);
        }
        return got;
    };
    const auto first = outcomes(7);
    ASSERT_EQ(first.size(), 24u);
    EXPECT_EQ(outcomes(7), first);
    EXPECT_NE(outcomes(8), first);
    // At a fill rate of 0.5 about 12 of the 24 loads fill. Anything from 5 to 19 is accepted, so
    // the check does not hang on the exact draws, but both failure codes have to turn up.
    const auto fills = std::count(first.begin(), first.end(), 0);
    EXPECT_GT(fills, 4);
    EXPECT_LT(fills, 20);
    EXPECT_NE(std::find(first.begin(), first.end(), 2), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), 3), first.end());
}

TEST_F(Gads, EventsArriveOnlyAtAFrameStartNeverInsideTheRequest) {
    auto p = quick_profile();
    // With no latency the answer is due at once, so nothing but the frame rule keeps the callback
    // from running inside load().
    p.networks["gads"].kind(AdKind::Interstitial).latency = 0;
    adsim::set_profile(p);
    bool ticking = false;
    std::vector<std::uint64_t> frames;
    gads::InterstitialAd ad("unit");
    ad.loaded().connect([&] {
        EXPECT_TRUE(ticking);
        // The callback asks again twice, so three answers arrive, on frames n, n + 1 and n + 2.
        // Five ticks are enough for them with room to spare.
        frames.push_back(h.world().time().frame_count());
        // A request made from a callback is answered on a later frame, not in this round.
        if (frames.size() < 3) ad.load(plain());
    });
    ad.load(plain());
    EXPECT_TRUE(frames.empty());
    ticking = true;
    h.tick(5);
    ticking = false;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    EXPECT_EQ(frames[2], frames[1] + 1);
}

// The ad lasts 1 s. Headless, the forced outcome decides: watched to the end gives the reward,
// skipped at 0.5 s does not. With a display the player's press on close decides: at 0.5 s the
// countdown is still running and there is no reward, at 1.5 s it is over and there is. The reward
// has to come before the closed event.
TEST_F(Gads, RewardedIsGrantedOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        bool headless;
        adsim::ShowOutcome outcome;
        double close_at;  // real seconds after showing when the player presses close; <0 never
        bool rewarded;
    } cases[] = {
        {"headless watched", true, adsim::ShowOutcome::watched(), -1, true},
        {"headless skipped after 0.5 s", true, adsim::ShowOutcome::skipped_after(0.5), -1, false},
        {"closed early", false, adsim::ShowOutcome::watched(), 0.5, false},
        {"closed after the countdown", false, adsim::ShowOutcome::watched(), 1.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        adsim::presenter().set_headless(c.headless);
        gads::network().force_next_show(AdKind::Rewarded, c.outcome);
        std::vector<std::string> events;
        gads::RewardedAd ad("unit");
        ad.opening().connect([&] { events.push_back("opening"); });
        ad.user_earned_reward().connect([&](const gads::Reward&) { events.push_back("reward"); });
        ad.closed().connect([&] { events.push_back("closed"); });
        ad.load(plain());
        h.tick_real_seconds(0.2);
        ad.show();
        ASSERT_NE(overlay(), nullptr);
        EXPECT_NE(overlay()->find("Countdown"), nullptr);
        if (c.close_at >= 0) {
            h.tick_real_seconds(c.close_at);
            EXPECT_TRUE(h.press("/Ad Overlay/Close"));
        }
        // Two more seconds outlast the ad, so the headless cases close by themselves and the
        // pressed ones get the frame in which their events are delivered.
        h.tick_real_seconds(2);
        EXPECT_EQ(overlay(), nullptr);
        const std::vector<std::string> expected =
            c.rewarded ? std::vector<std::string>{"opening", "reward", "closed"}
                       : std::vector<std::string>{"opening", "closed"};
        EXPECT_EQ(events, expected);
    }
    // The counters add up over all four cases: the first and last were rewarded, the two between
    // them skipped.
    EXPECT_EQ(gads::network().status(AdKind::Rewarded).rewards, 2);
    EXPECT_EQ(gads::network().status(AdKind::Rewarded).skips, 2);
}

TEST_F(Gads, AShownAdIsOnePanelKeptAcrossScenesAndASecondShowIsRefused) {
    gads::InterstitialAd first("a"), second("b");
    std::vector<int> refused;
    second.failed_to_show().connect([&](const gads::AdError& e) { refused.push_back(e.code); });
    int closed = 0;
    first.closed().connect([&] { ++closed; });
    first.load(plain());
    second.load(plain());
    h.tick_real_seconds(0.2);
    first.show();
    // Forced once the first ad is up, so that the first still runs its normal length and this
    // outcome waits for the next show that succeeds.
    gads::network().force_next_show(AdKind::Interstitial, adsim::ShowOutcome::skipped_after(0.2));
    second.show();
    h.tick();
    EXPECT_EQ(refused, std::vector<int>{gads::kShowErrorAnotherAdShowing});
    EXPECT_EQ(h.world().find_all<engine::ui::Image>().size(), 2u) << "one panel and its button";
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->find("Title")->get_component<engine::ui::Text>()->text,
              "Google interstitial ad");

    h.load_scene(R"({"name": "Other", "objects": [{"name": "Thing"}]})");
    h.tick();
    ASSERT_NE(overlay(), nullptr) << "the panel outlives the scene switch";
    first.show();  // spent: a loaded ad shows once
    h.tick_real_seconds(1.1);
    EXPECT_EQ(overlay(), nullptr) << "headless: closed by itself after its duration";
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(second.is_loaded()) << "the refused ad is still there to show";
    second.show();
    // The forced skip ends this ad after 0.2 s. Had the refused show used it up, the ad would run
    // its full 1 s and still be on screen after 0.3 s.
    h.tick_real_seconds(0.3);
    EXPECT_EQ(overlay(), nullptr) << "the refused show left the forced outcome for this one";
}

TEST_F(Gads, WithADisplayAnInterstitialStaysUntilClosed) {
    adsim::presenter().set_headless(false);
    gads::InterstitialAd ad("unit");
    int closed = 0;
    ad.closed().connect([&] { ++closed; });
    ad.load(plain());
    h.tick_real_seconds(0.2);
    ad.show();
    // Three times the ad's length passes and the panel is still up: with a display, the end of the
    // countdown does not close it.
    h.tick_real_seconds(3);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_TRUE(h.press("/Ad Overlay/Close"));
    EXPECT_EQ(closed, 0) << "the close event comes on the next frame";
    h.tick();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(overlay(), nullptr);
}

// The game's buttons under a shown ad are out of reach: a tap anywhere on the panel is the
// panel's, and only its close button does anything. Once it closes they answer again.
TEST_F(Gads, AShownPanelTakesTheTapsMeantForTheGameBelow) {
    adsim::presenter().set_headless(false);
    engine::Object& behind = h.world().create_object("Behind");
    behind.add_component<engine::ui::Rect>().set_size({400, 300});
    behind.add_component<engine::ui::Image>();
    int clicks = 0;
    behind.add_component<engine::ui::Button>().add_listener([&] { ++clicks; });
    engine::testing::InputScript input(h);
    // This tap, made with no ad up, shows that the button can be reached this way; without it, an
    // unchanged count later would prove nothing.
    input.tap("/Behind");
    ASSERT_EQ(clicks, 1);

    gads::InterstitialAd ad("unit");
    ad.load(plain());
    h.tick_real_seconds(0.2);
    ad.show();
    h.tick();
    ASSERT_NE(overlay(), nullptr);
    // The same tap now lands on the panel. The count stays at 1, and the ad stays up as well,
    // since a tap on the panel outside its close button does not close it.
    input.tap("/Behind");
    EXPECT_EQ(clicks, 1) << "the tap went through the ad to the game";
    EXPECT_NE(overlay(), nullptr);
    input.tap("/Ad Overlay/Close");
    // The close takes effect on the next frame, so the overlay is looked for after a tick.
    h.tick();
    EXPECT_EQ(overlay(), nullptr);
    input.tap("/Behind");
    EXPECT_EQ(clicks, 2);
}

TEST_F(Gads, BannerStripSitsAtItsPositionAndHideRemovesIt) {
    // Anchor and pivot take the same value, which sets the strip flush with its edge or corner:
    // for TopRight, {1, 1} puts the strip's own top right corner on the screen's. A y of 1 is the
    // top.
    struct Case {
        gads::AdPosition position;
        glm::vec2 anchor;
    } cases[] = {{gads::AdPosition::Top, {0.5f, 1}},      {gads::AdPosition::Bottom, {0.5f, 0}},
                 {gads::AdPosition::TopLeft, {0, 1}},     {gads::AdPosition::TopRight, {1, 1}},
                 {gads::AdPosition::BottomLeft, {0, 0}},  {gads::AdPosition::BottomRight, {1, 0}},
                 {gads::AdPosition::Center, {0.5f, 0.5f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        gads::BannerView view("unit", gads::kMediumRectangle, c.position);
        int loaded = 0;
        // The view is shown from inside its own loaded callback, so show() has to work while the
        // event is still being delivered.
        view.loaded().connect([&] {
            ++loaded;
            view.show();
        });
        view.load(plain());
        EXPECT_EQ(view.strip(), nullptr);
        h.tick_real_seconds(0.2);
        ASSERT_EQ(loaded, 1);
        ASSERT_NE(view.strip(), nullptr);
        const auto* rect = view.strip()->get_component<engine::ui::Rect>();
        EXPECT_EQ(rect->anchor_min(), c.anchor);
        EXPECT_EQ(rect->pivot(), c.anchor);
        EXPECT_EQ(rect->size(), glm::vec2(300, 250));
        EXPECT_EQ(gads::network().status(AdKind::Banner).state, AdState::Showing);

        // strip() answers null as soon as the view is hidden, while the object is looked for in
        // the world after a tick has let it go.
        view.hide();
        EXPECT_EQ(view.strip(), nullptr);
        h.tick();
        EXPECT_EQ(h.world().find("Ad Banners/Google Banner"), nullptr) << "hidden means gone";
        // Showing again needs no new load, because the view keeps its filled banner through
        // hide().
        view.show();
        EXPECT_NE(view.strip(), nullptr);
        view.destroy();
        h.tick();
        EXPECT_EQ(h.world().find("Ad Banners/Google Banner"), nullptr);
    }
}

TEST_F(Gads, SmartBannerSpansTheScreenWidth) {
    gads::BannerView view("unit", gads::kSmartBanner, gads::AdPosition::Bottom);
    view.show();
    view.load(plain());
    h.tick_real_seconds(0.2);
    ASSERT_NE(view.strip(), nullptr) << "asked to show before the load: up once loaded";
    // The strip's rect is worked out against the canvas: full width, 50 high, and y = 0 because it
    // stands on the bottom edge.
    const auto box = view.strip()->get_component<engine::ui::Rect>()->reference_rect();
    EXPECT_FLOAT_EQ(box.w, engine::ui::kCanvasWidth);
    EXPECT_FLOAT_EQ(box.h, 50);
    EXPECT_FLOAT_EQ(box.y, 0);
}

TEST_F(Gads, NativeAdCarriesItsAssetsAndReportsImpressionAndClick) {
    h.load_scene(R"({"name": "Native", "objects": [
        {"name": "Icon"}, {"name": "Choices"}, {"name": "Headline"},
        {"name": "Action", "components": [{"type": "Button"}]}]})");
    gads::AdLoader loader = gads::AdLoader::Builder("native-unit").for_unified_native_ad().build();
    std::shared_ptr<gads::NativeAd> ad;
    int impressions = 0, clicks = 0;
    // The shared pointer is copied out of the event, which keeps the native ad alive after the
    // callback returns.
    loader.native_ad_loaded().connect([&](const gads::NativeAdEventArgs& e) { ad = e.native_ad; });
    loader.impression().connect([&] { ++impressions; });
    loader.clicked().connect([&] { ++clicks; });
    loader.load(plain());
    h.tick_real_seconds(0.2);
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->icon_texture().empty());
    EXPECT_FALSE(ad->ad_choices_logo_texture().empty());
    EXPECT_FALSE(ad->headline_text().empty());
    EXPECT_EQ(ad->call_to_action_text(), "Install");

    EXPECT_TRUE(ad->register_icon_view(h.world().find("Icon")));
    EXPECT_TRUE(ad->register_ad_choices_logo_view(h.world().find("Choices")));
    EXPECT_TRUE(ad->register_headline_view(h.world().find("Headline")));
    EXPECT_TRUE(ad->register_call_to_action_view(h.world().find("Action")));
    // A null view is refused and not added, so four views remain. They keep the order of
    // registration, which puts the call to action at index 3.
    EXPECT_FALSE(ad->register_icon_view(nullptr));
    ASSERT_EQ(ad->views().size(), 4u);
    EXPECT_EQ(ad->views()[3].role, "call_to_action");
    // One impression is reported for the ad as a whole, not one for each of its four views.
    h.tick();
    EXPECT_EQ(impressions, 1);
    // The scene's button has no listener of its own here; registering it as the call to action is
    // what turns its press into a click on the ad.
    EXPECT_TRUE(h.press("/Action"));
    h.tick();
    EXPECT_EQ(clicks, 1);

    gads::AdLoader plain_loader = gads::AdLoader::Builder("native-unit").build();
    std::vector<int> errors;
    plain_loader.failed_to_load().connect(
        [&](const gads::AdError& e) { errors.push_back(e.code); });
    plain_loader.load(plain());
    h.tick_real_seconds(0.2);
    EXPECT_EQ(errors, std::vector<int>{gads::kErrorInvalidRequest})
        << "a loader not built for unified native ads gets nothing";
}

TEST_F(Gads, RequestExtrasAreRecordedWithEachLoad) {
    gads::InterstitialAd ad("ca-unit");
    ad.load(gads::AdRequest::Builder().add_extra("npa", "1").build());
    gads::BannerView view("banner-unit", gads::kBanner, gads::AdPosition::Top);
    view.load(plain());
    const auto& calls = gads::network().calls();
    // These point into the network's own list of calls and hold because no further request is made
    // while they are in use. Calls are recorded when the request is made, so no tick is needed.
    std::vector<const adsim::Call*> loads;
    for (const auto& c : calls)
        if (c.name == "load") loads.push_back(&c);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0]->kind, "interstitial");
    EXPECT_EQ(loads[0]->target, "ca-unit");
    EXPECT_EQ(loads[0]->args, (std::map<std::string, std::string>{{"npa", "1"}}));
    EXPECT_EQ(loads[1]->kind, "banner");
    EXPECT_TRUE(loads[1]->args.empty());
}

TEST_F(Gads, RewardedInterstitialHandsOverItsAdAndRewardsThroughTheHandler) {
    std::shared_ptr<gads::RewardedInterstitialAd> ad;
    // The handler gets either an ad or an error: on a fill the error is null, on a failure the ad
    // is null and the error carries the code. The ad is moved out so that it lives on after the
    // callback.
    gads::RewardedInterstitialAd::load(
        gads::kTestRewardedInterstitialId, plain(),
        [&](std::shared_ptr<gads::RewardedInterstitialAd> got, const gads::AdError* error) {
            EXPECT_EQ(error, nullptr);
            ad = std::move(got);
        });
    h.tick_real_seconds(0.2);
    ASSERT_NE(ad, nullptr);
    std::vector<std::string> events;
    ad->presented().connect([&] { events.push_back("presented"); });
    ad->paid_event().connect([&](const gads::AdValue&) { events.push_back("paid"); });
    ad->dismissed().connect([&] { events.push_back("dismissed"); });
    ad->failed_to_present().connect([&](const gads::AdError&) { events.push_back("failed"); });
    // The reward goes to the handler passed to show() and the other events to the ad's own
    // signals. All write to one list, so their order is checked too.
    ad->show([&](const gads::Reward&) { events.push_back("reward"); });
    h.tick_real_seconds(1.2);
    // The ad was spent by its first show, so this one ends in "failed" and its handler is not
    // called; "reward" stands in the list once.
    ad->show([&](const gads::Reward&) { events.push_back("reward"); });
    h.tick();
    EXPECT_EQ(events,
              (std::vector<std::string>{"presented", "paid", "reward", "dismissed", "failed"}));

    gads::network().force_next_load_failure(AdKind::RewardedInterstitial, gads::kErrorNoFill);
    int failures = 0;
    gads::RewardedInterstitialAd::load(
        "unit", plain(),
        [&](std::shared_ptr<gads::RewardedInterstitialAd> got, const gads::AdError* error) {
            EXPECT_EQ(got, nullptr);
            // Stops the handler here before the next line reads through a null pointer.
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->code, gads::kErrorNoFill);
            ++failures;
        });
    h.tick_real_seconds(0.2);
    EXPECT_EQ(failures, 1);
}

// Covers three ways a listener can vanish before its event: the ad is destroyed while loading, the
// listening object goes with its scene, and the ad is destroyed while showing. All three would
// raise the same counter, which must stay at 0.
TEST_F(Gads, ADestroyedListenerIsNeverCalled) {
    int calls = 0;
    {
        gads::InterstitialAd gone("unit");
        gone.loaded().connect([&] { ++calls; });
        gone.load(plain());
    }
    // A component of the scene listens to an ad that outlives it; the scene is then replaced.
    h.load_scene(R"({"name": "Menu", "objects": [{"name": "Listener"}]})");
    gads::RewardedAd kept("unit");
    // bound() ties the callback to the scene object, so it lapses when that object is destroyed
    // even though the ad itself lives on.
    kept.loaded().connect(adsim::bound(*h.world().find("Listener"), [&] { ++calls; }));
    kept.load(plain());
    // Shown and its owner gone mid-show: nothing arrives after.
    auto shown = std::make_unique<gads::InterstitialAd>("unit");
    shown->closed().connect([&] { ++calls; });
    shown->load(plain());
    // Half the latency has passed when the scene is replaced, so the answer is still outstanding
    // and comes during the 0.2 s wait that follows.
    h.tick_real_seconds(0.05);
    h.load_scene(R"({"name": "Game", "objects": []})");
    h.tick_real_seconds(0.2);
    // Shows that the answer did arrive, so the counter is still 0 because the listener is gone and
    // not because the load is pending.
    ASSERT_TRUE(kept.is_loaded());
    shown->show();
    shown.reset();
    h.tick_real_seconds(2);
    EXPECT_EQ(calls, 0);
    // The panel goes away as well, although the ad that put it up was destroyed mid-show.
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(Gads, AZeroLengthAdStillEndsOnALaterFrame) {
    auto p = quick_profile();
    p.networks["gads"].kind(AdKind::Rewarded).duration = 0;
    adsim::set_profile(p);
    gads::RewardedAd ad("unit");
    std::vector<std::string> events;
    ad.user_earned_reward().connect([&](const gads::Reward&) { events.push_back("reward"); });
    ad.closed().connect([&] { events.push_back("closed"); });
    ad.load(plain());
    h.tick_real_seconds(0.2);
    ad.show();
    // Even with a duration of 0, show() has to return with the panel up and the state at Showing.
    // The reward and the close follow within two ticks, in the usual order.
    EXPECT_NE(overlay(), nullptr);
    EXPECT_EQ(gads::network().status(AdKind::Rewarded).state, AdState::Showing);
    h.tick(2);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_EQ(gads::network().status(AdKind::Rewarded).state, AdState::Idle);
}

// A frequency cap behaves as a capped network does: a load inside the interval after a show, or
// past the session's count, answers "no fill" (so mediation falls over to the next network), and
// a load once the interval is over fills again. Each network and kind keeps its own cap.
TEST_F(Gads, AFrequencyCapTurnsLoadsAwayAsNoFill) {
    adsim::Profile p = quick_profile();
    p.networks["gads"].kind(AdKind::Interstitial).min_interval = 10;
    p.networks["gads"].kind(AdKind::Interstitial).max_per_session = 2;
    adsim::set_profile(p);
    gads::InterstitialAd ad("unit");
    gads::RewardedAd rewarded("gift");
    std::vector<int> errors;
    int loaded = 0;
    ad.failed_to_load().connect([&](const gads::AdError& e) { errors.push_back(e.code); });
    ad.loaded().connect([&] { ++loaded; });
    auto show_and_close = [&] {
        ad.show();
        // 1.2 s covers the 1 s ad, so it has closed by itself before the next load is made.
        h.tick_real_seconds(1.2);
        ASSERT_EQ(overlay(), nullptr);
    };

    ad.load(plain());
    h.tick_real_seconds(0.2);
    ASSERT_EQ(loaded, 1) << "nothing shown yet: no cap";
    show_and_close();
    ad.load(plain());
    h.tick_real_seconds(0.2);
    EXPECT_EQ(errors, std::vector<int>{gads::kErrorNoFill}) << "1.4 s after the show";
    EXPECT_TRUE(h.log().has(adsim::log_items::ad_load_capped,
                            "gads interstitial load not filled: frequency cap, one per 10 s"));
    rewarded.load(plain());
    h.tick_real_seconds(0.2);
    EXPECT_TRUE(rewarded.is_loaded()) << "another kind has its own cap";

    // 1.2 + 0.2 + 0.2 + 9 makes 10.6 s since the first show began, so the 10 s interval is over.
    // It runs from the start of the show: counted from the close, about 1 s later, this load would
    // still be turned away.
    h.tick_real_seconds(9);
    ad.load(plain());
    h.tick_real_seconds(0.2);
    ASSERT_EQ(loaded, 2) << "the interval is over";
    show_and_close();
    // 11 s clears the interval again, so what refuses the third load is the limit of 2 per
    // session, as the log text confirms.
    h.tick_real_seconds(11);
    ad.load(plain());
    h.tick_real_seconds(0.2);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(h.log().has(adsim::log_items::ad_load_capped, "frequency cap, 2 per session"));

    // The other network's interstitials are not capped by these shows.
    EXPECT_EQ(adsim::network("nimbo").cap_reason(AdKind::Interstitial), "");
}

// A full-screen ad covers the banner, also one whose strip went up after the ad (loaded while it
// showed): drawn over it, and a tap on the banner's spot is the panel's.
TEST_F(Gads, AFullScreenAdCoversTheBannerWhicheverCameFirst) {
    gads::InterstitialAd ad("unit");
    ad.load(plain());
    h.tick_real_seconds(0.2);
    ad.show();
    h.tick();
    ASSERT_NE(overlay(), nullptr);
    gads::BannerView view("banner", gads::kBanner, gads::AdPosition::Bottom);
    view.show();
    // The ad lasts 1 s and is still up when this load is answered, so the strip is created after
    // the panel and must nevertheless end up beneath it.
    view.load(plain());
    h.tick_real_seconds(0.2);
    ASSERT_NE(view.strip(), nullptr);

    std::vector<std::string> order;
    // Roots drawn later cover those drawn earlier, so the overlay has to come after the banners in
    // this list.
    engine::ui::for_each_root_in_draw_order(
        h.world(), [&](const engine::Object& root) { order.push_back(root.name()); });
    const auto at = [&](const char* name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("Ad Banners"), at("Ad Overlay"));
    // Draw order alone does not show where a tap goes, so the centre of the strip is also put
    // through pointer routing, and the target has to be the panel itself.
    const glm::vec2 spot = view.strip()->get_component<engine::ui::Rect>()->screen_rect().centre();
    const engine::Component* target = engine::ui::pointer_target(h.world(), spot);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(&target->object(), overlay()) << "the tap reached the banner under the ad";
}
