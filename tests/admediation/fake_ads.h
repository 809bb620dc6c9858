// Small stand-in adapters for testing the mediation core without the network adapters: each
// catalogue name gets a fake whose state a test reads and drives. Full-screen fakes show the
// simulated networks' ad panel, so one ad at a time and the reward on a watched ad are real.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "admediation/adapters/contracts/banner_base.h"
#include "admediation/adapters/contracts/interstitial_base.h"
#include "admediation/adapters/contracts/rewarded_base.h"
#include "admediation/adapters/validator.h"
#include "admediation/config/ad_sequence.h"
#include "admediation/core/KorvaleAdsMediation.h"
#include "admediation/facades/ads_starter.h"
#include "admediation/facades/register_korvale.h"
#include "engine/world.h"
#include "platform/adsim/presenter.h"

namespace fake_ads {

using Korvale::KorvaleAdsData;
using Korvale::NetworkType::Consent;

struct FakeState {
    std::string name;
    int inits = 0;
    Consent consent = Consent::Default;
    bool fills = true;  // a load makes it ready
    bool loaded = false;
    int loads = 0, shows = 0, hides = 0;
    adsim::ShowOutcome outcome;  // how a shown rewarded ad ends
};
using States = std::map<std::string, std::shared_ptr<FakeState>>;

class FakeInterstitial : public Korvale::InterstitialBase {
public:
    explicit FakeInterstitial(std::shared_ptr<FakeState> s) : s_(std::move(s)) {}
    void Initialize(const std::string&, const std::string&, Consent consent) override {
        ++s_->inits;
        s_->consent = consent;
    }
    void LoadAd() override {
        ++s_->loads;
        if (s_->fills) s_->loaded = true;
    }
    void ShowAd() override {
        if (!s_->loaded) return;
        adsim::ShowRequest r;
        r.title = s_->name;
        r.duration = 1;
        if (!adsim::presenter().show(std::move(r))) return;
        s_->loaded = false;
        ++s_->shows;
    }
    bool isAdLoaded() override { return s_->loaded; }

private:
    std::shared_ptr<FakeState> s_;
};

class FakeRewarded : public Korvale::RewardedBase {
public:
    explicit FakeRewarded(std::shared_ptr<FakeState> s) : s_(std::move(s)) {}
    void Initialize(const std::string&, const std::string&, Consent consent) override {
        ++s_->inits;
        s_->consent = consent;
    }
    void LoadAd() override {
        ++s_->loads;
        if (!s_->fills) return;
        s_->loaded = true;
        OnAdLoaded.raise();
    }
    void ShowAd() override {
        if (!s_->loaded) return;
        adsim::ShowRequest r;
        r.title = s_->name;
        r.kind = adsim::AdKind::Rewarded;
        r.duration = 1;
        r.outcome = s_->outcome;
        r.on_reward = [] { OnAdCompleted.raise(); };
        r.on_closed = [](bool watched) {
            if (!watched) OnAdSkipped.raise();
        };
        if (!adsim::presenter().show(std::move(r))) return;
        s_->loaded = false;
        ++s_->shows;
    }
    bool isAdLoaded() override { return s_->loaded; }

private:
    std::shared_ptr<FakeState> s_;
};

class FakeBanner : public Korvale::BannerBase {
public:
    explicit FakeBanner(std::shared_ptr<FakeState> s) : s_(std::move(s)) {}
    void Initialize(const std::string&, const std::string&, Consent consent) override {
        ++s_->inits;
        s_->consent = consent;
    }
    void LoadAd(Korvale::NetworkType::BannerSize, Korvale::NetworkType::BannerPosition) override {
        ++s_->loads;
    }
    void HideAd() override { ++s_->hides; }

private:
    std::shared_ptr<FakeState> s_;
};

// Puts fakes under the Google and Nimbo adapter names while it lives.
class FakeNetworks {
public:
    FakeNetworks() {
        add<FakeInterstitial>("Korvale.Adpater.Admob.AdmobInterstitial", "Admob interstitial");
        add<FakeInterstitial>("Korvale.Adpater.NimboAds.NimboInterstitial", "Nimbo interstitial");
        add<FakeRewarded>("Korvale.Adpater.Admob.AdmobRewarded", "Admob rewarded");
        add<FakeRewarded>("Korvale.Adpater.NimboAds.NimboRewarded", "Nimbo rewarded");
        add<FakeBanner>("Korvale.Adpater.Admob.AdmobBanner", "Admob banner");
        add<FakeBanner>("Korvale.Adpater.NimboAds.NimboBanner", "Nimbo banner");
    }
    // By its short name: "Admob interstitial", "Nimbo rewarded"...
    FakeState& operator[](const std::string& name) { return *states_.at(name); }
    const States& all() const { return states_; }

private:
    template <class T>
    void add(const std::string& qualified, const std::string& name) {
        auto s = std::make_shared<FakeState>();
        s->name = name;
        states_[name] = s;
        scoped_.push_back(std::make_unique<Korvale::ScopedAdapter>(
            qualified, [s] { return std::make_shared<T>(s); }));
    }
    States states_;
    std::vector<std::unique_ptr<Korvale::ScopedAdapter>> scoped_;
};

// A configuration of two records (menu, gameplay) naming both networks, on demand, log Full.
inline std::shared_ptr<Korvale::AdSequence> two_index_config() {
    using I = KorvaleAdsData::InterstitialAdType;
    using R = KorvaleAdsData::RewardedAdType;
    using B = KorvaleAdsData::BannerAdType;
    auto c = std::make_shared<Korvale::AdSequence>();
    c->Init = Korvale::NetworkType::InitializiationType::OnDemad;
    c->logType = Korvale::NetworkType::LogLevel::Full;
    for (int i = 0; i < 2; ++i) {
        Korvale::NetworkType::SceneSequence r;
        r.interstitial.sequence = {I::Nimbo, I::Admob};
        r.interstitial.failOver = I::Admob;
        r.rewarded.sequence = {R::Admob};
        r.rewarded.failOver = R::Nimbo;
        r.banner.sequence = {B::Admob};
        r.banner.failOver = B::Nimbo;
        c->sequence.push_back(r);
    }
    return c;
}

// A live core and starter on one persistent object over the fakes, initialized with ads
// loaded: what the game has once the boot scene's starter ran.
class LiveAds {
public:
    LiveAds() {
        Korvale::register_components();
        Korvale::AdSequence::set_instance(two_index_config());
        engine::Object& o = engine::world().create_object("Ads");
        core = &o.add_component<Korvale::KorvaleAdsMediation>();
        o.add_component<ads_starter>().inilization();
    }
    // Interstitials shown by either network.
    int interstitials_shown() {
        return networks["Admob interstitial"].shows + networks["Nimbo interstitial"].shows;
    }
    // Closes a shown ad and loads again, so a further request could show another.
    void close_and_reload() {
        if (adsim::presenter().showing()) adsim::presenter().close();
        core->LoadAds();
    }

    FakeNetworks networks;
    Korvale::KorvaleAdsMediation* core = nullptr;
};

}  // namespace fake_ads
