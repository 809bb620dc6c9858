// Every network adapter of this build under its catalogue name.
#include "admediation/adapters/admob/admob_banner.h"
#include "admediation/adapters/admob/admob_interstitial.h"
#include "admediation/adapters/admob/admob_native_ad.h"
#include "admediation/adapters/admob/admob_rewarded.h"
#include "admediation/adapters/nimbo/nimbo_banner.h"
#include "admediation/adapters/nimbo/nimbo_interstitial.h"
#include "admediation/adapters/nimbo/nimbo_rewarded.h"
#include "admediation/adapters/validator.h"
#include "admediation/config/korvale_ads_data.h"

namespace Korvale {

namespace {

using K = KorvaleAdsData;

// Builds the registrar for one adapter class under the full name Validator::qualified makes of its
// namespace and class name. T appears only in the return type, so it cannot be deduced and each
// call below spells it out; a class paired with another class's name would still compile.
template <class T>
AdapterRegistrar<T> registrar(std::string_view nameSpace, std::string_view className) {
    return AdapterRegistrar<T>(Validator::qualified(nameSpace, className));
}

// Nothing reads these constants: each is there for what constructing its registrar does during
// static initialisation. They have internal linkage, so no other file refers to them, and a linker
// that takes this file from a static library may leave it out.
const auto admobInterstitial =
    registrar<Adpater::Admob::AdmobInterstitial>(K::admobNamespace, K::_admobInterstitialClassName);
const auto admobRewarded =
    registrar<Adpater::Admob::AdmobRewarded>(K::admobNamespace, K::_admobRewardedClassName);
const auto admobBanner =
    registrar<Adpater::Admob::AdmobBanner>(K::admobNamespace, K::_admobBannerClassName);
const auto admobNative =
    registrar<Adpater::Admob::AdmobNativeAd>(K::admobNamespace, K::_admobNativeAdClassName);
const auto nimboInterstitial = registrar<Adpater::NimboAds::NimboInterstitial>(
    K::nimboNamespace, K::_nimboInterstitialClassName);
const auto nimboRewarded =
    registrar<Adpater::NimboAds::NimboRewarded>(K::nimboNamespace, K::_nimboAdsRewardedClassName);
const auto nimboBanner =
    registrar<Adpater::NimboAds::NimboBanner>(K::nimboNamespace, K::_nimboBannerClassName);

}  // namespace

}  // namespace Korvale
