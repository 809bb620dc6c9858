/*
 * Checks the real Admob and Nimbo adapters against simulated network SDKs. Catalogue entries lead
 * to adapters by qualified name; filling the registry creates one object for each entry that has
 * an adapter, and initialization passes ids and consent on to it. The first test follows lookup
 * and creation, the second sends a revoked consent through the registry and reads it back from the
 * recorded network calls.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "adapter_fixture.h"
#include "admediation/adapters/admob/admob_banner.h"
#include "admediation/adapters/admob/admob_interstitial.h"
#include "admediation/adapters/admob/admob_native_ad.h"
#include "admediation/adapters/admob/admob_rewarded.h"
#include "admediation/adapters/network_initialization.h"
#include "admediation/adapters/nimbo/nimbo_banner.h"
#include "admediation/adapters/nimbo/nimbo_interstitial.h"
#include "admediation/adapters/nimbo/nimbo_rewarded.h"
#include "admediation/adapters/validator.h"
#include "platform/gads/gads.h"
#include "platform/nimbo/nimbo.h"

using namespace Korvale;
using NI = NetworkInitialization;
namespace Admob = Korvale::Adpater::Admob;
namespace NimboAds = Korvale::Adpater::NimboAds;

namespace {
// Adds nothing to AdapterTest; it only gives these tests a suite name of their own.
class NetworkAdapters : public AdapterTest {};
}  // namespace

// Pairs each catalogue key with the concrete class it must produce. Because typeid is applied to
// the dereferenced pointer, it compares the dynamic type and not the adapter base.
TEST_F(NetworkAdapters, EachIsFoundByItsCatalogueNameAndMadeOnce) {
    const std::pair<int, const std::type_info*> expected[] = {
        {0, &typeid(Admob::AdmobInterstitial)}, {1, &typeid(NimboAds::NimboInterstitial)},
        {10, &typeid(Admob::AdmobRewarded)},    {11, &typeid(NimboAds::NimboRewarded)},
        {20, &typeid(Admob::AdmobBanner)},      {21, &typeid(NimboAds::NimboBanner)},
        {30, &typeid(Admob::AdmobNativeAd)},
    };
    for (const auto& [key, type] : expected) {
        const CatalogueEntry* e = KorvaleAdsData::entry(key);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(Validator::validateScript(e->nameSpace, e->className)) << e->qualified_name();
    }
    EXPECT_FALSE(Validator::validateScript("Korvale.Adpater.AudienceNetwork",
                                           "AudienceNetworkInterstitial"));
    EXPECT_TRUE(AdSequence::ValidateAdmob());
    EXPECT_TRUE(AdSequence::ValidateNimboAds());

    KorvaleAdsData::InitializeAdNetworks();
    std::vector<AdNetworkAdapter*> made;
    for (const auto& [key, type] : expected) {
        AdNetworkAdapter* a = NI::dictionaryNetworks.at(key).get();
        ASSERT_NE(a, nullptr) << key;
        EXPECT_EQ(typeid(*a), *type) << key;
        made.push_back(a);
    }
    // These catalogue entries have no adapter; their keys are present but hold null, so at() does
    // not throw.
    for (int key : {2, 3, 12, 22}) EXPECT_EQ(NI::dictionaryNetworks.at(key), nullptr) << key;
    KorvaleAdsData::InitializeAdNetworks();
    // made was filled in the order of expected, so the same position in both refers to one
    // adapter. Equal addresses mean the second call replaced nothing.
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(NI::dictionaryNetworks.at(expected[i].first).get(), made[i]) << "made once";
}

// Initialization must come before the loads, since the consent sent with a load is the one the
// adapter was given then.
TEST_F(NetworkAdapters, RevokedConsentReachesBothNetworksThroughTheRegistry) {
    using IT = KorvaleAdsData::InterstitialAdType;
    using RT = KorvaleAdsData::RewardedAdType;
    using BT = KorvaleAdsData::BannerAdType;
    KorvaleAdsData::InitializeAdNetworks();
    const auto consent = NetworkType::Consent::Revoked;
    std::vector<int> interstitials, rewarded, banners;
    for (IT t : {IT::Admob, IT::Nimbo})
        EXPECT_TRUE(NI::InitializeAd(t, interstitials, NI::interstitialID, consent));
    for (RT t : {RT::Admob, RT::Nimbo})
        EXPECT_TRUE(NI::InitializeAd(t, rewarded, NI::rewardedVideoID, consent));
    for (BT t : {BT::Admob, BT::Nimbo})
        EXPECT_TRUE(NI::InitializeAd(t, banners, NI::bannerID, consent));

    NI::GetAdNetwork<IT, InterstitialBase>(IT::Admob)->LoadAd();
    NI::GetAdNetwork<RT, RewardedBase>(RT::Nimbo)->LoadAd();
    NI::GetAdNetwork<BT, BannerBase>(BT::Admob)->LoadAd(NetworkType::BannerSize::Banner,
                                                        NetworkType::BannerPosition::Top_Center);
    const adsim::Call* google = gads::network().last_call("load");
    ASSERT_NE(google, nullptr);
    EXPECT_EQ(google->target, "live-banner");
    EXPECT_EQ(google->args.at("npa"), "1");
    // Of the three loads above, the interstitial and the banner go to gads and the rewarded ad
    // goes to nimbo, hence 2.
    EXPECT_EQ(gads::network().count_calls("load"), 2u);
    for (const auto& c : gads::network().calls()) {
        if (c.name == "load") {
            EXPECT_EQ(c.args.at("npa"), "1") << c.kind;
        }
    }

    // Three Nimbo adapters were initialized, yet they share one network start and one consent
    // message.
    EXPECT_EQ(nimbo::network().count_calls("initialize"), 1u);
    const adsim::Call* metadata = nimbo::network().last_call("set_metadata");
    ASSERT_NE(metadata, nullptr);
    EXPECT_EQ(nimbo::network().count_calls("set_metadata"), 1u);
    EXPECT_EQ(metadata->target, "gdpr");
    EXPECT_EQ(metadata->args.at("consent"), "false");
    EXPECT_EQ(nimbo::network().calls().front().target, "7654321") << "started with the game id";
    // Takes down the banner loaded above, so that it is not left up when the test ends.
    NI::GetAdNetwork<BT, BannerBase>(BT::Admob)->HideAd();
}
