/*
 * Checks how the ad plan is loaded, kept and queried. load_ad_sequence() reads the asset and
 * returns either a configuration or an error with file and location; AdSequence::Instance() keeps
 * one configuration for the process and hands out null when there is none; read_ad_sequence()
 * parses a record given in memory. Tests that need their own asset use a fixture that points the
 * asset root at a folder of the harness; the others use the shipped asset or data made in code.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "admediation/admediation_log_items.h"
#include "admediation/config/ad_sequence.h"
#include "admediation/config/ad_sequence_loader.h"
#include "admediation/config/catalogue_field_kind.h"
#include "engine/asset_store.h"
#include "engine/resources.h"
#include "engine/testing/harness.h"

using namespace Korvale;
using IT = KorvaleAdsData::InterstitialAdType;
using RT = KorvaleAdsData::RewardedAdType;
using BT = KorvaleAdsData::BannerAdType;
namespace items = Korvale::log_items;

namespace {

// A harness whose assets come from a folder of the test's own; the shipped root comes back after.
class AdSequenceFiles : public ::testing::Test {
protected:
    // Members are built in declaration order, so h exists before the current root is read and
    // before data_dir() is asked for.
    AdSequenceFiles() : shipped_(engine::assets().root()) {
        root_ = h.data_dir() / "assets";
        std::filesystem::create_directories(root_ / "resources");
        engine::assets().set_root(root_);
    }
    // Runs while h is still alive, since members are destroyed after the destructor body. The
    // asset store outlives the fixture, so a root left changed would reach the tests that follow.
    ~AdSequenceFiles() override { engine::assets().set_root(shipped_); }

    void write_asset(const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the test loads it; a second call replaces the file.
        std::ofstream(root_ / "resources" / "Ad Sequence.json") << text;
    }

    engine::testing::Harness h;
    std::filesystem::path shipped_;
    std::filesystem::path root_;
};

}  // namespace

TEST(AdSequence, ShippedAssetHasTheMenuAndGameplayPlansWithTestIds) {
    engine::testing::Harness h;
    const AdSequenceLoad load = load_ad_sequence();
    ASSERT_TRUE(load.ok()) << load.error;
    const AdSequence& c = *load.config;
    EXPECT_FALSE(c.hideAds);
    EXPECT_TRUE(c.TestMode);
    EXPECT_EQ(c.consent, NetworkType::Consent::Default);
    // The ad starter sets the consent before it initializes, so the core must not start alone.
    EXPECT_EQ(c.Init, NetworkType::InitializiationType::OnDemad);
    EXPECT_EQ(c.logType,
              is_debug_build() ? NetworkType::LogLevel::Full : NetworkType::LogLevel::None);

    ASSERT_EQ(c.sequence.size(), 2u);
    // The menu lists Admob before Nimbo for interstitials and gameplay the reverse. A fail-over
    // may repeat a network of the sequence, as here, or add one, as the banner's does.
    const auto& menu = c.sequence[0];
    EXPECT_EQ(menu.sceneName, NetworkType::SceneName::MainMenu);
    EXPECT_EQ(menu.interstitial.sequence, (std::vector<IT>{IT::Admob, IT::Nimbo}));
    EXPECT_EQ(menu.interstitial.failOver, IT::Nimbo);
    EXPECT_EQ(menu.rewarded.sequence, (std::vector<RT>{RT::Admob, RT::Nimbo}));
    EXPECT_EQ(menu.banner.sequence, (std::vector<BT>{BT::Admob}));
    EXPECT_EQ(menu.banner.failOver, BT::Nimbo);
    EXPECT_EQ(menu.banner.bannerPosition, NetworkType::BannerPosition::Bottom_Center);
    const auto& play = c.sequence[1];
    EXPECT_EQ(play.sceneName, NetworkType::SceneName::Gameplay);
    EXPECT_EQ(play.interstitial.sequence, (std::vector<IT>{IT::Nimbo, IT::Admob}));
    EXPECT_EQ(play.interstitial.failOver, IT::Admob);
    // Gameplay controls sit at the bottom of the screen.
    EXPECT_EQ(play.banner.bannerPosition, NetworkType::BannerPosition::Top_Center);
    for (const auto& record : c.sequence) {
        EXPECT_FALSE(record.nativeAd._enable);
        EXPECT_FALSE(record.iconAd._enable);
    }

    EXPECT_EQ(c.adIds.admobIds.Interstitial, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(c.adIds.admobIds.RewardedVideoIntersitial, "ca-app-pub-3940256099942544/5354046379");
    EXPECT_EQ(c.adIds.nimboAdsIds.AppId.size(), 7u);
    EXPECT_EQ(c.adIds.nimboAdsIds.RewardedPlacementID, "Rewarded_Android");
    // Only the form is checked: 16 characters, an underscore at index 16 and 16 more make 33.
    EXPECT_EQ(c.adIds.audienceNetworkIds.Banner.size(), 33u);
    EXPECT_EQ(c.adIds.audienceNetworkIds.Banner[16], '_');
}

// These are the values of an object that no asset has filled. They differ from the shipped asset
// in TestMode and Init, so a load that read nothing would not pass as the shipped plan.
TEST(AdSequence, FreshConfigurationDefaults) {
    const AdSequence c;
    EXPECT_EQ(c.consent, NetworkType::Consent::Default);
    EXPECT_FALSE(c.hideAds);
    EXPECT_FALSE(c.TestMode);
    EXPECT_EQ(c.Init, NetworkType::InitializiationType::Auto);
    EXPECT_EQ(c.logType, NetworkType::LogLevel::None);
    EXPECT_EQ(c.adIds.admobIds.Banner, "ca-app-pub-3940256099942544/6300978111");
    EXPECT_EQ(c.adIds.nimboAdsIds.InterstitialPlacementID, "Interstitial_Android");
}

TEST_F(AdSequenceFiles, BadContentIsReportedWithFileAndLocation) {
    struct Case {
        const char* what;
        const char* json;
        const char* location;  // prefix of the reported JSON location
        const char* fragment;  // part of what was expected
    };
    // Each entry breaks a single rule. For "key of another kind", 1 is Nimbo among interstitials
    // but rewarded keys start at 10, so the error has to offer "Admob (10)".
    const Case cases[] = {
        {"bad JSON", R"({"hideAds": false,,})", "line 1", "valid JSON"},
        {"unknown network name",
         R"({"sequence": [{"interstitial": {"sequence": ["Admob", "Unity"]}}]})",
         "/sequence/0/interstitial/sequence/1", "Nimbo (1)"},
        {"key of another kind", R"({"sequence": [{"rewarded": {"failOver": 1}}]})",
         "/sequence/0/rewarded/failOver", "Admob (10)"},
        {"unknown network key", R"({"sequence": [{"banner": {"sequence": [23]}}]})",
         "/sequence/0/banner/sequence/0", "one of the networks"},
        {"sequence not an array", R"({"sequence": {"interstitial": {}}})", "/sequence", "an array"},
        {"native sequence is one network",
         R"({"sequence": [{"nativeAd": {"sequence": ["Admob"]}}]})",
         "/sequence/0/nativeAd/sequence", "one of the networks"},
        {"enum number out of range", R"({"logType": 2})", "/logType", "from 0 to 1"},
        {"enum name unknown", R"({"Init": "Later"})", "/Init", "Auto, OnDemad"},
        {"unknown field", R"({"adIds": {"admobIds": {"Interstitials": "x"}}})", "/adIds/admobIds",
         "Interstitials"},
        {"wrong value type", R"({"TestMode": "yes"})", "/TestMode", "true or false"},
        {"icon size", R"({"sequence": [{"iconAd": {"_size": [1]}}]})", "/sequence/0/iconAd/_size",
         "2 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes the same file name, so held assets are dropped to have the new text
        // read, and the log is emptied so that the entry found below comes from this case.
        engine::assets().clear();
        h.log().clear();
        write_asset(c.json);
        const AdSequenceLoad load = load_ad_sequence();
        EXPECT_FALSE(load.ok());
        EXPECT_FALSE(load.missing);
        EXPECT_NE(load.file.find("Ad Sequence.json"), std::string::npos) << load.file;
        EXPECT_EQ(load.location.rfind(c.location, 0), 0u) << load.location;
        EXPECT_NE(load.error.find(c.fragment), std::string::npos) << load.error;
        EXPECT_TRUE(h.log().has(items::ad_sequence_invalid, load.location))
            << "the loader says why";
    }
}

TEST_F(AdSequenceFiles, WithBadContentTheGameRunsWithoutAdsAndReportsOnce) {
    write_asset(R"({"sequence": [{"interstitial": {"failOver": 7}}]})");
    // 7 is no interstitial key, so the whole configuration is refused. The second call must give
    // null again without a second log entry.
    EXPECT_EQ(AdSequence::Instance(), nullptr);
    EXPECT_EQ(AdSequence::Instance(), nullptr);
    EXPECT_EQ(h.log().count(items::ad_sequence_invalid), 1u);
    EXPECT_EQ(KorvaleAdsData::getId(0), "") << "no ids without a configuration";
}

TEST_F(AdSequenceFiles, MissingAssetIsLookedForAgainUntilItIsThere) {
    EXPECT_EQ(AdSequence::Instance(), nullptr);
    EXPECT_EQ(AdSequence::Instance(), nullptr);
    EXPECT_EQ(h.log().count(items::ad_sequence_missing), 1u) << "reported once, not every call";

    write_asset(R"({"TestMode": true, "sequence": [{}]})");
    // The two failed calls above must not settle the matter: the file is found without a relaunch
    // or a clear of the asset store.
    AdSequence* first = AdSequence::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->TestMode);
    first->consent = NetworkType::Consent::Revoked;
    EXPECT_EQ(AdSequence::Instance(), first) << "kept, with its consent, for later calls";

    // Revoked was set in memory only and the file names no consent, so the default returns with
    // the new instance.
    h.relaunch();
    ASSERT_NE(AdSequence::Instance(), nullptr);
    EXPECT_EQ(AdSequence::Instance()->consent, NetworkType::Consent::Default)
        << "a new process starts from the authored value";
}

TEST(AdSequence, IdLookupByCatalogueKey) {
    KorvaleAdsData::AdIds ids;
    ids.admobIds = {"app", "inter", "banner", "rewarded", "native", "rewinter"};
    ids.audienceNetworkIds = {"fan-inter", "fan-banner", "fan-rewarded"};
    ids.nimboAdsIds.AppId = "1234567";
    // The tens of a key give the ad kind (0 interstitial, 1 rewarded, 2 banner, 3 native) and the
    // units the network, so 12 is rewarded from Audience Network. Nimbo keys give no id, and 99
    // shows that an unknown key gives an empty string.
    const std::pair<int, const char*> id_cases[] = {
        {0, "inter"},
        {1, ""},
        {2, "fan-inter"},
        {3, ""},
        {10, "rewarded"},
        {11, ""},
        {12, "fan-rewarded"},
        {20, "banner"},
        {21, ""},
        {22, "fan-banner"},
        {30, "native"},
        {99, ""},
    };
    for (const auto& [key, id] : id_cases) {
        EXPECT_EQ(KorvaleAdsData::id_of(ids, key), id) << key;
        const bool nimbo = key == 1 || key == 11 || key == 21;
        EXPECT_EQ(KorvaleAdsData::app_id_of(ids, key), nimbo ? "1234567" : "") << key;
    }

    engine::testing::Harness h;
    auto config = std::make_shared<AdSequence>();
    config->adIds = ids;
    // id_of() and app_id_of() work on the ids passed to them, while getId() and getAppId() read
    // the installed instance, which therefore has to be set first.
    AdSequence::set_instance(config);
    EXPECT_EQ(KorvaleAdsData::getId(RT::Admob), "rewarded");
    EXPECT_EQ(KorvaleAdsData::getId(IT::KorvaleAds), "");
    EXPECT_EQ(KorvaleAdsData::getAppId(RT::Nimbo), "1234567");
    EXPECT_EQ(KorvaleAdsData::getAppId(RT::Admob), "");
}

TEST(AdSequence, SequenceAndIconChecks) {
    AdSequence c;
    EXPECT_FALSE(c.validateIconAd());
    EXPECT_FALSE(c.validateSequence(IT::Admob));
    c.sequence.resize(2);
    // Nimbo appears in the first record and AudienceNetwork only as the second record's fail-over,
    // so the checks below show that validateSequence() looks past the first record and at
    // fail-overs too.
    c.sequence[0].interstitial.sequence = {IT::Nimbo};
    c.sequence[0].interstitial.failOver = IT::Nimbo;
    c.sequence[1].interstitial.failOver = IT::AudienceNetwork;
    c.sequence[1].iconAd._enable = true;
    EXPECT_TRUE(c.validateSequence(IT::AudienceNetwork)) << "a fail-over counts";
    EXPECT_TRUE(c.validateSequence(IT::Nimbo));
    EXPECT_FALSE(c.validateSequence(IT::KorvaleAds));
    EXPECT_FALSE(c.validateIconAd()) << "only the first record counts";
    c.sequence[0].iconAd._enable = true;
    EXPECT_TRUE(c.validateIconAd());
}

TEST(AdSequence, NetworksAreReadByNameOrCatalogueKeyAndWrittenByName) {
    // Keys and names may be mixed in one list. nativeAd takes a single network, not a list, so 30
    // stands alone.
    const engine::DataRecord record("plan.json", engine::Json::parse(R"({"sequence": [{
        "interstitial": {"sequence": [1, "KorvaleAds"], "failOver": 2},
        "rewarded": {"sequence": [11], "failOver": "AudienceNetwork"},
        "banner": {"sequence": [21, 20], "failOver": 22},
        "nativeAd": {"sequence": 30}}]})"));
    const AdSequenceLoad load = read_ad_sequence(record);
    ASSERT_TRUE(load.ok()) << load.error;
    const auto& r = load.config->sequence.at(0);
    EXPECT_EQ(r.interstitial.sequence, (std::vector<IT>{IT::Nimbo, IT::KorvaleAds}));
    EXPECT_EQ(r.interstitial.failOver, IT::AudienceNetwork);
    EXPECT_EQ(r.rewarded.sequence, (std::vector<RT>{RT::Nimbo}));
    EXPECT_EQ(r.rewarded.failOver, RT::AudienceNetwork);
    EXPECT_EQ(r.banner.sequence, (std::vector<BT>{BT::Nimbo, BT::Admob}));
    EXPECT_EQ(r.nativeAd.sequence, KorvaleAdsData::NativeAdType::Admob);

    engine::Json out;
    engine::write_value(r, out);
    // Names are written whatever form was read: the banner's fail-over came in as 22 and goes out
    // as "AudienceNetwork".
    EXPECT_EQ(out["interstitial"]["sequence"], engine::Json::parse(R"(["Nimbo", "KorvaleAds"])"));
    EXPECT_EQ(out["banner"]["failOver"], "AudienceNetwork");
}
