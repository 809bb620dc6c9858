/*
 * Pins down how resolve_data_dir chooses the data directory: the flag, then QUARRY_DASH_DATA_DIR,
 * then an absolute XDG_DATA_HOME, then HOME, and at last the account's own home. The first two are
 * taken as given, while the others get a subdirectory appended. The tests change the real process
 * environment, so the fixture saves the variables before each test and restores them afterwards.
 */
#include "engine/data_dir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A variable the tests change must be listed here, or its change leaks into later tests.
constexpr std::array<const char*, 3> kVariables = {"QUARRY_DASH_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Puts the variables the resolver reads back as they were.
class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < kVariables.size(); ++i) {
            const char* value = std::getenv(kVariables[i]);
            // The text is copied because the pointer from getenv may stop being valid once setenv
            // or unsetenv runs.
            if (value) saved_[i] = value;
        }
    }
    void TearDown() override {
        // An entry that stayed empty was unset before the test, so it is unset again rather than
        // set to "".
        for (std::size_t i = 0; i < kVariables.size(); ++i) set(kVariables[i], saved_[i]);
    }
    static void set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    std::array<std::optional<std::string>, kVariables.size()> saved_;
};

// Each row sets or unsets all three variables, so no row depends on the one before it. With xdg as
// "xdg" and home as "/home/p", the relative path is passed over and the result is
// "/home/p/.local/share/quarry-dash".
TEST_F(DataDirTest, FirstUsableSourceWins) {
    using Value = std::optional<std::string>;
    const Value unset;
    const struct {
        const char* name;
        std::optional<fs::path> flag;
        Value own;  // QUARRY_DASH_DATA_DIR
        Value xdg;
        Value home;
        fs::path expected;
    } cases[] = {
        {"flag over everything", "/flag", "/own", "/xdg", "/home/p", "/flag"},
        {"relative flag kept as given", "rel/dir", "/own", unset, "/home/p", "rel/dir"},
        {"own variable over xdg", std::nullopt, "/own", "/xdg", "/home/p", "/own"},
        {"empty own variable unused under a flag", "/flag", "", "/xdg", "/home/p", "/flag"},
        {"xdg over home", std::nullopt, unset, "/xdg", "/home/p", "/xdg/quarry-dash"},
        {"relative xdg ignored", std::nullopt, unset, "xdg", "/home/p",
         "/home/p/.local/share/quarry-dash"},
        {"empty xdg ignored", std::nullopt, unset, "", "/home/p",
         "/home/p/.local/share/quarry-dash"},
        {"home last", std::nullopt, unset, unset, "/home/p", "/home/p/.local/share/quarry-dash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("QUARRY_DASH_DATA_DIR", c.own);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(resolve_data_dir(c.flag), c.expected);
    }
}

// An empty choice of the player's is a mistake to report, not a request for the default.
TEST_F(DataDirTest, EmptyFlagOrOwnVariableIsRefused) {
    set("XDG_DATA_HOME", "/xdg");
    set("HOME", "/home/p");
    const struct {
        const char* name;
        std::optional<fs::path> flag;
        std::optional<std::string> own;
        const char* says;
    } cases[] = {
        {"empty flag", fs::path(), "/own", "flag is empty"},
        {"empty own variable", std::nullopt, "", "QUARRY_DASH_DATA_DIR is set but empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set("QUARRY_DASH_DATA_DIR", c.own);
        try {
            // Reaching the next line means that no exception came, which is the failure here; the
            // chosen path is printed to show which source was used instead.
            const fs::path chosen = resolve_data_dir(c.flag);
            ADD_FAILURE() << "chose " << chosen;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST_F(DataDirTest, WithoutHomeTheAccountsHomeIsUsed) {
    const passwd* account = ::getpwuid(::getuid());
    if (account == nullptr || account->pw_dir == nullptr || *account->pw_dir == '\0') {
        GTEST_SKIP() << "this account has no home directory";
    }
    const fs::path expected = fs::path(account->pw_dir) / ".local" / "share" / "quarry-dash";
    set("QUARRY_DASH_DATA_DIR", std::nullopt);
    set("XDG_DATA_HOME", std::nullopt);
    // An unset HOME and an empty one must both fall through to the account's entry.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        set("HOME", home ? std::optional<std::string>(home) : std::nullopt);
        EXPECT_EQ(resolve_data_dir(std::nullopt), expected);
    }
}

}  // namespace
}  // namespace engine
