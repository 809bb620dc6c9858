/*
 * Tests the adapter registry with recorders in place of real adapters. A recorder notes its
 * construction and the values passed to Initialize in a Calls record owned by the fixture, which
 * registers it under the qualified name that the catalogue uses. The tests follow the path from
 * catalogue entry to name lookup, to the filled dictionary, and on to initialization with ids and
 * consent. Filling comes before InitializeAd, because that works on the adapters in the
 * dictionary. The log filter that these steps write through is checked at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "admediation/adapters/network_initialization.h"
#include "admediation/adapters/validator.h"
#include "admediation/admediation_log_items.h"
#include "admediation/config/ad_sequence.h"
#include "admediation/core/logs.h"
#include "engine/asset_store.h"
#include "engine/testing/harness.h"

using namespace Korvale;
using IT = KorvaleAdsData::InterstitialAdType;
using RT = KorvaleAdsData::RewardedAdType;
using BT = KorvaleAdsData::BannerAdType;
using NT = KorvaleAdsData::NativeAdType;
using NI = NetworkInitialization;
namespace items = Korvale::log_items;

namespace {

// What one recorder has seen. It lives outside the adapter, so the counts add up over several
// instances and can still be read after an instance is gone.
struct Calls {
    int created = 0;
    int initialized = 0;
    std::string id, appId;
    // Empty until Initialize runs, so a comparison with a consent value fails if the adapter was
    // not initialized at all.
    std::optional<NetworkType::Consent> consent;
};

// Implements the Initialize shared by the contracts and leaves the load, show and hide methods to
// the derived fakes. It keeps only a reference, so the Calls record must still exist whenever the
// adapter is constructed or initialized.
template <class Base>
struct Recorder : Base {
    explicit Recorder(Calls& c) : calls(c) { ++calls.created; }
    void Initialize(const std::string& id, const std::string& appId,
                    NetworkType::Consent consent) override {
        ++calls.initialized;
        calls.id = id;
        calls.appId = appId;
        calls.consent = consent;
    }
    Calls& calls;
};
// The fakes below only fill in the remaining pure parts of their contract; the inherited
// constructor passes the Calls record on.
struct FakeInterstitial : Recorder<InterstitialBase> {
    using Recorder::Recorder;
    void LoadAd() override {}
    void ShowAd() override {}
    bool isAdLoaded() override { return false; }
};
struct FakeRewarded : Recorder<RewardedBase> {
    using Recorder::Recorder;
    void LoadAd() override {}
    void ShowAd() override {}
    bool isAdLoaded() override { return false; }
};
struct FakeBanner : Recorder<BannerBase> {
    using Recorder::Recorder;
    void LoadAd(NetworkType::BannerSize, NetworkType::BannerPosition) override {}
    void HideAd() override {}
};
struct FakeNative : Recorder<NativeBase> {
    using Recorder::Recorder;
    void LoadAd(engine::Ref<engine::Object>, engine::Ref<engine::ui::Image>,
                engine::Ref<engine::ui::Image>, engine::Ref<engine::ui::Text>,
                engine::Ref<engine::ui::Text>) override {}
    void HideAd() override {}
};

// The returned function captures the record by reference and builds a new adapter on each call, so
// calls.created tells how often the registry asked for one.
template <class T>
Validator::Factory factory(Calls& calls) {
    return [&calls] { return std::make_shared<T>(calls); };
}

// The adapters this system has, stood in by recorders; the Audience Network and the library's
// own interstitial have none.
class Registry : public ::testing::Test {
protected:
    // Only one Admob id and the Nimbo app id are filled in. Each adapter therefore has one value
    // to receive and one that must arrive empty, which shows a swapped id and appId at once. Full
    // logging is needed for the tests that look for initialized lines.
    Registry() {
        auto config = std::make_shared<AdSequence>();
        config->logType = NetworkType::LogLevel::Full;
        config->adIds.admobIds.Interstitial = "admob-inter";
        config->adIds.nimboAdsIds.AppId = "7654321";
        AdSequence::set_instance(config);
    }
    // Returns the installed configuration itself, so a change made through it is seen by the code
    // under test.
    AdSequence& config() { return *AdSequence::Instance(); }

    engine::testing::Harness h;
    // Declared ahead of the ScopedAdapter members, whose factories refer to these records: members
    // are destroyed in reverse order, so the records go last.
    Calls admobInterstitial, nimboInterstitial, admobRewarded, nimboRewarded, admobBanner,
        nimboBanner, admobNative;
    ScopedAdapter a0{"Korvale.Adpater.Admob.AdmobInterstitial",
                     factory<FakeInterstitial>(admobInterstitial)};
    ScopedAdapter a1{"Korvale.Adpater.NimboAds.NimboInterstitial",
                     factory<FakeInterstitial>(nimboInterstitial)};
    ScopedAdapter a10{"Korvale.Adpater.Admob.AdmobRewarded", factory<FakeRewarded>(admobRewarded)};
    ScopedAdapter a11{"Korvale.Adpater.NimboAds.NimboRewarded",
                      factory<FakeRewarded>(nimboRewarded)};
    ScopedAdapter a20{"Korvale.Adpater.Admob.AdmobBanner", factory<FakeBanner>(admobBanner)};
    ScopedAdapter a21{"Korvale.Adpater.NimboAds.NimboBanner", factory<FakeBanner>(nimboBanner)};
    ScopedAdapter a30{"Korvale.Adpater.Admob.AdmobNativeAd", factory<FakeNative>(admobNative)};
};

}  // namespace

// The position in the catalogue is compared as well as the content, so the order 10, 12, 11 and
// 20, 22, 21 is part of what is checked.
TEST(Catalogue, KeysKindsAndQualifiedNames) {
    const std::pair<int, const char*> expected[] = {
        {0, "Korvale.Adpater.Admob.AdmobInterstitial"},
        {1, "Korvale.Adpater.NimboAds.NimboInterstitial"},
        {2, "Korvale.Adpater.AudienceNetwork.AudienceNetworkInterstitial"},
        {3, "Korvale.Adpater.KorvaleAds.KorvaleInterstitial"},
        {10, "Korvale.Adpater.Admob.AdmobRewarded"},
        {12, "Korvale.Adpater.AudienceNetwork.AudienceNetworkRewarded"},
        {11, "Korvale.Adpater.NimboAds.NimboRewarded"},
        {20, "Korvale.Adpater.Admob.AdmobBanner"},
        {22, "Korvale.Adpater.AudienceNetwork.AudienceNetworkBanner"},
        {21, "Korvale.Adpater.NimboAds.NimboBanner"},
        {30, "Korvale.Adpater.Admob.AdmobNativeAd"},
    };
    const auto& catalogue = KorvaleAdsData::catalogue();
    ASSERT_EQ(catalogue.size(), std::size(expected));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i].key, expected[i].first);
        EXPECT_EQ(catalogue[i].qualified_name(), expected[i].second);
        // Integer division leaves the kind: 12 / 10 is 1 and 22 / 10 is 2. The units digit then
        // tells the networks apart, as in 11 and 21, which are both Nimbo.
        EXPECT_EQ(static_cast<int>(catalogue[i].kind), catalogue[i].key / 10) << "tens digit";
    }
    EXPECT_EQ(static_cast<int>(RT::AudienceNetwork), 12);
    EXPECT_EQ(static_cast<int>(BT::Nimbo), 21);
    EXPECT_EQ(static_cast<int>(NT::Admob), 30);
    EXPECT_EQ(catalogue_member_name(11), "Nimbo");
    EXPECT_EQ(catalogue_member_name(3), "KorvaleAds");
    // 13 has the form of a rewarded key but is not in the catalogue, so it gives an empty name and
    // no entry.
    EXPECT_EQ(catalogue_member_name(13), "");
    EXPECT_EQ(KorvaleAdsData::entry(13), nullptr);
    EXPECT_EQ(
        Validator::qualified(KorvaleAdsData::nimboNamespace, KorvaleAdsData::_nimboBannerClassName),
        "Korvale.Adpater.NimboAds.NimboBanner");
}

// Names must match in full and in case, so a lower-case class name and a bare class name both find
// nothing. The typed lookup also returns null when the adapter exists but implements another
// contract.
TEST_F(Registry, DiscoveryFindsRegisteredNamesOnly) {
    EXPECT_TRUE(Validator::validateScript("Korvale.Adpater.NimboAds", "NimboInterstitial"));
    EXPECT_FALSE(Validator::validateScript("Korvale.Adpater.AudienceNetwork",
                                           "AudienceNetworkInterstitial"));
    EXPECT_FALSE(Validator::validateScript("Korvale.Adpater.NimboAds", "nimbointerstitial"));
    EXPECT_EQ(Validator::validateScript<InterstitialBase>("NimboInterstitial"), nullptr);
    EXPECT_NE(
        Validator::validateScript<InterstitialBase>("Korvale.Adpater.NimboAds.NimboInterstitial"),
        nullptr);
    EXPECT_EQ(
        Validator::validateScript<BannerBase>("Korvale.Adpater.NimboAds", "NimboInterstitial"),
        nullptr)
        << "an adapter of another contract is not handed out";
    EXPECT_TRUE(AdSequence::ValidateAdmob());
    EXPECT_FALSE(AdSequence::ValidateAudienceNetwork());
    EXPECT_TRUE(AdSequence::ValidateNimboAds());
    EXPECT_FALSE(AdSequence::ValidateKorvale());

    // The second registration uses the nimboBanner record, so if it had replaced the first, the
    // creation would show up in the wrong counter.
    EXPECT_FALSE(Validator::register_adapter("Korvale.Adpater.Admob.AdmobBanner",
                                             factory<FakeBanner>(nimboBanner)));
    EXPECT_TRUE(h.log().has(items::ad_adapter_registered_twice, "AdmobBanner"));
    Validator::validateScript<BannerBase>("Korvale.Adpater.Admob", "AdmobBanner");
    // Exactly 1 also means that the ValidateAdmob call above did not build a banner; only the
    // typed lookup did.
    EXPECT_EQ(admobBanner.created, 1) << "the first registration stays";
    EXPECT_EQ(nimboBanner.created, 0);
}

// The first fill creates 11 keys, of which 7 hold an adapter and 4 are null. Later calls neither
// run the callback nor create anything, and the Admob pointer stays the same.
TEST_F(Registry, FilledOnceWithEmptyEntriesForMissingAdapters) {
    int completed = 0;
    KorvaleAdsData::InitializeAdNetworks([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(h.log().count(items::ad_networks_registered), 1u);
    // Collecting the keys in a set makes the comparison independent of the order in which the
    // dictionary is walked.
    std::set<int> keys;
    for (const auto& [key, adapter] : NI::dictionaryNetworks) keys.insert(key);
    EXPECT_EQ(keys, (std::set<int>{0, 1, 2, 3, 10, 11, 12, 20, 21, 22, 30}));
    for (int key : {2, 3, 12, 22}) EXPECT_EQ(NI::dictionaryNetworks.at(key), nullptr) << key;

    InterstitialBase* admob = NI::GetAdNetwork<IT, InterstitialBase>(IT::Admob);
    ASSERT_NE(admob, nullptr);
    // The extra parentheses keep the comma between the template arguments from being read as a
    // separator of macro arguments.
    EXPECT_EQ((NI::GetAdNetwork<IT, InterstitialBase>(IT::AudienceNetwork)), nullptr);
    EXPECT_EQ((NI::GetAdNetwork<IT, BannerBase>(IT::Admob)), nullptr) << "wrong contract";
    EXPECT_EQ((NI::GetAdNetwork<int, BannerBase>(23)), nullptr) << "outside the catalogue";

    KorvaleAdsData::InitializeAdNetworks([&] { ++completed; });
    KorvaleAdsData::InitializeAdNetworks();
    EXPECT_EQ(completed, 1) << "a second fill ends at once";
    EXPECT_EQ(h.log().count(items::ad_networks_registered), 1u);
    EXPECT_EQ((NI::GetAdNetwork<IT, InterstitialBase>(IT::Admob)), admob);
    for (const Calls* c : {&admobInterstitial, &nimboInterstitial, &admobRewarded, &nimboRewarded,
                           &admobBanner, &nimboBanner, &admobNative})
        EXPECT_EQ(c->created, 1);

    h.relaunch();
    EXPECT_TRUE(NI::dictionaryNetworks.empty()) << "a fresh process starts with no adapters";
}

// Follows the list that the caller passes in. The first call returns true and adds the catalogue
// key; a repeat returns false and does not reach the adapter.
TEST_F(Registry, EachAdapterIsInitializedOnceWithItsIdsAndConsent) {
    KorvaleAdsData::InitializeAdNetworks();
    config().consent = NetworkType::Consent::Revoked;
    std::vector<int> interstitials;
    EXPECT_TRUE(NI::InitializeAd(IT::Admob, interstitials, NI::interstitialID, config().consent));
    EXPECT_FALSE(NI::InitializeAd(IT::Admob, interstitials, NI::interstitialID, config().consent));
    EXPECT_EQ(admobInterstitial.initialized, 1);
    EXPECT_EQ(admobInterstitial.id, "admob-inter");
    EXPECT_EQ(admobInterstitial.appId, "");
    EXPECT_EQ(admobInterstitial.consent, NetworkType::Consent::Revoked);
    EXPECT_TRUE(h.log().has(items::ad_network_initialized, "Admob Interstitial Initialized"));

    EXPECT_TRUE(NI::InitializeAd(IT::Nimbo, interstitials, NI::interstitialID, config().consent));
    // Nimbo gets only the app id and Admob only the unit id, because the fixture set just those
    // two.
    EXPECT_EQ(nimboInterstitial.id, "");
    EXPECT_EQ(nimboInterstitial.appId, "7654321");
    EXPECT_EQ(interstitials, (std::vector<int>{0, 1}));

    // Another caller's list (a later core, say) does not initialize the adapter again.
    std::vector<int> again;
    // The list is empty, so the refusal comes from the adapter's own state and not from the list.
    // The key 0 is added all the same.
    EXPECT_FALSE(NI::InitializeAd(IT::Admob, again, NI::interstitialID, config().consent));
    EXPECT_EQ(admobInterstitial.initialized, 1);
    EXPECT_EQ(again, (std::vector<int>{0})) << "but learns that it is initialized";
}

// Covers a missing adapter, a kind id outside the range on either side, and a valid kind that does
// not fit the ad type. Each returns false without touching the adapter, the list or the log.
TEST_F(Registry, InitializeAdRefusals) {
    KorvaleAdsData::InitializeAdNetworks();
    // Filling the registry logs a line of its own, which would spoil the check for an empty log at
    // the end.
    h.log().clear();
    // The 5 is a marker: the list must come back as it was, with nothing added and nothing
    // cleared.
    std::vector<int> list{5};
    const auto consent = NetworkType::Consent::Default;
    EXPECT_FALSE(NI::InitializeAd(IT::AudienceNetwork, list, NI::interstitialID, consent));
    EXPECT_FALSE(NI::InitializeAd(RT::AudienceNetwork, list, NI::rewardedVideoID, consent));
    EXPECT_FALSE(NI::InitializeAd(IT::Admob, list, 4, consent));
    EXPECT_FALSE(NI::InitializeAd(IT::Admob, list, -1, consent));
    EXPECT_FALSE(NI::InitializeAd(IT::Admob, list, NI::bannerID, consent)) << "wrong kind";
    EXPECT_EQ(list, (std::vector<int>{5}));
    EXPECT_EQ(admobInterstitial.initialized, 0);
    EXPECT_TRUE(h.log().entries().empty());
}

// Three adapters of different kinds are initialized, each with a list of its own, and each must
// log one line.
TEST_F(Registry, InitializedLinesNameTheMemberAndTheKind) {
    KorvaleAdsData::InitializeAdNetworks();
    std::vector<int> rewarded, banners, natives;
    const auto consent = NetworkType::Consent::Granted;
    EXPECT_TRUE(NI::InitializeAd(RT::Nimbo, rewarded, NI::rewardedVideoID, consent));
    EXPECT_TRUE(NI::InitializeAd(BT::Admob, banners, NI::bannerID, consent));
    EXPECT_TRUE(NI::InitializeAd(NT::Admob, natives, NI::nativeID, consent));
    EXPECT_TRUE(h.log().has(items::ad_network_initialized, "Nimbo Rewarded Initialized"));
    EXPECT_TRUE(h.log().has(items::ad_network_initialized, "Admob Banner Initialized"));
    EXPECT_EQ(h.log().count(items::ad_network_initialized), 3u)
        << "the native adapter also says Banner Initialized";
    EXPECT_EQ(admobNative.consent, NetworkType::Consent::Granted);
}

// Level None lets only errors through. Level Full adds warnings and plain logs, but asserts and
// exceptions are still dropped.
TEST_F(Registry, LogLevelsFilterByKind) {
    struct Case {
        NetworkType::LogLevel level;
        LogType type;
        bool printed;
    };
    const Case cases[] = {
        {NetworkType::LogLevel::None, LogType::Error, true},
        {NetworkType::LogLevel::None, LogType::Warning, false},
        {NetworkType::LogLevel::None, LogType::Log, false},
        {NetworkType::LogLevel::None, LogType::Assert, false},
        {NetworkType::LogLevel::Full, LogType::Error, true},
        {NetworkType::LogLevel::Full, LogType::Warning, true},
        {NetworkType::LogLevel::Full, LogType::Log, true},
        {NetworkType::LogLevel::Full, LogType::Assert, false},
        {NetworkType::LogLevel::Full, LogType::Exception, false},
    };
    for (const Case& c : cases) {
        // Cleared on every pass, so the size is 1 or 0 for this case alone.
        h.log().clear();
        config().logType = c.level;
        Logs::ShowLog("x", c.type);
        EXPECT_EQ(h.log().entries().size(), c.printed ? 1u : 0u)
            << static_cast<int>(c.level) << " " << static_cast<int>(c.type);
    }
    // The table above only counted lines; this part checks that each type ends up under its own
    // log item.
    h.log().clear();
    config().logType = NetworkType::LogLevel::Full;
    Logs::ShowLog("e", LogType::Error);
    Logs::ShowLog("w", LogType::Warning);
    Logs::ShowLog("i", LogType::Log);
    EXPECT_TRUE(h.log().has(items::korvale_error, "e"));
    EXPECT_TRUE(h.log().has(items::korvale_warning, "w"));
    EXPECT_TRUE(h.log().has(items::korvale_info, "i"));

    // With no instance set and the asset root moved to the harness's data directory, the logger
    // has no configuration to read. The fixture's config() must not be used from here on, as it
    // dereferences the instance.
    AdSequence::set_instance(nullptr);
    const auto shipped = engine::assets().root();
    engine::assets().set_root(h.data_dir());
    h.log().clear();
    Logs::ShowLog("w", LogType::Warning);
    Logs::ShowLog("e", LogType::Error);
    EXPECT_FALSE(h.log().has(items::korvale_warning)) << "no configuration prints errors only";
    EXPECT_TRUE(h.log().has(items::korvale_error));
    // Puts the shared asset root back. The checks above are EXPECTs, which do not leave the test
    // on failure, so this line is reached even if one of them fails.
    engine::assets().set_root(shipped);
}
