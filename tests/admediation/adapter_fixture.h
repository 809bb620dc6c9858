// A harness for the network adapters: both simulated networks answer after 0.1 s and fill,
// shown ads run 1 s, and a configuration that logs everything with recognisable live ids.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "admediation/adapters/contracts/rewarded_base.h"
#include "admediation/config/ad_sequence.h"
#include "engine/testing/harness.h"
#include "platform/adsim/adsim.h"

class AdapterTest : public ::testing::Test {
protected:
    AdapterTest() { configure(); }

    // Sets the profile and the configuration again, as after a relaunch.
    void configure(bool testMode = false) {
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

        auto c = std::make_shared<Korvale::AdSequence>();
        c->logType = Korvale::NetworkType::LogLevel::Full;
        c->adIds.admobIds.Interstitial = "live-interstitial";
        c->adIds.admobIds.RewardedVideo = "live-rewarded";
        c->adIds.admobIds.Banner = "live-banner";
        c->adIds.admobIds.Native = "live-native";
        c->adIds.nimboAdsIds.AppId = "7654321";
        c->TestMode = testMode;
        Korvale::AdSequence::set_instance(c);
    }

    Korvale::AdSequence& config() { return *Korvale::AdSequence::Instance(); }
    // Long enough for a start and a load to answer, short of a shown ad's end.
    void settle() { h.tick_real_seconds(0.3); }
    // Long enough for a shown ad to run out and report its close.
    void watch() { h.tick_real_seconds(1.2); }

    engine::testing::Harness h;
};

// Counts the shared rewarded callbacks while it lives.
struct RewardedCounts {
    RewardedCounts()
        : ids{Korvale::RewardedBase::OnAdLoaded.add([this] { ++loaded; }),
              Korvale::RewardedBase::OnAdCompleted.add([this] { ++completed; }),
              Korvale::RewardedBase::OnAdSkipped.add([this] { ++skipped; })} {}
    ~RewardedCounts() {
        Korvale::RewardedBase::OnAdLoaded.remove(ids[0]);
        Korvale::RewardedBase::OnAdCompleted.remove(ids[1]);
        Korvale::RewardedBase::OnAdSkipped.remove(ids[2]);
    }
    RewardedCounts(const RewardedCounts&) = delete;
    RewardedCounts& operator=(const RewardedCounts&) = delete;
    int loaded = 0, completed = 0, skipped = 0;
    Korvale::CallbackList::Id ids[3];
};
