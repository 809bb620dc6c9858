/*
 * Fills the process-wide adapter registry from the catalogue, looks adapters up by key and
 * contract, and passes them their ids and consent. InitializeAdNetworks has to run first, since
 * InitializeAd finds its adapter in the map filled there. ReleaseAdapters empties the map and the
 * set of initialized keys together, so a later fill starts afresh.
 */
#include "admediation/adapters/network_initialization.h"

#include "admediation/adapters/validator.h"
#include "admediation/admediation_log_items.h"
#include "admediation/core/logs.h"
#include "engine/process_state.h"

namespace Korvale {

std::map<int, std::shared_ptr<AdNetworkAdapter>>& NetworkInitialization::dictionaryNetworks =
    *new std::map<int, std::shared_ptr<AdNetworkAdapter>>;
std::set<int>& NetworkInitialization::initializedKeys = *new std::set<int>;

void NetworkInitialization::ReleaseAdapters() {
    // Moved out first: an adapter going away must not find itself still listed.
    auto adapters = std::move(dictionaryNetworks);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly.
    dictionaryNetworks.clear();
    // A key left here would make InitializeAd skip the new adapter created under it after the next
    // fill.
    initializedKeys.clear();
    adapters.clear();
}

namespace {
const engine::ProcessReset reset_registry{[] { NetworkInitialization::ReleaseAdapters(); }};

std::shared_ptr<AdNetworkAdapter> create(const CatalogueEntry& e) {
    switch (e.kind) {
        case AdKind::Interstitial:
            return Validator::validateScript<InterstitialBase>(e.nameSpace, e.className);
        case AdKind::Rewarded:
            return Validator::validateScript<RewardedBase>(e.nameSpace, e.className);
        case AdKind::Banner:
            return Validator::validateScript<BannerBase>(e.nameSpace, e.className);
        case AdKind::Native:
            return Validator::validateScript<NativeBase>(e.nameSpace, e.className);
    }
    // Reached only by a kind outside the four; the entry then holds nullptr.
    return nullptr;
}
}  // namespace

void KorvaleAdsData::InitializeAdNetworks(const std::function<void()>& OnComplete) {
    auto& registry = NetworkInitialization::dictionaryNetworks;
    // Key 0 marks the registry as filled, even if its adapter is nullptr; a repeated call returns
    // here without running OnComplete.
    if (registry.count(0) > 0) return;
    for (const CatalogueEntry& e : catalogue()) registry[e.key] = create(e);
    Logs::ShowLog(log_items::ad_networks_registered, "InitializeAdNetworks Initialized",
                  LogType::Log);
    // Runs synchronously with the map complete, so the callback can already look adapters up.
    if (OnComplete) OnComplete();
}

// The kind must match the adapter's contract: key 10 holds a rewarded adapter, so with
// rewardedVideoID it is found, with bannerID the cast yields nullptr.
AdNetworkAdapter* NetworkInitialization::adapter_of_kind(int key, int uIdentifier) {
    switch (uIdentifier) {
        case interstitialID:
            return GetAdNetwork<int, InterstitialBase>(key);
        case rewardedVideoID:
            return GetAdNetwork<int, RewardedBase>(key);
        case bannerID:
            return GetAdNetwork<int, BannerBase>(key);
        case nativeID:
            return GetAdNetwork<int, NativeBase>(key);
        default:
            return nullptr;
    }
}

// The reference casts throw std::bad_cast on a wrong contract; InitializeAd avoids that by passing
// the uIdentifier that adapter_of_kind just matched.
void NetworkInitialization::initialize(AdNetworkAdapter& adapter, int uIdentifier,
                                       const std::string& id, const std::string& appId,
                                       NetworkType::Consent consent) {
    switch (uIdentifier) {
        case interstitialID:
            dynamic_cast<InterstitialBase&>(adapter).Initialize(id, appId, consent);
            break;
        case rewardedVideoID:
            dynamic_cast<RewardedBase&>(adapter).Initialize(id, appId, consent);
            break;
        case bannerID:
            dynamic_cast<BannerBase&>(adapter).Initialize(id, appId, consent);
            break;
        case nativeID:
            dynamic_cast<NativeBase&>(adapter).Initialize(id, appId, consent);
            break;
        default:
            break;
    }
}

void NetworkInitialization::log_initialized(const std::string& memberName, int uIdentifier) {
    const char* what = uIdentifier == interstitialID    ? " Interstitial Initialized"
                       : uIdentifier == rewardedVideoID ? " Rewarded Initialized"
                                                        : " Banner Initialized";
    Logs::ShowLog(log_items::ad_network_initialized, memberName + what, LogType::Log);
}

}  // namespace Korvale
