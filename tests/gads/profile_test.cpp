/*
 * Checks how the simulated ad networks take their settings from a profile file and what they fall
 * back to when it is absent or refused. A test builds a harness, puts a file, pipe or link in its
 * data directory, then asks a network for its profile or calls load_profile on the directory. The
 * outcome is judged twice, by the values in the profile and by the entries in the harness's log.
 * What the profile is read from has to be in place before the profile is asked for.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/testing/harness.h"
#include "platform/adsim/adsim.h"
#include "platform/adsim/adsim_log_items.h"
#include "platform/gads/gads.h"

using adsim::AdKind;

namespace {
// The stream is a temporary, so it is closed at the end of the statement and the text is written
// out before the caller reads the profile. Opening it truncates the file, so a second call
// replaces the earlier profile instead of adding to it.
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
    EXPECT_EQ(adsim::network("nimbo").profile().placements.at("video"), AdKind::Rewarded);
    EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_loaded));

    // Caps under all_networks belong to the profile as a whole, so they are read with shared_cap
    // from a loaded Profile and not through one network.
    write_profile(h, R"({"all_networks": {"interstitial": {"min_interval": 30},
                                          "rewarded": {"max_per_session": 2}}})");
    const adsim::Profile shared = adsim::load_profile(h.data_dir());
    EXPECT_DOUBLE_EQ(shared.shared_cap(AdKind::Interstitial).min_interval, 30);
    EXPECT_FALSE(shared.shared_cap(AdKind::Interstitial).max_per_session);
    EXPECT_EQ(shared.shared_cap(AdKind::Rewarded).max_per_session, 2);
    // The cap on rewarded ads must not spread to rewarded interstitials, which the file does not
    // name.
    EXPECT_DOUBLE_EQ(shared.shared_cap(AdKind::RewardedInterstitial).min_interval, 0);
}

TEST(AdNetworkProfile, BadFileIsAContentErrorAndTheDefaultsAreUsed) {
    // location is a piece of the expected log text. For a bad value it is the path down the JSON
    // keys, with array places counted from 0: the "x" in [3, "x"] is failure_codes/1.
    struct Case {
        const char* text;
        const char* location;
    } cases[] = {
        {R"({"seed": 1,)", "line 1"},
        {R"([1, 2])", "expected an object"},
        {R"({"seed": -4})", "/seed"},
        {R"({"networks": {"gads": {"interstitial": {"fill_rate": 1.5}}}})",
         "/networks/gads/interstitial/fill_rate"},
        {R"({"networks": {"gads": {"rewarded": {"failure_codes": [3, "x"]}}}})",
         "/networks/gads/rewarded/failure_codes/1"},
        {R"({"networks": {"gads": {"interstitials": {}}}})", "/networks/gads/interstitials"},
        {R"({"networks": {"nimbo": {"placements": {"video": "movie"}}}})",
         "/networks/nimbo/placements/video"},
        {R"({"all_networks": {"movie": {}}})", "/all_networks/movie: expected an ad kind"},
        {R"({"all_networks": {"banner": {"min_interval": 30}}})",
         "/all_networks/banner/min_interval: expected no frequency cap"},
        {R"({"all_networks": {"interstitial": {"fill_rate": 0.5}}})",
         "/all_networks/interstitial/fill_rate: expected min_interval or max_per_session"},
        {R"({"all_networks": {"rewarded": {"max_per_session": -1}}})",
         "/all_networks/rewarded/max_per_session: expected a number of shows from 0"},
        {R"({"all_networks": {"interstitial": {"min_interval": 4000}}})",
         "/all_networks/interstitial/min_interval: expected a number from 0 to 3600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A harness for each row keeps an entry logged for one bad file from satisfying the checks
        // of the next.
        engine::testing::Harness h;
        write_profile(h, c.text);
        const auto& p = gads::network().profile();
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, adsim::kProfileFileName));
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, c.location));
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, "using the default profile"));
        // Refused values must not show through: the rows with a fill_rate of 1.5 and 0.5 still
        // read 1 here.
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Interstitial).fill_rate, 1);
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Rewarded).fill_rate, 1);
    }
}

// Read as content is: only a regular file of a bounded size, every number in its range and never
// narrowed, and each problem named with the file and where it is; the shipped profile is used.
TEST(AdNetworkProfile, WhatIsNoProfileFileIsRefusedWithItsLocation) {
    namespace fs = std::filesystem;
    // make receives the path where the profile is expected and creates something there, since a
    // pipe or a link cannot be given as text. Reading must not depend on opening the path blindly:
    // a plain open of a pipe waits for a writer, and /dev/zero never ends.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* says;
    } cases[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "it is a pipe"},
        {"a link to a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "it is a device"},
        {"a link to nothing", [](const fs::path& f) { fs::create_symlink("no-such-file", f); },
         "it does not exist"},
        {"too large",
         [](const fs::path& f) {
             // Spaces after {} are valid JSON, so the size alone can get this file refused: it is
             // two bytes over the limit.
             std::ofstream(f) << "{}" << std::string(adsim::kMaxProfileBytes, ' ');
         },
         "at most 1048576 bytes"},
        {"a number beyond a double",
         [](const fs::path& f) {
             // The largest double is about 1.8e308. Column 52 is the 1 of 1e400, counting from 1,
             // so the number is reported by its position in the text and not by a key path.
             std::ofstream(f) << R"({"networks": {"gads": {"interstitial": {"latency": 1e400}}}})";
         },
         "line 1, column 52: expected a number within the range of a double"},
        {"a failure code beyond an int",
         [](const fs::path& f) {
             // 4294967299 is 2^32 + 3, which cut down to 32 bits would become 3, a plausible code.
             // The log entry is what proves it was refused and not narrowed.
             std::ofstream(f)
                 << R"({"networks": {"gads": {"rewarded": {"failure_codes": [4294967299]}}}})";
         },
         "/networks/gads/rewarded/failure_codes/0: expected an error code from 0 to 2147483647"},
        {"a negative failure code",
         [](const fs::path& f) {
             std::ofstream(f) << R"({"networks": {"gads": {"rewarded": {"failure_codes": [-1]}}}})";
         },
         "/networks/gads/rewarded/failure_codes/0"},
        {"a negative interval",
         [](const fs::path& f) {
             // The mistake is under nimbo while the checks below read gads, so this row also shows
             // that one bad entry discards the file for both networks.
             std::ofstream(f)
                 << R"({"networks": {"nimbo": {"interstitial": {"min_interval": -1}}}})";
         },
         "/networks/nimbo/interstitial/min_interval: expected a number from 0 to 3600"},
        {"a fractional session cap",
         [](const fs::path& f) {
             // A session cap counts shows, so 1.5 must be refused and not cut down to 1.
             std::ofstream(f)
                 << R"({"networks": {"gads": {"rewarded": {"max_per_session": 1.5}}}})";
         },
         "/networks/gads/rewarded/max_per_session"},
        {"a cap on banners",
         [](const fs::path& f) {
             std::ofstream(f) << R"({"networks": {"gads": {"banner": {"min_interval": 30}}}})";
         },
         "/networks/gads/banner/min_interval: expected no frequency cap"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::Harness h;
        const fs::path file = h.data_dir() / adsim::kProfileFileName;
        c.make(file);
        const auto& p = gads::network().profile();
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, file.string()));
        EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_bad, c.says));
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Interstitial).latency, 0.5);
        EXPECT_EQ(p.kind(AdKind::Rewarded).failure_codes, std::vector<int>{3});
        // An interval of 90 tells the shipped profile from a file that merely sets no cap, which
        // gives 0 as the last test shows.
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Interstitial).min_interval, 90) << "the shipped profile";
    }
}

TEST(AdNetworkProfile, WithoutAFileTheShippedProfileCapsInterstitialsOnly) {
    engine::testing::Harness h;
    for (const char* name : {"gads", "nimbo"}) {
        SCOPED_TRACE(name);
        const auto& p = adsim::network(name).profile();
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Interstitial).min_interval, 90);
        EXPECT_FALSE(p.kind(AdKind::Interstitial).max_per_session);
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Rewarded).min_interval, 0);
        EXPECT_DOUBLE_EQ(p.kind(AdKind::Banner).fill_rate, 1);
    }
    // And one interstitial per 90 s over both networks together.
    const adsim::Profile shipped = adsim::load_profile(h.data_dir());
    EXPECT_DOUBLE_EQ(shipped.shared_cap(AdKind::Interstitial).min_interval, 90);
    EXPECT_FALSE(shipped.shared_cap(AdKind::Interstitial).max_per_session);
    EXPECT_DOUBLE_EQ(shipped.shared_cap(AdKind::Rewarded).min_interval, 0);
    // A data directory without a profile is a normal state, so it logs a load and no error.
    EXPECT_FALSE(h.log().has(adsim::log_items::ad_profile_bad));
    EXPECT_TRUE(h.log().has(adsim::log_items::ad_profile_loaded, adsim::kProfileFileName));

    // A file of the player's replaces the shipped one whole: this one sets no cap.
    engine::testing::Harness own;
    // The new harness is now the one gads::network() answers for, although h still exists. Its
    // file says nothing of interstitials, so their interval drops from the shipped 90 to 0.
    write_profile(own, R"({"networks": {"gads": {"rewarded": {"max_per_session": 4}}}})");
    EXPECT_DOUBLE_EQ(gads::network().profile().kind(AdKind::Interstitial).min_interval, 0);
    EXPECT_EQ(gads::network().profile().kind(AdKind::Rewarded).max_per_session, 4);
}
