/*
 * Logs three events through the analytics module and checks them twice, once with its in-memory
 * queries and once by parsing the JSON-lines file in the harness's data folder, before a relaunch
 * empties the memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/testing/harness.h"
#include "platform/analytics/analytics.h"

TEST(Analytics, EventsAreKeptInMemoryAndAppendedAsJsonLines) {
    engine::testing::Harness h;
    analytics::log_event("GamePlay", "M1_LevelWin", 4);
    analytics::log_event("GamePlay", "M1_LevelFailed", 5);
    // Shares its parameter name with the first event, so values_of has to match the event name
    // too: 4 comes back, without the 9.
    analytics::log_event("Other", "M1_LevelWin", 9);
    EXPECT_EQ(analytics::values_of("GamePlay", "M1_LevelWin"), (std::vector<std::int64_t>{4}));
    ASSERT_EQ(analytics::events().size(), 3u);

    std::ifstream in(h.data_dir() / "analytics.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "GamePlay");
    EXPECT_EQ(lines[1]["parameters"]["M1_LevelFailed"], 5);

    h.relaunch();
    EXPECT_TRUE(analytics::events().empty()) << "a fresh process starts with no events in memory";
}
