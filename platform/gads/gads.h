// The Google ad network SDK stand-in: initialization with a completion, interstitial, rewarded,
// rewarded-interstitial, banner and native ads, and ad requests with extras. Every event is
// delivered at the start of a later frame; answers come from the simulated network "gads"
// (platform/adsim), which tests drive and read back through network().
// Depends on platform/adsim and the engine.
#pragma once

#include <functional>

#include "platform/adsim/network.h"
#include "platform/gads/ad_error.h"
#include "platform/gads/ad_request.h"
#include "platform/gads/banner_view.h"
#include "platform/gads/interstitial_ad.h"
#include "platform/gads/native_ad.h"
#include "platform/gads/rewarded_ad.h"
#include "platform/gads/rewarded_interstitial_ad.h"

namespace gads {

inline constexpr const char* kNetworkName = "gads";

// Published sample unit ids, served in test mode.
inline constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
inline constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kTestNativeId = "ca-app-pub-3940256099942544/2247696110";
inline constexpr const char* kTestRewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";

struct InitializationStatus {
    bool ready = true;
};

// Starts the SDK; `on_complete` runs at a frame start once it is up (at once on the next frame
// when it already is). Loads may be requested before it completes.
void initialize(std::function<void(const InitializationStatus&)> on_complete);
bool is_initialized();

// The simulated network behind the SDK: states, counts, recorded calls, forced outcomes.
adsim::Network& network();

}  // namespace gads
