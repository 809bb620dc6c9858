/*
 * Runs the game's ads from one live core: it initializes the adapters the configuration names,
 * loads and shows them by record index, and drives a rewarded interstitial of its own outside the
 * adapter registry. on_create claims Instance and, in Auto mode, calls Initialize, which leads to
 * InitializeAds; that fills the key lists, hooks up the rewarded relays and sets isInitialized.
 * Methods that take an index go through guard, so they do nothing before that point. Each scene
 * load leads to LoadAds. The rewarded interstitial cycles through load, show and dismissal, with
 * is_check_reward_giving choosing between reward and skip.
 */
#include "admediation/core/KorvaleAdsMediation.h"

#include "admediation/adapters/network_initialization.h"
#include "admediation/core/core_log_items.h"
#include "admediation/core/logs.h"
#include "engine/application.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/world.h"
#include "platform/adsim/dispatcher.h"
#include "platform/adsim/presenter.h"

namespace Korvale {

namespace {
constexpr const char* kNotInitialized = "Korvale is not Initialize. Call Initialize Method first";
// The same unit as the default of AdmobIDs::RewardedVideoIntersitial, so TestMode makes a
// difference only where the configuration sets its own.
constexpr const char* kSampleRewardedInterstitial = "ca-app-pub-3940256099942544/5354046379";

// Reported once per process, so a game without a usable asset says why and then stays quiet.
bool no_configuration_reported = false;
const engine::ProcessReset reset_reported{[] { no_configuration_reported = false; }};

// Kind is a catalogue enum for keys taken from a plan and int for keys taken from the initialized
// lists. The result can be null, so callers test it before use.
template <class Kind, class Contract>
Contract* adapter(Kind key) {
    return NetworkInitialization::GetAdNetwork<Kind, Contract>(key);
}

// Walks the plan, then the fail-over network, and shows the first loaded adapter.
template <class Contract, class Part>
void show_first_loaded(const Part& part) {
    // With the plan Nimbo, Admob and only Admob loaded, Nimbo is passed over and Admob is shown.
    // The return then keeps the fail-over from showing a second ad.
    for (const auto key : part.sequence)
        if (Contract* a = adapter<decltype(key), Contract>(key); a && a->isAdLoaded()) {
            a->ShowAd();
            return;
        }
    // Reached only when nothing in the plan was loaded. If the fail-over is not loaded either, the
    // call ends without an ad and without a log line.
    if (Contract* a = adapter<decltype(part.failOver), Contract>(part.failOver);
        a && a->isAdLoaded())
        a->ShowAd();
}
}  // namespace

void KorvaleAdsMediation::on_create() {
    if (Instance && Instance.get() != this) {
        engine::log().write(log_items::korvale_second_core,
                            "A mediation core is live already; this one removes itself");
        // Returning before owns_instance_ is set matters: on_destroy of this surplus core then
        // leaves Instance and the live core's relays alone.
        world().destroy(object());
        return;
    }
    Instance = this;
    owns_instance_ = true;
    // The key lists, the relays and the scene subscription belong to this object, so it has to
    // outlive the scene it was created in.
    world().keep_across_scenes(object());
    AdSequence* c = config();
    if (!c) {
        if (!no_configuration_reported)
            engine::log().write(
                log_items::korvale_no_configuration,
                "Ads are off: no usable \"Ad Sequence\"; the game runs without ads");
        no_configuration_reported = true;
        return;
    }
    // Consent is written before Initialize because InitializeAds hands c->consent to each adapter
    // it initializes.
    if (c->Init == NetworkType::InitializiationType::Auto) {
        DefaultConsent();
        Initialize();
    }
}

// Undoes what on_create and Initialize set up, for the core that claimed Instance. Relays go
// first, so the static RewardedBase events no longer call into this core.
void KorvaleAdsMediation::on_destroy() {
    if (!owns_instance_) return;
    remove_relays();
    // The stored world pointer is used only if it is still the current world; a world that has
    // been replaced may no longer exist.
    if (scene_subscription_ && subscribed_world_ == engine::World::current())
        subscribed_world_->scenes().scene_loaded().disconnect(scene_subscription_);
    scene_subscription_ = 0;
    if (rewardedInterstitialAd) rewardedInterstitialAd->destroy();
    rewardedInterstitialAd.reset();
    if (Instance.get() == this) Instance = nullptr;
}

// Zero marks a relay that is not hooked up, so this can be called repeatedly: InitializeAds calls
// it before adding relays and on_destroy calls it at the end.
void KorvaleAdsMediation::remove_relays() {
    if (relay_loaded_) RewardedBase::OnAdLoaded.remove(relay_loaded_);
    if (relay_completed_) RewardedBase::OnAdCompleted.remove(relay_completed_);
    if (relay_skipped_) RewardedBase::OnAdSkipped.remove(relay_skipped_);
    relay_loaded_ = relay_completed_ = relay_skipped_ = 0;
}

// Changes the configuration in memory. InitializeAds passes the value on, so consent given before
// Initialize reaches the adapters that way. The log call is made even without a configuration.
void KorvaleAdsMediation::GrantConsent() {
    if (AdSequence* c = config()) c->consent = NetworkType::Consent::Granted;
    Logs::ShowLog(log_items::korvale_consent, "Consent Granted", LogType::Log);
}

void KorvaleAdsMediation::RevokeConsent() {
    if (AdSequence* c = config()) c->consent = NetworkType::Consent::Revoked;
    Logs::ShowLog(log_items::korvale_consent, "Consent Revoked", LogType::Log);
}

void KorvaleAdsMediation::DefaultConsent() {
    if (AdSequence* c = config()) c->consent = NetworkType::Consent::Default;
    Logs::ShowLog(log_items::korvale_consent, "Consent Default", LogType::Log);
}

void KorvaleAdsMediation::Initialize() {
    AdSequence* c = config();
    if (!c) return;  // reported once at creation; no asset, no ads
    // Leaves isInitialized false, so if hideAds is cleared later, Initialize has to be called
    // again before any ad can load or show.
    if (c->hideAds) {
        Logs::ShowLog(log_items::korvale_hide_ads,
                      "Hide Ads are true. So, not initialization Korvale.", LogType::Log);
        return;
    }
    gads::initialize([](const gads::InitializationStatus&) {});
    // From here on the work is done once per core, while gads::initialize above is repeated on
    // each call that gets past the two checks.
    if (isInitialized) return;
    // The registry outlives cores; a core made after it was filled still initializes its own
    // lists and relays.
    if (NetworkInitialization::dictionaryNetworks.count(0) > 0)
        InitializeAds();
    else
        InitKorvale();
    // A non-zero id means already connected, which keeps one scene load from triggering LoadAds
    // twice. The world is remembered so that on_destroy can tell whether it is still the current
    // one.
    if (!scene_subscription_) {
        subscribed_world_ = &world();
        scene_subscription_ = subscribed_world_->scenes().scene_loaded().connect(
            [ref = engine::Ref<KorvaleAdsMediation>(this)](const std::string&, int) {
                if (ref) ref->OnSceneLoaded();
            });
    }
}

void KorvaleAdsMediation::InitKorvale() {
    // The callback runs only in the call that fills the registry. With a registry already filled,
    // InitializeAds would not be reached from here, which is why Initialize calls it directly in
    // that case.
    KorvaleAdsData::InitializeAdNetworks([this] { InitializeAds(); });
    Logs::ShowLog(log_items::korvale_initialized, "Korvale Initialized", LogType::Log);
}

// Needs a configuration, since config() is dereferenced unchecked; Initialize has tested it
// beforehand. The numbers 0 to 3 passed along are the AdKind codes: interstitial, rewarded,
// banner, native.
void KorvaleAdsMediation::InitializeAds() {
    AdSequence& c = *config();
    for (const auto& r : c.sequence) {
        for (auto key : r.interstitial.sequence)
            NetworkInitialization::InitializeAd(key, initializedInterstitialAds, 0, c.consent);
        // The fail-over is initialized like the listed networks, because show_first_loaded can
        // fall back on it at any time.
        NetworkInitialization::InitializeAd(r.interstitial.failOver, initializedInterstitialAds, 0,
                                            c.consent);
        for (auto key : r.rewarded.sequence)
            NetworkInitialization::InitializeAd(key, initializedRewardedAds, 1, c.consent);
        NetworkInitialization::InitializeAd(r.rewarded.failOver, initializedRewardedAds, 1,
                                            c.consent);
        for (auto key : r.banner.sequence)
            NetworkInitialization::InitializeAd(key, initializedBannerAds, 2, c.consent);
        NetworkInitialization::InitializeAd(r.banner.failOver, initializedBannerAds, 2, c.consent);
        // Follows the same flag as ShowNativeAd, so a native network named only by disabled
        // records is neither initialized nor shown.
        if (r.nativeAd._enable)
            NetworkInitialization::InitializeAd(r.nativeAd.sequence, initializedNativeAds, 3,
                                                c.consent);
    }
    Logs::ShowLog(log_items::korvale_initialized, "InitializeAds Initialized", LogType::Log);

    // Relays hold the core weakly: a callback arriving after the core went does nothing.
    remove_relays();
    const engine::Ref<KorvaleAdsMediation> self(this);
    relay_loaded_ = RewardedBase::OnAdLoaded.add([self] {
        if (self) self->OnRewardedAdLoaded.raise();
    });
    relay_completed_ = RewardedBase::OnAdCompleted.set([self] {
        if (self) self->OnRewardedAdCompleted.raise();
    });
    relay_skipped_ = RewardedBase::OnAdSkipped.set([self] {
        if (self) self->OnAdSkipped.raise();
    });
    // Opens guard and LoadAds, so it is set only after the adapters and relays are in place.
    isInitialized = true;
    loadrewardedintersitial();
}

void KorvaleAdsMediation::OnSceneLoaded() {
    LoadAds();
}

// Banner and native adapters are left out: ShowBanner and ShowNativeAd load theirs at the moment
// of showing, since they need a size and position or the target widgets.
void KorvaleAdsMediation::LoadAds() {
    AdSequence* c = config();
    if (!c || c->hideAds) return;
    if (!isInitialized) {
        engine::log().write(log_items::korvale_not_initialized, kNotInitialized);
        return;
    }
    for (int key : initializedInterstitialAds)
        if (auto* a = adapter<int, InterstitialBase>(key)) a->LoadAd();
    for (int key : initializedRewardedAds)
        if (auto* a = adapter<int, RewardedBase>(key)) a->LoadAd();
}

// Gate for the calls that take a record index. Hidden ads or no configuration fail silently; a
// missing Initialize or a bad index is logged. After true, config() and sequence[id] can be used
// without further tests.
bool KorvaleAdsMediation::guard(int id) {
    AdSequence* c = config();
    if (!c || c->hideAds) return false;
    if (!isInitialized) {
        engine::log().write(log_items::korvale_not_initialized, kNotInitialized);
        return false;
    }
    // The size is cast to int before 1 is subtracted. With no records the limit is -1, so id 0 is
    // refused; an unsigned 0 - 1 would wrap to a huge value. With three records, ids 0 to 2 pass.
    if (id < 0 || id > static_cast<int>(c->sequence.size()) - 1) {
        Logs::ShowLog(log_items::korvale_scene_out_of_range, "Scene Id is out of range",
                      LogType::Error);
        return false;
    }
    return true;
}

void KorvaleAdsMediation::ShowInterstitialAd(int id) {
    if (!guard(id)) return;
    // Recorded before the check for a showing ad, so sceneId holds the last valid index asked for,
    // even when the show is refused.
    sceneId = id;
    // One full-screen ad at a time: a second would be refused by the network and use up its ad.
    if (adsim::presenter().showing()) {
        Logs::ShowLog(log_items::korvale_show_refused, "An ad is showing; interstitial not shown",
                      LogType::Warning);
        return;
    }
    show_first_loaded<InterstitialBase>(config()->sequence[id].interstitial);
}

// Returns nothing about the outcome: it arrives later through the relays, which raise
// OnRewardedAdCompleted or OnAdSkipped.
void KorvaleAdsMediation::ShowRewardedAd(int id) {
    if (!guard(id)) return;
    sceneId = id;
    if (adsim::presenter().showing()) {
        Logs::ShowLog(log_items::korvale_show_refused, "An ad is showing; rewarded ad not shown",
                      LogType::Warning);
        return;
    }
    show_first_loaded<RewardedBase>(config()->sequence[id].rewarded);
}

bool KorvaleAdsMediation::isrewardloaded(int id) {
    if (!guard(id)) return false;
    sceneId = id;
    const auto& part = config()->sequence[id].rewarded;
    auto loaded = [](auto key) {
        auto* a = adapter<decltype(key), RewardedBase>(key);
        return a && a->isAdLoaded();
    };
    for (auto key : part.sequence)
        if (loaded(key)) return is_reward_loaded = true;
    if (loaded(part.failOver)) return is_reward_loaded = true;
    return is_reward_loaded;
}

void KorvaleAdsMediation::ShowBanner(int id) {
    if (!guard(id)) return;
    sceneId = id;
    const auto& b = config()->sequence[id].banner;
    // Unlike show_first_loaded, this does not ask whether an ad is loaded, because the load
    // happens below. The fail-over stands in only for an empty list, not for a front network
    // without an adapter.
    if (!b.sequence.empty()) {
        bannerAdNetwork = adapter<KorvaleAdsData::BannerAdType, BannerBase>(b.sequence.front());
    } else {
        bannerAdNetwork = adapter<KorvaleAdsData::BannerAdType, BannerBase>(b.failOver);
        isShowingBanner = true;
    }
    if (bannerAdNetwork) bannerAdNetwork->LoadAd(b.BannerSize, b.bannerPosition);
}

// Takes no index: it works on the adapter the last ShowBanner chose, which is null if none was
// found.
void KorvaleAdsMediation::HideBanner() {
    AdSequence* c = config();
    if (c && !c->hideAds && bannerAdNetwork) bannerAdNetwork->HideAd();
}

void KorvaleAdsMediation::ShowIconAd(engine::Object& _icon, int id) {
    if (!guard(id)) return;
    sceneId = id;
    const AdSequence& c = *config();
    const auto& i = c.sequence[id].iconAd;
    // The object is switched off, not left as it was, so an icon shown earlier for another index
    // does not stay on screen.
    if (!i._enable || c._icon.empty()) {
        _icon.set_active(false);
        return;
    }
    _icon.set_active(true);
    if (auto* image = _icon.get_component<engine::ui::Image>()) image->picture = c._icon;
    if (auto* rect = _icon.get_component<engine::ui::Rect>()) rect->set_size(i._size);
    auto* button = _icon.get_component<engine::ui::Button>();
    if (!button) button = &_icon.add_component<engine::ui::Button>();
    // One link handler per icon, however often it is shown: a tap opens the link once.
    std::erase_if(icon_listeners_, [](const IconListener& l) { return !l.button; });
    for (auto& l : icon_listeners_)
        if (l.button.get() == button) {
            // The old handler is replaced, not kept, because it captured its link by value; the
            // new one carries the present _url.
            button->remove_listener(l.id);
            l.id = button->add_listener([url = c._url] { engine::app().open_url(url); });
            return;
        }
    icon_listeners_.push_back(
        {button, button->add_listener([url = c._url] { engine::app().open_url(url); })});
}

void KorvaleAdsMediation::HideIconAd(engine::Object& _icon) {
    AdSequence* c = config();
    if (c && !c->hideAds) _icon.set_active(false);
}

void KorvaleAdsMediation::ShowNativeAd(int id, engine::Ref<engine::Object> registerObject,
                                       engine::Ref<engine::ui::Image> adIcon,
                                       engine::Ref<engine::ui::Image> adChoices,
                                       engine::Ref<engine::ui::Text> adHeadline,
                                       engine::Ref<engine::ui::Text> adCallToAction) {
    if (!guard(id)) return;
    const auto& n = config()->sequence[id].nativeAd;
    // Checked before any state changes, so a disabled record leaves sceneId and the adapter that
    // HideNativeAd uses as they were.
    if (!n._enable) return;
    sceneId = id;
    nativeAdNetwork = adapter<KorvaleAdsData::NativeAdType, NativeBase>(n.sequence);
    if (nativeAdNetwork)
        nativeAdNetwork->LoadAd(registerObject, adIcon, adChoices, adHeadline, adCallToAction);
}

void KorvaleAdsMediation::HideNativeAd() {
    AdSequence* c = config();
    if (c && !c->hideAds && nativeAdNetwork) nativeAdNetwork->HideAd();
}

void KorvaleAdsMediation::loadrewardedintersitial() {
    AdSequence* c = config();
    // Three cases: test mode takes the sample unit, otherwise the configured unit is used, and
    // without a configuration the id is empty. InitializeAds calls this first; dismissal and a
    // failed presentation call it again for the next ad.
    adUnitId = c && c->TestMode ? std::string(kSampleRewardedInterstitial)
               : c              ? c->adIds.admobIds.RewardedVideoIntersitial
                                : std::string();
    gads::RewardedInterstitialAd::load(
        adUnitId, gads::AdRequest::Builder().build(),
        adsim::bound(*this, [this](std::shared_ptr<gads::RewardedInterstitialAd> ad,
                                   const gads::AdError* error) { adLoadCallback(ad, error); }));
}

void KorvaleAdsMediation::adLoadCallback(std::shared_ptr<gads::RewardedInterstitialAd> ad,
                                         const gads::AdError* error) {
    // A failed load changes nothing: an ad held from before stays held.
    if (error || !ad) return;
    // The ad being replaced is destroyed before its pointer is overwritten. The comparison keeps
    // the same object, delivered twice, from being destroyed while still in use.
    if (rewardedInterstitialAd && rewardedInterstitialAd != ad) rewardedInterstitialAd->destroy();
    rewardedInterstitialAd = ad;
    // The handlers capture this reference instead of the raw pointer and test it first, since the
    // ad can outlive the core.
    const engine::Ref<KorvaleAdsMediation> self(this);
    ad->failed_to_present().connect([self](const gads::AdError& e) {
        if (!self) return;
        // Asks for a fresh ad. This path raises neither a reward nor a skip.
        self->loadrewardedintersitial();
        Logs::ShowLog(log_items::korvale_rewarded_interstitial_error,
                      "Rewarded interstitial ad has failed to present.." + e.message,
                      LogType::Error);
    });
    ad->presented().connect([self] {
        if (self)
            Logs::ShowLog(log_items::korvale_rewarded_interstitial,
                          "Rewarded interstitial ad has presented", LogType::Log);
    });
    ad->dismissed().connect([self] {
        if (self) self->HandleAdDidDismiss();
    });
    ad->paid_event().connect([self](const gads::AdValue&) {
        if (self)
            Logs::ShowLog(log_items::korvale_rewarded_interstitial,
                          "Rewarded interstitial ad has received a paid event", LogType::Log);
    });
}

void KorvaleAdsMediation::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    if (adsim::presenter().showing()) {
        Logs::ShowLog(log_items::korvale_show_refused,
                      "An ad is showing; rewarded interstitial not shown", LogType::Warning);
        return;
    }
    // Cleared before show, so a reward flag left from an earlier ad cannot block this one's
    // reward.
    is_check_reward_giving = false;
    rewardedInterstitialAd->show(
        adsim::bound(*this, [this](const gads::Reward&) { userEarnedRewardCallback(); }));
}

void KorvaleAdsMediation::userEarnedRewardCallback() {
    if (is_check_reward_giving) return;  // one reward per shown ad
    is_check_reward_giving = true;
    engine::log().write(log_items::korvale_giving_reward, "GIVING REWARDED");
    // The same event the rewarded relay raises, so listeners get rewards of both ad types through
    // one place.
    OnRewardedAdCompleted.raise();
}

// The next load starts at once, while the choice between reward and skip waits in the routine.
void KorvaleAdsMediation::HandleAdDidDismiss() {
    loadrewardedintersitial();
    start_routine(waitingforcompleting());
    Logs::ShowLog(log_items::korvale_rewarded_interstitial,
                  "Rewarded interstitial ad has dismissed presentation", LogType::Log);
}

engine::Routine KorvaleAdsMediation::waitingforcompleting() {
    // Leaves time for a reward callback that comes after the dismissal. If it comes 0.1 seconds
    // later, the flag is true at 0.2 and is merely cleared; with no reward by then, OnAdSkipped is
    // raised.
    co_await engine::wait_real_seconds(0.2);
    if (is_check_reward_giving)
        is_check_reward_giving = false;
    else
        OnAdSkipped.raise();
}

}  // namespace Korvale
