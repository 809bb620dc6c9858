// Bad content the game would only meet in the middle of a game (a level's template, the
// gameplay scene, a vehicle record, a sound, a picture) stops the start: exit status 1 with the
// file and the place in it named, in place of a loading screen that never ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/testing/temp_dir.h"
#include "run_app.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void cut_to_two_thirds(std::vector<char>& bytes) {
    bytes.resize(bytes.size() * 2 / 3);
}

// Flips a bit in the first image data chunk, past its length and type.
void damage_image_data(std::vector<char>& bytes) {
    const std::string all(bytes.begin(), bytes.end());
    const auto at = all.find("IDAT");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 4 + 20] ^= 0x04;
}

struct Damage {
    const char* kind;
    const char* file;
    void (*damage)(std::vector<char>&);
    const char* location;  // how the place in the file is named
};

TEST(StartContentCheck, RefusesToStartNamingTheDamagedFileAndThePlace) {
    const Damage cases[] = {
        {"record", "vehicles/taxi.json", cut_to_two_thirds, " at line "},
        {"scene", "scenes/parking.json", cut_to_two_thirds, " at line "},
        {"template", "templates/parking_level_07.json", cut_to_two_thirds, " at line "},
        {"sound", "sounds/horn.wav", cut_to_two_thirds, " at byte "},
        {"picture", "pictures/icon_pause.png", damage_image_data, " at image data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        engine::testing::TempDir assets{"qd-bad-content"};
        engine::testing::TempDir data{"qd-bad-content-data"};
        fs::copy(fs::path(QD_SOURCE_DIR) / "assets", assets.path(), fs::copy_options::recursive);
        auto bytes = read_bytes(assets.path() / c.file);
        ASSERT_FALSE(bytes.empty());
        c.damage(bytes);
        write_bytes(assets.path() / c.file, bytes);

        const auto run =
            app_test::run_app("--headless --mute --frames 1 --assets " + assets.path().string() +
                              " --data-dir " + data.path().string());
        EXPECT_EQ(run.status, 1) << run.output;
        const std::string named = "cannot start: " + (assets.path() / c.file).string() + c.location;
        EXPECT_NE(run.output.find(named), std::string::npos) << run.output;
    }
}

TEST(StartContentCheck, TheGamesOwnContentStarts) {
    engine::testing::TempDir data{"qd-good-content-data"};
    const auto run =
        app_test::run_app("--headless --mute --frames 2 --assets " + std::string(QD_SOURCE_DIR) +
                          "/assets --data-dir " + data.path().string());
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
