// The network catalogue: the networks of each ad kind numbered by catalogue key, the names
// their adapters are found under, the id records and the id lookup. Depends on the engine's enum
// names only; the ids are read from the loaded configuration.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/enum_names.h"

namespace Korvale {

// The four ad kinds, numbered as the registry's kind codes.
enum class AdKind { Interstitial = 0, Rewarded = 1, Banner = 2, Native = 3 };

struct CatalogueEntry {
    int key;
    AdKind kind;
    std::string_view nameSpace;
    std::string_view className;
    // "{namespace}.{class}", the name the adapter is registered under.
    std::string qualified_name() const {
        return std::string(nameSpace) + "." + std::string(className);
    }
};

class KorvaleAdsData {
public:
    // The values are catalogue keys, unique across the four enums; tens digit = kind.
    enum class InterstitialAdType { Admob = 0, Nimbo = 1, AudienceNetwork = 2, KorvaleAds = 3 };
    enum class RewardedAdType { Admob = 10, Nimbo = 11, AudienceNetwork = 12 };
    enum class BannerAdType { Admob = 20, Nimbo = 21, AudienceNetwork = 22 };
    enum class NativeAdType { Admob = 30 };

    static constexpr std::string_view _namespace = "Korvale";
    static constexpr std::string_view _namespaceAdapters = "Adpater";
    static constexpr std::string_view _namespaceAdaptersAdmob = "Admob";
    static constexpr std::string_view _namespaceAdaptersAudienceNetwork = "AudienceNetwork";
    static constexpr std::string_view _namespaceAdaptersNimboAds = "NimboAds";
    static constexpr std::string_view _namespaceAdaptersKorvaleAds = "KorvaleAds";
    static constexpr std::string_view _admobInterstitialClassName = "AdmobInterstitial";
    static constexpr std::string_view _audienceNetworkInterstitialClassName =
        "AudienceNetworkInterstitial";
    static constexpr std::string_view _nimboInterstitialClassName = "NimboInterstitial";
    static constexpr std::string_view _korvaleAdsInterstitialClassName = "KorvaleInterstitial";
    static constexpr std::string_view _admobRewardedClassName = "AdmobRewarded";
    static constexpr std::string_view _audienceNetworkRewardedClassName = "AudienceNetworkRewarded";
    static constexpr std::string_view _nimboAdsRewardedClassName = "NimboRewarded";
    static constexpr std::string_view _admobBannerClassName = "AdmobBanner";
    static constexpr std::string_view _nimboBannerClassName = "NimboBanner";
    static constexpr std::string_view _audienceNetworkBannerClassName = "AudienceNetworkBanner";
    static constexpr std::string_view _admobNativeAdClassName = "AdmobNativeAd";

    // Namespaces of the adapters ("Korvale.Adpater.<network>").
    static constexpr std::string_view admobNamespace = "Korvale.Adpater.Admob";
    static constexpr std::string_view nimboNamespace = "Korvale.Adpater.NimboAds";
    static constexpr std::string_view audienceNetworkNamespace = "Korvale.Adpater.AudienceNetwork";
    static constexpr std::string_view korvaleAdsNamespace = "Korvale.Adpater.KorvaleAds";

    // Every catalogue entry, in the order the registry is filled.
    static const std::array<CatalogueEntry, 11>& catalogue();
    // The entry of a key; nullptr outside the catalogue.
    static const CatalogueEntry* entry(int key);

    // The unit or placement id an adapter of the key is initialized with ("" for the Nimbo keys,
    // which read their placements themselves, and when no configuration is loaded).
    static std::string getId(int key);
    // The Nimbo app id for the Nimbo keys, "" for every other key.
    static std::string getAppId(int key);
    template <class E>
    requires std::is_enum_v<E>
    static std::string getId(E adType) { return getId(static_cast<int>(adType)); }
    template <class E>
    requires std::is_enum_v<E>
    static std::string getAppId(E adType) { return getAppId(static_cast<int>(adType)); }

    // Fills the adapter registry from the catalogue once per process, then calls OnComplete;
    // a later call changes nothing and does not call it (see network_initialization.h).
    static void InitializeAdNetworks(const std::function<void()>& OnComplete = {});

    struct AdmobIDs {
        std::string AppID = "ca-app-pub-3940256099942544~3347511713";
        std::string Interstitial = "ca-app-pub-3940256099942544/1033173712";
        std::string Banner = "ca-app-pub-3940256099942544/6300978111";
        std::string RewardedVideo = "ca-app-pub-3940256099942544/5224354917";
        std::string Native = "ca-app-pub-3940256099942544/2247696110";
        std::string RewardedVideoIntersitial = "ca-app-pub-3940256099942544/5354046379";

        template <class V>
        void describe(V& v) {
            v.field("AppID", AppID);
            v.field("Interstitial", Interstitial);
            v.field("Banner", Banner);
            v.field("RewardedVideo", RewardedVideo);
            v.field("Native", Native);
            v.field("RewardedVideoIntersitial", RewardedVideoIntersitial);
        }
    };

    // The makers' own account's placements (16 digits, underscore, 16 digits).
    struct AudienceNetworkIDs {
        std::string Interstitial = "4817203958142037_6029318475601928";
        std::string Banner = "4817203958142037_6029318475601929";
        std::string RewardedVideo = "4817203958142037_6029318475601930";

        template <class V>
        void describe(V& v) {
            v.field("Interstitial", Interstitial);
            v.field("Banner", Banner);
            v.field("RewardedVideo", RewardedVideo);
        }
    };

    struct NimboAdsIDs {
        std::string AppId = "4829173";
        std::string InterstitialPlacementID = "Interstitial_Android";
        std::string BannerPlacementID = "Banner_Android";
        std::string RewardedPlacementID = "Rewarded_Android";

        template <class V>
        void describe(V& v) {
            v.field("AppId", AppId);
            v.field("InterstitialPlacementID", InterstitialPlacementID);
            v.field("BannerPlacementID", BannerPlacementID);
            v.field("RewardedPlacementID", RewardedPlacementID);
        }
    };

    // Owned by the configuration, so each id record is held by value.
    struct AdIds {
        AdmobIDs admobIds;
        AudienceNetworkIDs audienceNetworkIds;
        NimboAdsIDs nimboAdsIds;

        template <class V>
        void describe(V& v) {
            v.field("admobIds", admobIds);
            v.field("audienceNetworkIds", audienceNetworkIds);
            v.field("nimboAdsIds", nimboAdsIds);
        }
    };

    // The id lookup over a given id record (getId and getAppId use the loaded configuration's).
    static std::string id_of(const AdIds& ids, int key);
    static std::string app_id_of(const AdIds& ids, int key);
};

// Names of the catalogue enums as written in content, each with its key. They are not numbered
// from 0, so they are read by the catalogue's own field reader (catalogue_field_kind.h).
struct CatalogueName {
    std::string_view name;
    int key;
};
inline constexpr std::array<CatalogueName, 4> catalogue_names(KorvaleAdsData::InterstitialAdType) {
    return {{{"Admob", 0}, {"Nimbo", 1}, {"AudienceNetwork", 2}, {"KorvaleAds", 3}}};
}
inline constexpr std::array<CatalogueName, 3> catalogue_names(KorvaleAdsData::RewardedAdType) {
    return {{{"Admob", 10}, {"Nimbo", 11}, {"AudienceNetwork", 12}}};
}
inline constexpr std::array<CatalogueName, 3> catalogue_names(KorvaleAdsData::BannerAdType) {
    return {{{"Admob", 20}, {"Nimbo", 21}, {"AudienceNetwork", 22}}};
}
inline constexpr std::array<CatalogueName, 1> catalogue_names(KorvaleAdsData::NativeAdType) {
    return {{{"Admob", 30}}};
}

// The member's name ("Admob"), "" for a value outside the enum.
template <class E>
std::string_view catalogue_name(E value) {
    for (const auto& n : catalogue_names(value))
        if (n.key == static_cast<int>(value)) return n.name;
    return {};
}

// The member's name of any catalogue key ("Nimbo" for 11), "" outside the catalogue.
inline std::string_view catalogue_member_name(int key) {
    for (const auto& n : catalogue_names(KorvaleAdsData::InterstitialAdType{}))
        if (n.key == key) return n.name;
    for (const auto& n : catalogue_names(KorvaleAdsData::RewardedAdType{}))
        if (n.key == key) return n.name;
    for (const auto& n : catalogue_names(KorvaleAdsData::BannerAdType{}))
        if (n.key == key) return n.name;
    for (const auto& n : catalogue_names(KorvaleAdsData::NativeAdType{}))
        if (n.key == key) return n.name;
    return {};
}

}  // namespace Korvale
