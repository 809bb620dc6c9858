#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/quarry-dash/options.h"

namespace {

struct AppRun {
    int status;
    std::string output;
};

// Runs the built app with the given arguments, capturing what it printed.
AppRun run_app(const std::string& args) {
    const std::string command = std::string(QD_APP_BINARY) + " " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace

TEST(Options, ParsesFlagsAndRejectsBadOnes) {
    const auto o = app::parse_options({"--headless", "--frames", "30", "--data-dir", "/tmp/x"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.data_dir->string(), "/tmp/x");
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-1"}, {"--frames", "3x"}, {"--fly"}})
        EXPECT_THROW(app::parse_options(bad), std::invalid_argument) << bad[0];
}

TEST(App, SaysPlainlyWhatItCannotStart) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "qd-app-test";
    fs::remove_all(root);
    fs::create_directories(root / "assets");
    std::ofstream(root / "assets" / "build.json") << R"({"scenes": []})";
    const std::string common = "--headless --data-dir " + (root / "data").string() + " --assets ";

    const AppRun empty = run_app(common + (root / "assets").string());
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find("names no scenes yet"), std::string::npos) << empty.output;

    std::ofstream(root / "assets" / "build.json") << R"({"scenes": ["scenes/menu.json"]})";
    const AppRun missing = run_app(common + (root / "assets").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("build.json at /scenes/0"), std::string::npos) << missing.output;

    // The store of --data-dir is opened at start: a damaged one stops the app with its path.
    fs::create_directories(root / "bad");
    std::ofstream(root / "bad" / "settings.db") << "not a settings file, not even close to one";
    const AppRun damaged = run_app("--headless --data-dir " + (root / "bad").string());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.output.find((root / "bad" / "settings.db").string()), std::string::npos)
        << damaged.output;
    EXPECT_TRUE(fs::exists(root / "data" / "settings.db")) << "the flag's folder holds the store";

    const AppRun usage = run_app("--nonsense");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("usage: quarry-dash"), std::string::npos);
    fs::remove_all(root);
}
