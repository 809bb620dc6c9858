// The enums and plain records the ad configuration is made of: consent, banner placement, log
// level and the per-index plan of networks for each ad kind. Depends on the catalogue enums and
// the engine's enum names and asset references.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "admediation/config/korvale_ads_data.h"
#include "engine/enum_names.h"
#include "engine/template.h"

namespace Korvale::NetworkType {

// A label stored with each record; the core picks records by index and does not consult it.
enum class SceneName {
    MainMenu,
    LevelSelection,
    PlayerSelection,
    Gameplay,
    Store,
    Paused,
    LevelComplete,
    LevelFail,
    MidScene1,
    MidScene2,
    MidScene3
};
// Names are matched to members by position, so a new member needs its name at the same place in
// this list.
QD_ENUM_NAMES(SceneName, "MainMenu", "LevelSelection", "PlayerSelection", "Gameplay", "Store",
              "Paused", "LevelComplete", "LevelFail", "MidScene1", "MidScene2", "MidScene3")

enum class Consent { Granted, Revoked, Default };
// Granted is value 0, so a value-initialized Consent would mean that consent was given; AdSequence
// starts its field at Default by name instead.
QD_ENUM_NAMES(Consent, "Granted", "Revoked", "Default")

enum class BannerPosition {
    Top_Center,
    Top_Right,
    Top_Left,
    Bottom_Center,
    Bottom_Right,
    Bottom_Left
};
QD_ENUM_NAMES(BannerPosition, "Top_Center", "Top_Right", "Top_Left", "Bottom_Center",
              "Bottom_Right", "Bottom_Left")

enum class BannerSize { Banner, SmartBanner };
QD_ENUM_NAMES(BannerSize, "Banner", "SmartBanner")

enum class Platforms { Google, Apple };
QD_ENUM_NAMES(Platforms, "Google", "Apple")

enum class LogLevel { None, Full };
QD_ENUM_NAMES(LogLevel, "None", "Full")

enum class InitializiationType { Auto, OnDemad };
// Auto makes the core initialize itself in on_create; otherwise the game has to call Initialize.
// The spelling "OnDemad" is the name content uses.
QD_ENUM_NAMES(InitializiationType, "Auto", "OnDemad")

struct Interstitial {
    // Tried in order when an ad is shown: the first loaded network wins, and failOver is tried
    // last.
    std::vector<KorvaleAdsData::InterstitialAdType> sequence;
    // The braces give value 0, which is Admob's key in this enum.
    KorvaleAdsData::InterstitialAdType failOver{};

    // Gives the visitor each field by name and as a non-const reference, so it can fill the record
    // as well as read it.
    template <class V>
    void describe(V& v) {
        v.field("sequence", sequence);
        v.field("failOver", failOver);
    }
};

struct Rewarded {
    std::vector<KorvaleAdsData::RewardedAdType> sequence;
    // Named rather than left to braces: rewarded keys start at 10, so a zero value would match no
    // network.
    KorvaleAdsData::RewardedAdType failOver = KorvaleAdsData::RewardedAdType::Admob;

    template <class V>
    void describe(V& v) {
        v.field("sequence", sequence);
        v.field("failOver", failOver);
    }
};

struct Banner {
    bool Enable = false;
    // The member has the same name as its type, so the type is written with its namespace.
    NetworkType::BannerSize BannerSize = NetworkType::BannerSize::Banner;
    BannerPosition bannerPosition = BannerPosition::Top_Center;
    // ShowBanner uses the front entry only; failOver serves when the list is empty.
    std::vector<KorvaleAdsData::BannerAdType> sequence;
    KorvaleAdsData::BannerAdType failOver = KorvaleAdsData::BannerAdType::Admob;

    template <class V>
    void describe(V& v) {
        v.field("Enable", Enable);
        v.field("BannerSize", BannerSize);
        v.field("bannerPosition", bannerPosition);
        v.field("sequence", sequence);
        v.field("failOver", failOver);
    }
};

struct NativeAd {
    bool _enable = false;
    // A single network instead of a list, with no fail-over beside it.
    KorvaleAdsData::NativeAdType sequence = KorvaleAdsData::NativeAdType::Admob;

    template <class V>
    void describe(V& v) {
        v.field("_enable", _enable);
        v.field("sequence", sequence);
    }
};

struct IconAd {
    bool _enable = false;
    glm::vec2 _size{0.0f, 0.0f};

    template <class V>
    void describe(V& v) {
        v.field("_enable", _enable);
        v.field("_size", _size);
    }
};

// One index of the plan. A caller's id selects a record by its position in AdSequence::sequence,
// so reordering the records changes which ads an id shows.
struct SceneSequence {
    SceneName sceneName = SceneName::MainMenu;
    NetworkType::Interstitial interstitial;
    NetworkType::Rewarded rewarded;
    NetworkType::Banner banner;
    NetworkType::NativeAd nativeAd;
    NetworkType::IconAd iconAd;

    template <class V>
    void describe(V& v) {
        v.field("sceneName", sceneName);
        v.field("interstitial", interstitial);
        v.field("rewarded", rewarded);
        v.field("banner", banner);
        v.field("nativeAd", nativeAd);
        v.field("iconAd", iconAd);
    }
};

// The library's own interstitial; no adapter serves it, so nothing reads it at run time.
struct Korvale {
    engine::Asset<engine::Template> Interstitial;
    bool isLoaded = false;
};

}  // namespace Korvale::NetworkType
