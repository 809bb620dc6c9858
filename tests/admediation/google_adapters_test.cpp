/*
 * Drives the Google adapters against the simulated SDK network and checks what they request, when
 * they call an ad ready, and what they log. A test initializes an adapter, forces the outcome of a
 * coming load or show where it needs one, calls the adapter, and then advances time, because load
 * answers and ad events arrive only as time passes. Results are read from the network's recorded
 * calls, the log items, and RewardedCounts for the reward, skip and loaded events. A forced
 * outcome has to be set before the load or show it is meant for.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "adapter_fixture.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/adapters/admob/admob_banner.h"
#include "admediation/adapters/admob/admob_interstitial.h"
#include "admediation/adapters/admob/admob_native_ad.h"
#include "admediation/adapters/admob/admob_rewarded.h"
#include "admediation/adapters/admob/rectangularbanner.h"
#include "engine/asset_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/gads/gads.h"

using namespace Korvale;
using namespace Korvale::Adpater::Admob;
using Kind = adsim::AdKind;
using NetworkType::BannerPosition;
using NetworkType::BannerSize;
using NetworkType::Consent;
namespace items = Korvale::adapter_log_items;

namespace {

// The SDK calls of that name for one ad kind, in order.
std::vector<adsim::Call> calls(std::string_view name, Kind kind) {
    // The network keeps calls of all kinds in one list, so both name and kind are matched.
    // Recording order is kept, which last_load relies on when it takes the back.
    std::vector<adsim::Call> out;
    for (const auto& c : gads::network().calls())
        if (c.name == name && c.kind == adsim::kind_name(kind)) out.push_back(c);
    return out;
}

// Empty when no load of that kind was recorded, so tests dereference it only after a LoadAd. Calls
// of earlier loop passes do not disturb it, as only the newest is returned.
std::optional<adsim::Call> last_load(Kind kind) {
    auto loads = calls("load", kind);
    if (loads.empty()) return std::nullopt;
    return loads.back();
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class Google : public AdapterTest {};

}  // namespace

// Follows one ad unit through a full cycle: request, answer, opening, close, and the request the
// adapter makes by itself after the close.
TEST_F(Google, InterstitialLoadsShowsOnceAndLoadsAgainAfterTheClose) {
    AdmobInterstitial ad;
    ad.Initialize("live-interstitial", "", Consent::Default);
    // The mode is logged by Initialize, before any ad is requested.
    EXPECT_TRUE(h.log().has(items::admob_interstitial_mode, "with LiveAdsMode : "));
    ad.ShowAd();
    EXPECT_TRUE(calls("show", Kind::Interstitial).empty()) << "nothing to show yet";

    ad.LoadAd();
    // The request alone does not make the ad ready; the answer comes only with settle().
    EXPECT_FALSE(ad.isAdLoaded());
    settle();
    EXPECT_TRUE(ad.isAdLoaded());
    EXPECT_TRUE(h.log().has(items::admob_interstitial_loaded, "Admob Interstitial Ad Loaded"));
    EXPECT_EQ(last_load(Kind::Interstitial)->target, "live-interstitial");

    ad.ShowAd();
    ad.ShowAd();  // before the opening arrives
    h.tick();
    EXPECT_FALSE(ad.isAdLoaded()) << "used once opened";
    ad.ShowAd();
    // Four ShowAd calls were made in all: one before loading, two in a row, one after the opening.
    // Only one may reach the SDK.
    EXPECT_EQ(calls("show", Kind::Interstitial).size(), 1u);
    EXPECT_TRUE(h.log().has(items::admob_interstitial_shown, "Admob Interstitial Ad Shown"));

    watch();
    EXPECT_TRUE(h.log().has(items::admob_interstitial_closed, "Admob Interstitial Ad Closed"));
    // The test called LoadAd once; the second load is the adapter's own, made at the close.
    EXPECT_EQ(calls("load", Kind::Interstitial).size(), 2u) << "the next ad for the same unit";
    settle();
    EXPECT_TRUE(ad.isAdLoaded());
}

// A scene load while the ad is up reloads it; the close then drops that ad too and asks for the
// next one. Until that answer the adapter must not call itself loaded, or the mediation would
// pick it and show nothing instead of falling over to the next network.
TEST_F(Google, InterstitialClosedAfterAReloadIsNotLoadedUntilTheNextAnswer) {
    AdmobInterstitial ad;
    ad.Initialize("live-interstitial", "", Consent::Default);
    ad.LoadAd();
    settle();
    ad.ShowAd();
    h.tick();
    ad.LoadAd();  // the core's reload after a scene load
    settle();
    ASSERT_TRUE(ad.isAdLoaded());
    // Forced only now, after the second load was answered, so that it hits the third load, the one
    // the close sends. Set any earlier, it would spoil the reload instead.
    gads::network().force_next_load_failure(Kind::Interstitial, gads::kErrorNoFill);
    watch();
    ASSERT_TRUE(h.log().has(items::admob_interstitial_closed));
    // No time has passed since the close, so the third load is still unanswered. The SDK object
    // and the adapter's own answer must agree that nothing is ready.
    EXPECT_FALSE(ad.ad()->is_loaded());
    EXPECT_FALSE(ad.isAdLoaded()) << "the ad loaded meanwhile went with the close";
    settle();
    EXPECT_FALSE(ad.isAdLoaded()) << "the next load found no fill";
    ad.ShowAd();
    // Still the single show from the start: the last ShowAd had no ad to open.
    EXPECT_EQ(calls("show", Kind::Interstitial).size(), 1u);
}

// Fails one load of each full-screen kind, with different errors, and checks that each adapter
// logs its failure and then stays idle.
TEST_F(Google, LoadFailuresAreLoggedAndNotRetried) {
    AdmobInterstitial interstitial;
    AdmobRewarded rewarded;
    interstitial.Initialize("live-interstitial", "", Consent::Default);
    rewarded.Initialize("live-rewarded", "", Consent::Default);
    gads::network().force_next_load_failure(Kind::Interstitial, gads::kErrorNoFill);
    gads::network().force_next_load_failure(Kind::Rewarded, gads::kErrorNetwork);
    // Created before the loads so that a rewarded event raised by mistake would be counted.
    RewardedCounts counts;
    interstitial.LoadAd();
    rewarded.LoadAd();
    // Two seconds leave room for a retry to show up; the load count must stay at 2, one per
    // adapter.
    h.tick_real_seconds(2);
    EXPECT_FALSE(interstitial.isAdLoaded());
    EXPECT_FALSE(rewarded.isAdLoaded());
    EXPECT_TRUE(h.log().has(items::admob_interstitial_load_failed, "fail to load"));
    EXPECT_TRUE(
        h.log().has(items::admob_rewarded_load_failed, "Admob Rewarded Video fail to load"));
    EXPECT_EQ(gads::network().count_calls("load"), 2u);
    // The counts cannot cancel out, so a sum of zero means none of the three events was raised.
    EXPECT_EQ(counts.loaded + counts.completed + counts.skipped, 0);
}

// Runs the same four requests in live and in test mode and compares the unit each one targets.
TEST_F(Google, TestModeUsesTheSampleUnitsExceptForNativeAds) {
    for (bool test : {false, true}) {
        SCOPED_TRACE(test ? "test mode" : "live mode");
        h.relaunch();
        // The log starts empty in each pass, so the mode line checked at the end was written in
        // this pass.
        h.log().clear();
        // The mode has to be in place before the adapters are initialized and make their requests.
        configure(test);
        AdmobInterstitial interstitial;
        AdmobRewarded rewarded;
        AdmobBanner banner;
        AdmobNativeAd native;
        interstitial.Initialize("live-interstitial", "", Consent::Default);
        rewarded.Initialize("live-rewarded", "", Consent::Default);
        banner.Initialize("live-banner", "", Consent::Default);
        native.Initialize("live-native", "", Consent::Default);
        interstitial.LoadAd();
        rewarded.LoadAd();
        banner.LoadAd(BannerSize::Banner, BannerPosition::Top_Center);
        // Null widgets are enough here: only the recorded request is examined, and the pass ends
        // without waiting for the answer.
        native.LoadAd({}, {}, {}, {}, {});
        EXPECT_EQ(last_load(Kind::Interstitial)->target,
                  test ? gads::kTestInterstitialId : "live-interstitial");
        EXPECT_EQ(last_load(Kind::Rewarded)->target,
                  test ? gads::kTestRewardedId : "live-rewarded");
        EXPECT_EQ(last_load(Kind::Banner)->target, test ? gads::kTestBannerId : "live-banner");
        // The native unit is the configured one in both passes, unlike the three kinds above.
        EXPECT_EQ(last_load(Kind::Native)->target, "live-native");
        EXPECT_TRUE(h.log().has(items::admob_rewarded_mode,
                                test ? "Admob Rewarded Video with TestMode : "
                                     : "Admob Rewarded Video with LiveAdsMode : "));
    }
}

// Consent is handed over at Initialize and must show in the arguments of every later load, for all
// four ad kinds.
TEST_F(Google, RevokedConsentAsksEveryRequestForNonPersonalisedAds) {
    // Default is treated like Granted: both send no extra argument, and only Revoked adds npa=1.
    for (Consent consent : {Consent::Granted, Consent::Default, Consent::Revoked}) {
        SCOPED_TRACE(static_cast<int>(consent));
        AdmobInterstitial interstitial;
        AdmobRewarded rewarded;
        AdmobBanner banner;
        AdmobNativeAd native;
        interstitial.Initialize("i", "", consent);
        rewarded.Initialize("r", "", consent);
        banner.Initialize("b", "", consent);
        native.Initialize("n", "", consent);
        interstitial.LoadAd();
        rewarded.LoadAd();
        banner.LoadAd(BannerSize::SmartBanner, BannerPosition::Bottom_Left);
        native.LoadAd({}, {}, {}, {}, {});
        // The whole map is compared, so an unexpected extra argument fails the test just as a
        // missing npa does.
        const std::map<std::string, std::string> expected =
            consent == Consent::Revoked ? std::map<std::string, std::string>{{"npa", "1"}}
                                        : std::map<std::string, std::string>{};
        for (Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::Banner, Kind::Native})
            EXPECT_EQ(last_load(kind)->args, expected) << adsim::kind_name(kind);
        // Lets the pending loads answer and takes the banner down before the adapters of this pass
        // are destroyed.
        settle();
        banner.HideAd();
    }
}

// A reward may be reported more than once, but the adapter must pass on one completion per shown
// ad and no skip after it.
TEST_F(Google, RewardedWatchedToTheEndCompletesOnceAndNeverSkips) {
    RewardedCounts counts;
    AdmobRewarded ad;
    ad.Initialize("live-rewarded", "", Consent::Default);
    ad.LoadAd();
    settle();
    EXPECT_TRUE(ad.isAdLoaded());
    // The first loaded event; the one after the close brings the count to 2.
    EXPECT_EQ(counts.loaded, 1);
    EXPECT_TRUE(h.log().has(items::admob_rewarded_loaded, "Admob Rewarded Video Loaded"));

    ad.ShowAd();
    h.tick();
    EXPECT_FALSE(ad.isAdLoaded()) << "a shown ad is used up";
    // Plays the ad to its end and through the close, where the adapter requests its next ad.
    watch();
    EXPECT_EQ(counts.completed, 1);
    EXPECT_TRUE(h.log().has(items::admob_rewarded_reward, "giving reward"));
    EXPECT_TRUE(h.log().has(items::admob_rewarded_closed, "Admob Rewarded Video Closed"));
    // The network reports the same reward again, and one with no ad of ours on screen.
    ad.ad()->user_earned_reward().emit(gads::Reward{});
    // Besides separating the two extra rewards, this gives the load requested at the close time to
    // answer, which the last two checks need.
    h.tick_real_seconds(0.5);
    ad.ad()->user_earned_reward().emit(gads::Reward{});
    EXPECT_EQ(counts.completed, 1) << "one reward per watched ad";
    EXPECT_EQ(counts.skipped, 0);
    EXPECT_TRUE(ad.isAdLoaded()) << "the next ad was requested at the close";
    EXPECT_EQ(counts.loaded, 2);
}

// A close without a reward is not reported as a skip at once. The adapter waits for
// skipCheckDelay, because the reward may arrive after the close, and decides then.
TEST_F(Google, RewardedClosedEarlySkipsAfterTheCheckWithoutAReward) {
    RewardedCounts counts;
    AdmobRewarded ad;
    ad.Initialize("live-rewarded", "", Consent::Default);
    ad.LoadAd();
    settle();
    // The ad closes 0.3 s in, so at 0.35 s the close has been seen and 0.05 s of the check has
    // run.
    gads::network().force_next_show(Kind::Rewarded, adsim::ShowOutcome::skipped_after(0.3));
    ad.ShowAd();
    h.tick_real_seconds(0.35);  // closed, the check still running
    EXPECT_TRUE(h.log().has(items::admob_rewarded_closed));
    EXPECT_EQ(counts.skipped, 0);
    // A full delay on top of those 0.05 s takes the time past the end of the check.
    h.tick_real_seconds(AdmobRewarded::skipCheckDelay);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(counts.completed, 0);
    // A further second shows that the check reports its skip once and does not repeat.
    h.tick_real_seconds(1);
    EXPECT_EQ(counts.skipped, 1);

    // A reward the network reports just after the close still counts, and is no skip.
    ASSERT_TRUE(ad.isAdLoaded());
    // The test made no new LoadAd: this ad comes from the request at the previous close. The show
    // is forced again because the first setting was used up.
    gads::network().force_next_show(Kind::Rewarded, adsim::ShowOutcome::skipped_after(0.3));
    ad.ShowAd();
    h.tick_real_seconds(0.35);
    ad.ad()->user_earned_reward().emit(gads::Reward{});
    h.tick_real_seconds(1);
    // The late reward settles the outcome before the check ends, so completed becomes 1 while
    // skipped keeps the 1 from the first half.
    EXPECT_EQ(counts.completed, 1);
    EXPECT_EQ(counts.skipped, 1);
}

// A show the SDK turns down must not use up the ad, and must not be mistaken for an ad that was
// closed early.
TEST_F(Google, AShowWhileAnotherAdIsOnScreenKeepsTheAdForLater) {
    RewardedCounts counts;
    AdmobInterstitial interstitial;
    AdmobRewarded rewarded;
    interstitial.Initialize("i", "", Consent::Default);
    rewarded.Initialize("r", "", Consent::Default);
    interstitial.LoadAd();
    rewarded.LoadAd();
    settle();
    interstitial.ShowAd();
    // The interstitial has to be open before the rewarded ad is tried, or nothing would be in its
    // way.
    h.tick();
    rewarded.ShowAd();
    h.tick();
    EXPECT_TRUE(h.log().has(items::admob_rewarded_show_failed, "fail to show"));
    EXPECT_TRUE(rewarded.isAdLoaded());
    watch();
    // The watched ad was the interstitial; its close must not start the rewarded adapter's skip
    // check.
    EXPECT_EQ(counts.completed + counts.skipped, 0) << "no outcome for an ad never shown";

    // No load was made in between, so this shows the very ad that was refused before.
    rewarded.ShowAd();
    watch();
    EXPECT_EQ(counts.completed, 1);
    EXPECT_EQ(counts.skipped, 0);
}

// Destroys the adapter between the close of its ad and the end of the skip check, which must then
// raise nothing.
TEST_F(Google, NoCallbackReachesAnAdapterThatIsGone) {
    // Lives outside the block so that it outlasts the adapter and would still count a late skip.
    RewardedCounts counts;
    {
        AdmobRewarded ad;
        ad.Initialize("r", "", Consent::Default);
        ad.LoadAd();
        settle();
        gads::network().force_next_show(Kind::Rewarded, adsim::ShowOutcome::skipped_after(0.2));
        ad.ShowAd();
        h.tick_real_seconds(0.3);  // closed; the skip check is due
    }
    // Runs well past the moment the check would have reported the skip.
    h.tick_real_seconds(1);
    EXPECT_EQ(counts.skipped, 0);
}

// Covers a banner's states in turn: requested, shown, replaced, hidden, hidden while loading, and
// failed.
TEST_F(Google, BannerShowsOnceLoadedAndHideTakesItDown) {
    AdmobBanner banner;
    banner.Initialize("live-banner", "", Consent::Default);
    banner.HideAd();  // nothing loaded: nothing to do

    banner.LoadAd(BannerSize::Banner, BannerPosition::Top_Right);
    // The view exists as soon as the banner is requested, already with its position and size; its
    // strip appears only with the load's answer.
    ASSERT_NE(banner.view(), nullptr);
    EXPECT_EQ(banner.view()->position(), gads::AdPosition::TopRight);
    EXPECT_EQ(banner.view()->size(), gads::kBanner);
    EXPECT_EQ(banner.view()->strip(), nullptr);
    settle();
    EXPECT_NE(banner.view()->strip(), nullptr);
    EXPECT_TRUE(h.log().has(items::admob_banner_loaded, "Admob Banner Loaded and showing Banner"));

    // A second request replaces the banner; the first must not linger on screen.
    banner.LoadAd(BannerSize::SmartBanner, BannerPosition::Bottom_Center);
    settle();
    // One destroy call for the first banner, made when the second request replaced it.
    EXPECT_EQ(calls("destroy", Kind::Banner).size(), 1u);
    EXPECT_EQ(banner.view()->size(), gads::kSmartBanner);
    banner.HideAd();
    EXPECT_EQ(banner.view(), nullptr);
    // The world is searched a frame after the hide, once the removal has taken effect.
    h.tick();
    EXPECT_EQ(h.world().find("Ad Banners/Google Banner"), nullptr)
        << "no banner stays up after the hide";

    // Hidden before its load completed: it does not show itself later.
    banner.LoadAd(BannerSize::Banner, BannerPosition::Top_Center);
    banner.HideAd();
    settle();
    EXPECT_EQ(h.world().find("Ad Banners/Google Banner"), nullptr);
    // Three loads so far but two loaded lines: the banner hidden while loading does not log itself
    // as shown.
    EXPECT_EQ(h.log().count(items::admob_banner_loaded), 2u);

    gads::network().force_next_load_failure(Kind::Banner, gads::kErrorNoFill);
    banner.LoadAd(BannerSize::Banner, BannerPosition::Top_Center);
    h.tick_real_seconds(2);
    EXPECT_TRUE(h.log().has(items::admob_banner_load_failed,
                            "Admob Banner failed to load with error: No fill (code 3)"));
    // The four are the top right banner, the smart banner, the one hidden while loading, and the
    // failed one. Two seconds after the failure there is no fifth.
    EXPECT_EQ(calls("load", Kind::Banner).size(), 4u) << "no retry";
}

// The mappings depend on neither ad unit nor consent, so the adapter is used without Initialize.
TEST_F(Google, BannerSizeAndPositionMapping) {
    AdmobBanner banner;
    const std::pair<BannerPosition, gads::AdPosition> positions[] = {
        {BannerPosition::Top_Center, gads::AdPosition::Top},
        {BannerPosition::Top_Right, gads::AdPosition::TopRight},
        {BannerPosition::Top_Left, gads::AdPosition::TopLeft},
        {BannerPosition::Bottom_Center, gads::AdPosition::Bottom},
        {BannerPosition::Bottom_Right, gads::AdPosition::BottomRight},
        {BannerPosition::Bottom_Left, gads::AdPosition::BottomLeft},
    };
    for (const auto& [library, sdk] : positions)
        EXPECT_EQ(banner.GetAdPosition(library), sdk) << static_cast<int>(library);
    // The table compares enumerators only and would not notice a renumbering; this pins the SDK's
    // number for the top right position.
    EXPECT_EQ(static_cast<int>(banner.GetAdPosition(BannerPosition::Top_Right)), 3);
    EXPECT_EQ(banner.GetAdSize(BannerSize::Banner), gads::kBanner);
    EXPECT_EQ(banner.GetAdSize(BannerSize::SmartBanner), gads::kSmartBanner);
}

namespace {
// The panel starts inactive, so a test can tell that the ad activated it. The texts start as a
// dash, so a widget left unfilled is noticed.
constexpr const char* kNativeScene = R"({"name": "s", "objects": [
  {"name": "NativePanel", "active": false, "children": [
    {"name": "Icon", "components": [{"type": "Image", "fields": {}}]},
    {"name": "Choices", "components": [{"type": "Image", "fields": {}}]},
    {"name": "Headline", "components": [{"type": "Text", "fields": {"text": "-"}}]},
    {"name": "Cta", "components": [{"type": "Text", "fields": {"text": "-"}}]}]}]})";
}  // namespace

// The adapter copies the ad's pictures and texts into the caller's widgets, registers their
// objects with the ad, and only then is the panel seen active.
TEST_F(Google, NativeAdFillsTheGivenWidgetsAndShowsTheirObject) {
    h.load_scene(kNativeScene);
    auto& panel = h.object("/NativePanel");
    auto& icon = h.component<engine::ui::Image>("/NativePanel/Icon");
    auto& choices = h.component<engine::ui::Image>("/NativePanel/Choices");
    auto& headline = h.component<engine::ui::Text>("/NativePanel/Headline");
    auto& cta = h.component<engine::ui::Text>("/NativePanel/Cta");
    AdmobNativeAd native;
    native.Initialize("live-native", "", Consent::Default);
    native.LoadAd(&panel, &icon, &choices, &headline, &cta);
    EXPECT_TRUE(h.log().has(items::admob_native_loading, "Loading Admob Native Ad"));
    // Requesting the ad leaves the panel hidden, so empty widgets are not shown during the load.
    EXPECT_FALSE(panel.active_self());
    settle();

    ASSERT_NE(native.ad(), nullptr);
    const gads::NativeAd& ad = *native.ad();
    EXPECT_EQ(icon.picture, ad.icon_texture());
    EXPECT_EQ(choices.picture, ad.ad_choices_logo_texture());
    EXPECT_EQ(headline.text, ad.headline_text());
    EXPECT_EQ(cta.text, ad.call_to_action_text());
    ASSERT_EQ(ad.views().size(), 4u);
    // Compared by index below, so the order of registration matters: icon, ad choices, headline,
    // call to action.
    const std::pair<const char*, engine::Object*> views[] = {{"icon", &icon.object()},
                                                             {"ad_choices", &choices.object()},
                                                             {"headline", &headline.object()},
                                                             {"call_to_action", &cta.object()}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ad.views()[i].role, views[i].first);
        EXPECT_EQ(ad.views()[i].object.get(), views[i].second);
    }
    EXPECT_TRUE(panel.active_self());
    EXPECT_TRUE(h.log().has(items::admob_native_loaded, "Admob Native Ad Loaded"));
    EXPECT_TRUE(h.log().has(items::admob_native_showing, "Showing Admob Native Ad"));
    // The impression is reported a frame after the panel was activated.
    h.tick();
    EXPECT_TRUE(h.log().has(items::admob_native_impression, "Admob Native Ad Impression"));

    native.HideAd();
    EXPECT_FALSE(panel.active_self());
    EXPECT_TRUE(h.log().has(items::admob_native_hidden, "Hiding Admob Native Ad"));

    // An ad that arrives after the hide does not bring the panel back.
    native.LoadAd(&panel, &icon, &choices, &headline, &cta);
    native.HideAd();
    settle();
    EXPECT_FALSE(panel.active_self());
    // The late ad is dropped before it is logged as loaded, so only the first ad counts.
    EXPECT_EQ(h.log().count(items::admob_native_loaded), 1u);

    gads::network().force_next_load_failure(Kind::Native, gads::kErrorNoFill);
    native.LoadAd(&panel, &icon, &choices, &headline, &cta);
    settle();
    EXPECT_FALSE(panel.active_self());
    EXPECT_TRUE(h.log().has(items::admob_native_load_failed, "Admob Native Ad Failed to Load"));
}

// LoadAd receives pointers to widgets, and the scene owning them may be replaced before the answer
// comes. The answer must then touch none of them.
TEST_F(Google, NativeAdForWidgetsOfASceneThatIsGoneIsDroppedSafely) {
    h.load_scene(kNativeScene);
    AdmobNativeAd native;
    native.Initialize("live-native", "", Consent::Default);
    native.LoadAd(&h.object("/NativePanel"), &h.component<engine::ui::Image>("/NativePanel/Icon"),
                  &h.component<engine::ui::Image>("/NativePanel/Choices"),
                  &h.component<engine::ui::Text>("/NativePanel/Headline"),
                  &h.component<engine::ui::Text>("/NativePanel/Cta"));
    // Comes before settle(), so the request is still open when its widgets disappear.
    h.load_scene(R"({"name": "other", "objects": []})");
    settle();
    EXPECT_FALSE(h.log().has(items::admob_native_showing));
}

// This component needs no adapter calls: it requests its banner when enabled and destroys it when
// disabled, reading unit and mode from the configuration.
TEST_F(Google, RectangularBannerRequestsItsOwnBannerWhileEnabled) {
    // Needed before the scene is loaded, so that the component can be created from its type name.
    register_adapter_components();
    config().consent = Consent::Revoked;  // not consulted
    config().hideAds = true;              // nor this
    h.load_scene(R"({"name": "s", "objects": [{"name": "Rect", "components": [
        {"type": "Rectangularbanner", "fields": {"bannerposition": 3, "bannerstyle": "mediumbanner"}}]}]})");
    auto& rect = h.component<Rectangularbanner>("/Rect");
    const auto created = calls("create_banner", Kind::Banner);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].target, "live-banner");
    EXPECT_EQ(created[0].args.at("width"), "300");
    EXPECT_EQ(created[0].args.at("height"), "250");
    EXPECT_EQ(created[0].args.at("position"), "3");
    // With consent revoked, AdmobBanner would send npa=1 here; this component sends no arguments.
    EXPECT_TRUE(last_load(Kind::Banner)->args.empty()) << "always a plain request";
    settle();
    ASSERT_NE(rect.view(), nullptr);
    EXPECT_NE(rect.view()->strip(), nullptr);
    EXPECT_TRUE(h.log().has(items::rectangular_banner_shown, "Rectangular banner load and show"));

    h.object("/Rect").set_active(false);
    EXPECT_EQ(rect.view(), nullptr);
    EXPECT_EQ(calls("destroy", Kind::Banner).size(), 1u);
    h.tick();
    EXPECT_EQ(h.world().find("Ad Banners/Google Banner"), nullptr);

    // Mode and size are changed while the component is disabled; they are picked up by the request
    // of the next enable.
    config().TestMode = true;
    rect.bannerstyle = Rectangularbanner::adsize::smartbanner;
    h.object("/Rect").set_active(true);
    EXPECT_EQ(calls("create_banner", Kind::Banner).size(), 2u) << "a new request on each enable";
    EXPECT_EQ(rect.unit(), gads::kTestBannerId);
    EXPECT_EQ(rect.size(), gads::kSmartBanner);

    // Without an instance the configuration could still come from the assets, so the asset root is
    // moved to the harness's data directory as well.
    AdSequence::set_instance(nullptr);
    const auto shipped = engine::assets().root();
    engine::assets().set_root(h.data_dir());
    // The banner is requested on enabling only, so the object is switched off and on to make it
    // look for a configuration again.
    h.object("/Rect").set_active(false);
    h.object("/Rect").set_active(true);
    EXPECT_EQ(rect.view(), nullptr) << "no configuration, no banner";
    // The asset store is shared beyond this test, so its root is put back.
    engine::assets().set_root(shipped);
}
