// The adapter registry: one adapter per catalogue key, created when the registry is filled from
// the catalogue and kept for the process, and the per-key initialization the core runs. Depends
// on the catalogue, the contracts and the library's logger.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "admediation/adapters/contracts/banner_base.h"
#include "admediation/adapters/contracts/interstitial_base.h"
#include "admediation/adapters/contracts/native_base.h"
#include "admediation/adapters/contracts/rewarded_base.h"
#include "admediation/config/korvale_ads_data.h"
#include "admediation/config/network_type.h"

namespace Korvale {

class NetworkInitialization {
public:
    static constexpr int interstitialID = 0;
    static constexpr int rewardedVideoID = 1;
    static constexpr int bannerID = 2;
    static constexpr int nativeID = 3;

    // Catalogue key → adapter; nullptr for a key whose adapter is not in this build. The map
    // is never destroyed by itself: its adapters hold SDK objects that report to the simulated
    // networks as they go, so they go in ReleaseAdapters(), at a process reset and when the app
    // ends, while the networks are there, never in an exit-time destructor.
    static std::map<int, std::shared_ptr<AdNetworkAdapter>>& dictionaryNetworks;

    // The adapter under the key of networkName as contract T1; nullptr when the key is absent,
    // its entry is empty or of another contract.
    template <class T, class T1>
    static T1* GetAdNetwork(T networkName) {
        auto it = dictionaryNetworks.find(static_cast<int>(networkName));
        return it == dictionaryNetworks.end() ? nullptr : dynamic_cast<T1*>(it->second.get());
    }

    // Initializes the adapter of adType's key unless the caller's list holds the key already;
    // true when it did so now. An adapter is initialized once per process even when another
    // list asks again: the key is then added to that list, and the answer is false.
    template <class T>
    static bool InitializeAd(T adType, std::vector<int>& initializedAds, int uIdentifier,
                             NetworkType::Consent consent) {
        const int key = static_cast<int>(adType);
        if (uIdentifier < interstitialID || uIdentifier > nativeID) return false;
        if (std::find(initializedAds.begin(), initializedAds.end(), key) != initializedAds.end())
            return false;
        AdNetworkAdapter* adapter = adapter_of_kind(key, uIdentifier);
        if (!adapter) return false;
        if (!initializedKeys.insert(key).second) {
            initializedAds.push_back(key);
            return false;
        }
        initialize(*adapter, uIdentifier, KorvaleAdsData::getId(key), KorvaleAdsData::getAppId(key),
                   consent);
        log_initialized(std::string(catalogue_member_name(key)), uIdentifier);
        initializedAds.push_back(key);
        return true;
    }

    // Keys whose adapter has been initialized in this process.
    static std::set<int>& initializedKeys;

    // Destroys every adapter (and with them their SDK objects) and forgets the initializations.
    static void ReleaseAdapters();

private:
    static AdNetworkAdapter* adapter_of_kind(int key, int uIdentifier);
    static void initialize(AdNetworkAdapter& adapter, int uIdentifier, const std::string& id,
                           const std::string& appId, NetworkType::Consent consent);
    static void log_initialized(const std::string& memberName, int uIdentifier);
};

}  // namespace Korvale
