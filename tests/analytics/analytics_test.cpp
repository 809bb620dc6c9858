/*
 * Logs events through the analytics calls and compares two results: the list kept in memory and
 * the JSON lines file in the harness's data folder. The exact counts rely on a test starting with
 * no events in memory, and relaunching the harness brings that state back. The last test prepares
 * the files by hand before logging, so that a single event is enough to cause a rotation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/testing/harness.h"
#include "platform/analytics/analytics.h"

TEST(Analytics, EventsAreKeptInMemoryAndAppendedAsJsonLines) {
    engine::testing::Harness h;
    analytics::log_event("GamePlay", "M1_LevelWin", 4);
    analytics::log_event("GamePlay", "M1_LevelFailed", 5);
    analytics::log_event("Other", "M1_LevelWin", 9);
    // Both names must match: 5 has another parameter and 9 another event, so 4 alone is left.
    EXPECT_EQ(analytics::values_of("GamePlay", "M1_LevelWin"), (std::vector<std::int64_t>{4}));
    ASSERT_EQ(analytics::events().size(), 3u);

    std::ifstream in(h.data_dir() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // A torn or merged line makes parse throw, which fails the test too.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "GamePlay");
    EXPECT_EQ(lines[1]["parameters"]["M1_LevelFailed"], 5);

    h.relaunch();
    EXPECT_TRUE(analytics::events().empty()) << "a fresh process starts with no events in memory";
}

TEST(Analytics, MemoryKeepsOnlyTheNewestEvents) {
    engine::testing::Harness h;
    const auto total = static_cast<std::int64_t>(analytics::kKeptEvents) + 25;
    // The value is the index, so the front shows what was dropped: 0 to 24 go, 25 stays.
    for (std::int64_t i = 0; i < total; ++i) analytics::log_event("GamePlay", "M1_LevelStart", i);
    ASSERT_EQ(analytics::events().size(), analytics::kKeptEvents);
    EXPECT_EQ(analytics::events().front().parameters.at("M1_LevelStart"), 25);
    EXPECT_EQ(analytics::values_of("GamePlay", "M1_LevelStart").back(), total - 1);
}

TEST(Analytics, AFullFileIsRotatedAndTheOneBeforeDropped) {
    engine::testing::Harness h;
    const auto file = h.data_dir() / "analytics.jsonl";
    const auto rotated = h.data_dir() / "analytics.jsonl.1";
    std::ofstream(rotated) << "the oldest\n";
    // A file one line short of its limit, as a long session leaves it.
    std::ofstream(file) << std::string(analytics::kFileLimitBytes - 10, 'x') << '\n';
    // The file holds limit - 10 + 1 = limit - 9 bytes, and this event's JSON needs more than the 9
    // left.
    analytics::log_event("GamePlay", "M1_LevelWin", 7);

    EXPECT_EQ(std::filesystem::file_size(rotated), analytics::kFileLimitBytes - 9)
        << "the full file moved aside, the older one gone";
    std::ifstream in(file);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(nlohmann::json::parse(line)["parameters"]["M1_LevelWin"], 7);
    EXPECT_FALSE(std::getline(in, line)) << "the new file holds only the new line";

    analytics::log_event("GamePlay", "M1_LevelWin", 8);
    EXPECT_EQ(std::filesystem::file_size(rotated), analytics::kFileLimitBytes - 9)
        << "a file with room is appended to";
}
