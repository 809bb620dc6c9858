/*
 * Checks how the ad networks take their settings from a profile file in the data directory: a
 * valid file, broken ones and none at all. Each test makes its own harness, puts the file in place
 * if it needs one, then reads the profile through a network and looks at the log. AdTest is not
 * used here because its set-up installs a profile from code.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/testing/harness.h"
#include "platform/adsim/adsim.h"
#include "platform/adsim/adsim_log_items.h"
#include "platform/gads/gads.h"

using adsim::AdKind;

namespace {
// The temporary stream closes at the end of the statement, so the whole text is on disk before a
// network reads it.
void write_profile(const engine::testing::Harness& h, const std::string& text) {
    std::ofstream(h.data_dir() / adsim::kProfileFileName) << text;
}
}  // namespace

TEST(AdNetworkProfile, FileInTheDataDirectorySetsTheNetworks) {
    engine::testing::Harness h;
    write_profile(h, R"({"seed": 9, "networks": {"gads": {
        "init_latency": 0.3,
        "rewarded": {"fill_rate": 0.25, "latency": 2, "failure_codes": [0, 2], "duration": 7}},
        "nimbo": {"placements": {"video": "rewarded"}}}})");
    const auto& p = gads::network().profile();
    EXPECT_DOUBLE_EQ(p.init_latency, 0.3);
    EXPECT_DOUBLE_EQ(p.kind(AdKind::Rewarded).fill_rate, 0.25);
    EXPECT_DOUBLE_EQ(p.kind(AdKind::Rewarded).latency, 2);
    EXPECT_EQ(p.kind(AdKind::Rewarded).failure_codes, (std::vector<int>{0, 2}));
    EXPECT_DOUBLE_EQ(p.kind(AdKind::Rewarded).duration, 7);
    EXPECT_DOUBLE_EQ(p.kind(AdKind::Interstitial).fill_rate, 1) << "unnamed kinds keep defaults";
    // Placement names map to ad kinds, so "rewarded" in the file arrives as the enum value.
    EXPECT_EQ(adsim::network("nimbo").profile().placements.at("video"), AdKind::Rewarded);
    EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_loaded));
}

TEST(AdNetworkProfile, BadFileIsAContentErrorAndTheDefaultsAreUsed) {
    struct Case {
        const char* text;
        // Text the log line must contain: a phrase for a file that is malformed as a whole, else
        // the path to the offending value. In the failure_codes case that is index 1, the "x"
        // after a valid 3.
        const char* location;
    } cases[] = {
        {R"({"seed": 1,)", "byte"},
        {R"([1, 2])", "expected an object"},
        {R"({"seed": -4})", "/seed"},
        {R"({"networks": {"gads": {"interstitial": {"fill_rate": 1.5}}}})",
         "/networks/gads/interstitial/fill_rate"},
        {R"({"networks": {"gads": {"rewarded": {"failure_codes": [3, "x"]}}}})",
         "/networks/gads/rewarded/failure_codes/1"},
        {R"({"networks": {"gads": {"interstitials": {}}}})", "/networks/gads/interstitials"},
        {R"({"networks": {"nimbo": {"placements": {"video": "movie"}}}})",
         "/networks/nimbo/placements/video"},
    };
    // A new harness for each case keeps one case's log lines from satisfying the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::testing::Harness h;
        write_profile(h, c.text);
        const auto& p = gads::network().profile();
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, adsim::kProfileFileName));
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, c.location));
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, "using the default profile"));
        // A fill rate of 1.5 is rejected, not clamped, and unknown names such as "interstitials"
        // are errors too.
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Interstitial).fill_rate, 1);
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Rewarded).fill_rate, 1);
    }
}

TEST(AdNetworkProfile, NoFileMeansDefaultsWithoutComplaint) {
    engine::testing::Harness h;
    // Reading the profile comes first, so the empty log below is meaningful.
    EXPECT_DOUBLE_EQ(gads::network().profile().kind(AdKind::Banner).fill_rate, 1);
    EXPECT_FALSE(h.log().has(adsim::log_items::ad_profile_bad));
}
