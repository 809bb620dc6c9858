/*
 * Checks how the process-wide settings store remembers its directory. open_settings chooses one,
 * settings() returns the store there, and the choice outlasts both close_settings and a failed
 * open. The fixture resets the process state around each test, and a default folder that appears
 * unasked reveals a wrong fallback.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/data_dir.h"
#include "engine/process_state.h"
#include "engine/testing/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Points the default data directory into the test's folder, so a wrong fallback shows there
// instead of writing into the account's own data.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string before setenv, which may invalidate what getenv returned.
        if (const char* value = std::getenv("QUARRY_DASH_DATA_DIR")) saved_ = value;
        ::setenv("QUARRY_DASH_DATA_DIR", default_dir_.c_str(), 1);
        process_state::reset_all();
    }
    void TearDown() override {
        // Resets while the variable and the test folder are both still in place, since members are
        // destroyed after TearDown.
        process_state::reset_all();
        if (saved_) {
            ::setenv("QUARRY_DASH_DATA_DIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("QUARRY_DASH_DATA_DIR");
        }
    }

    engine::testing::TempDir dir_{"quarry-dash-settings"};
    fs::path default_dir_ = dir_.path() / "default";
    fs::path chosen_ = dir_.path() / "chosen";

private:
    // Empty means the variable was unset, which TearDown restores with unsetenv, not as an empty
    // value.
    std::optional<std::string> saved_;
};

TEST_F(SettingsTest, FailedOpenStaysFailedAndNothingIsWrittenElsewhere) {
    fs::create_directories(chosen_);
    std::ofstream(chosen_ / kSettingsFileName) << "not a settings file, not even close to one";
    std::string first;
    try {
        open_settings(chosen_);
        FAIL() << "opened a damaged store";
    } catch (const StoreError& error) {
        first = error.what();
    }
    // Two calls, because the first must not clear the remembered failure and let the second open a
    // store.
    for (int call = 0; call < 2; ++call) {
        try {
            settings().set_int("laps", 1);
            ADD_FAILURE() << "settings() opened a store after the chosen one failed";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.what(), first);
        }
    }
    EXPECT_FALSE(fs::exists(default_dir_));

    // Choosing again is a new attempt.
    const fs::path other = dir_.path() / "other";
    open_settings(other).set_int("laps", 2);
    EXPECT_EQ(settings().get_int("laps"), 2);
    EXPECT_EQ(settings().path(), other / kSettingsFileName);
}

TEST_F(SettingsTest, ClosedStoreReopensInTheChosenDirectory) {
    open_settings(chosen_).set_int("laps", 3);
    close_settings();
    // After the close, settings() must reopen the chosen store by itself.
    EXPECT_EQ(settings().path(), chosen_ / kSettingsFileName);
    EXPECT_EQ(settings().get_int("laps"), 3);
    EXPECT_FALSE(fs::exists(default_dir_));

    // Without a choice (a fresh process) the default directory is the one.
    process_state::reset_all();
    EXPECT_EQ(settings().path(), default_dir_ / kSettingsFileName);
}

}  // namespace
}  // namespace engine
