/*
 * Feeds the mediation core and its starter one broken or absent configuration per case, and checks
 * that the mistake is logged with its location while ads stay off and the game keeps running. The
 * fixture moves the asset root to a scratch directory before the test body adds any component, so
 * start-up finds the case's JSON instead of the shipped asset. Fake networks stand in throughout,
 * and their counters show whether a network was reached.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "admediation/admediation_log_items.h"
#include "admediation/core/KorvaleAdsMediation.h"
#include "admediation/core/MediationDebugger.h"
#include "admediation/core/core_log_items.h"
#include "admediation/facades/ads_starter.h"
#include "engine/asset_store.h"
#include "engine/testing/harness.h"
#include "tests/admediation/fake_ads.h"

namespace {

namespace items = Korvale::log_items;

struct BadContent {
    const char* name;
    const char* json;  // nullptr: no asset at all
    engine::LogItem item;
    const char* fragment;  // where the loader says the mistake is
};

class BadAdSequence : public ::testing::TestWithParam<BadContent> {
protected:
    // The harness member is declared before shipped_, so it exists when the root is read here; the
    // root must be saved before set_root replaces it, or the destructor could not put it back.
    BadAdSequence() : shipped_(engine::assets().root()) {
        Korvale::register_components();
        const auto root = h.data_dir() / "assets";
        std::filesystem::create_directories(root / "resources");
        engine::assets().set_root(root);
        if (GetParam().json)
            std::ofstream(root / "resources" / "Ad Sequence.json") << GetParam().json;
    }
    ~BadAdSequence() override { engine::assets().set_root(shipped_); }

    engine::testing::Harness h;
    fake_ads::FakeNetworks nets;
    std::filesystem::path shipped_;
};

TEST_P(BadAdSequence, SaysWhyAndTheGameRunsOnWithoutAds) {
    const BadContent& c = GetParam();
    engine::Object& o = h.world().create_object("Ads");
    auto& core = o.add_component<Korvale::KorvaleAdsMediation>();
    auto& starter = o.add_component<ads_starter>();
    h.tick_seconds(0.25);

    EXPECT_TRUE(h.log().has(c.item, c.fragment)) << "the loader names the file and location";
    EXPECT_EQ(h.log().count(items::korvale_no_configuration), 1u);
    EXPECT_FALSE(core.isInitialized);
    // Repeating the calls exposes a message logged once per call or per scene. From the second
    // round on, core and starter are used after a scene load, so their object has to survive it.
    for (int i = 0; i < 3; ++i) {
        starter.show_intersitial(1);
        starter.hide_banner();
        starter.show_banner(0);
        core.ShowRewardedAd(0);
        core.LoadAds();
        h.load_scene(R"({"name": "Level", "objects": []})");
        h.tick();
    }
    for (const auto& [name, s] : nets.all()) EXPECT_EQ(s->inits + s->loads, 0) << name;
    EXPECT_FALSE(h.log().has(items::korvale_not_initialized)) << "no ads is not an error per call";
    EXPECT_EQ(h.log().count(items::korvale_no_configuration), 1u) << "said once";
    EXPECT_EQ(Korvale::MediationDebugger::rows().front(), "Ads are off: no usable \"Ad Sequence\"");
    const double before = h.time().time();
    h.tick_seconds(1);
    EXPECT_NEAR(h.time().time() - before, 1.0, 0.02) << "the game goes on";
}

// Indexes in the expected locations count from zero: "Unity" is the second entry of the first
// record, hence /sequence/0/interstitial/sequence/1. For an unknown field the expected location is
// the object holding it, /sequence/0/banner.
INSTANTIATE_TEST_SUITE_P(
    EachMistake, BadAdSequence,
    ::testing::Values(
        BadContent{"NotJson", R"({"hideAds": false,,})", items::ad_sequence_invalid,
                   "Ad Sequence.json"},
        BadContent{"UnknownNetwork",
                   R"({"sequence": [{"interstitial": {"sequence": ["Admob", "Unity"]}}]})",
                   items::ad_sequence_invalid, "/sequence/0/interstitial/sequence/1"},
        BadContent{"WrongValueType", R"({"hideAds": "no"})", items::ad_sequence_invalid,
                   "/hideAds"},
        BadContent{"UnknownField", R"({"sequence": [{"banner": {"Enabled": true}}]})",
                   items::ad_sequence_invalid, "/sequence/0/banner"},
        BadContent{"PlanNotAList", R"({"sequence": [{"rewarded": {"sequence": "Admob"}}]})",
                   items::ad_sequence_invalid, "/sequence/0/rewarded/sequence"},
        BadContent{"Missing", nullptr, items::ad_sequence_missing, "Ad Sequence"}),
    [](const ::testing::TestParamInfo<BadContent>& p) { return std::string(p.param.name); });

}  // namespace
