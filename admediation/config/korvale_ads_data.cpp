/*
 * Maps catalogue keys to adapter names and to the ids of the networks behind them. id_of and
 * app_id_of work on whatever id record they are given; getId and getAppId apply them to the loaded
 * configuration and give an empty string when there is none.
 */
#include "admediation/config/korvale_ads_data.h"

#include "admediation/config/ad_sequence.h"

namespace Korvale {

namespace {
using D = KorvaleAdsData;
// Rows are not in key order (12 stands before 11), so entries are found by key, not by position.
// The count is fixed here and in the header: raise both with a new row, since a count above the
// number of rows leaves an entry with key 0 and empty names.
constexpr std::array<CatalogueEntry, 11> kCatalogue{{
    {0, AdKind::Interstitial, D::admobNamespace, D::_admobInterstitialClassName},
    {1, AdKind::Interstitial, D::nimboNamespace, D::_nimboInterstitialClassName},
    {2, AdKind::Interstitial, D::audienceNetworkNamespace,
     D::_audienceNetworkInterstitialClassName},
    {3, AdKind::Interstitial, D::korvaleAdsNamespace, D::_korvaleAdsInterstitialClassName},
    {10, AdKind::Rewarded, D::admobNamespace, D::_admobRewardedClassName},
    {12, AdKind::Rewarded, D::audienceNetworkNamespace, D::_audienceNetworkRewardedClassName},
    {11, AdKind::Rewarded, D::nimboNamespace, D::_nimboAdsRewardedClassName},
    {20, AdKind::Banner, D::admobNamespace, D::_admobBannerClassName},
    {22, AdKind::Banner, D::audienceNetworkNamespace, D::_audienceNetworkBannerClassName},
    {21, AdKind::Banner, D::nimboNamespace, D::_nimboBannerClassName},
    {30, AdKind::Native, D::admobNamespace, D::_admobNativeAdClassName},
}};
}  // namespace

const std::array<CatalogueEntry, 11>& KorvaleAdsData::catalogue() {
    return kCatalogue;
}

const CatalogueEntry* KorvaleAdsData::entry(int key) {
    for (const auto& e : kCatalogue)
        if (e.key == key) return &e;
    return nullptr;
}

// Key 10 gives the Admob rewarded unit; the Nimbo keys, key 3 and unknown keys share the empty
// default. The Admob rewarded interstitial has no key, so the core reads its id straight from the
// record.
std::string KorvaleAdsData::id_of(const AdIds& ids, int key) {
    switch (key) {
        case 0:
            return ids.admobIds.Interstitial;
        case 2:
            return ids.audienceNetworkIds.Interstitial;
        case 10:
            return ids.admobIds.RewardedVideo;
        case 12:
            return ids.audienceNetworkIds.RewardedVideo;
        case 20:
            return ids.admobIds.Banner;
        case 22:
            return ids.audienceNetworkIds.Banner;
        case 30:
            return ids.admobIds.Native;
        default:
            return {};
    }
}

std::string KorvaleAdsData::app_id_of(const AdIds& ids, int key) {
    return key == 1 || key == 11 || key == 21 ? ids.nimboAdsIds.AppId : std::string();
}

std::string KorvaleAdsData::getId(int key) {
    const AdSequence* config = AdSequence::Instance();
    return config ? id_of(config->adIds, key) : std::string();
}

std::string KorvaleAdsData::getAppId(int key) {
    const AdSequence* config = AdSequence::Instance();
    return config ? app_id_of(config->adIds, key) : std::string();
}

}  // namespace Korvale
