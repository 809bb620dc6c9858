/*
 * Checks which links the application opens, how it starts the system's opener for them, how focus
 * listeners are called, and what a process reset restores. Link launching is off in the basic
 * fixture, so its tests see only the log and the list of opened links; the opener tests put a
 * script on PATH, switch launching on where they need it and read back what the script wrote. A
 * refused link or failed start must leave no record in that list and no child process.
 */
#include "engine/application.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/process_state.h"
#include "engine/testing/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True when this process has no child left, running or unreaped.
bool no_children() {
    // WNOHANG makes this return at once: 0 while a child is running, a pid for one that has ended,
    // and -1 with ECHILD only when there is none. An ended child is reaped by the very call that
    // finds it, so a second call may answer differently.
    return ::waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        log().set_echo(false);
        log().clear();
        // Without this, the accepted links below would be handed to the desktop's real opener.
        application_.set_launch_links(false);
    }
    void TearDown() override { log().set_echo(true); }

    Application application_;
};

TEST_F(ApplicationTest, OnlyWebAndStoreLinksAreAccepted) {
    const struct {
        std::string url;
        bool accepted;
        const char* reason;
    } cases[] = {
        {"https://example.com", true, ""},
        {"http://example.com/path?q=1&r=%20#top", true, ""},
        {"HTTPS://ok.example", true, ""},
        {"hTtP://mixed.example", true, ""},
        {"market://details?id=a", true, ""},
        {"MARKET://details?id=a", true, ""},
        {"", false, "empty"},
        {"javascript:alert(1)", false, "only http"},
        {"file:///etc/passwd", false, "only http"},
        {"ftp://files.example", false, "only http"},
        {"mailto:someone@example.com", false, "only http"},
        {"/usr/bin/xterm", false, "only http"},
        {"--help", false, "only http"},
        {"https:/one-slash.example", false, "only http"},
        {"httpsx://example.com", false, "only http"},
        {"https://", false, "no address"},
        {"https://x y", false, "whitespace"},
        {" https://leading.example", false, "whitespace"},
        {"https://a\tb", false, "control character"},
        {"https://a\nb", false, "control character"},
        {"https://a\rb", false, "control character"},
        {std::string("https://a\0b", 11), false, "control character"},
        {"https://a\x7f", false, "control character"},
        {"https://exa\u00a0mple.com", false, "non-ASCII"},
        {"https://b\u00fccher.example", false, "non-ASCII"},
    };
    std::vector<std::string> expected_opened;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "url: " << c.url);
        log().clear();
        EXPECT_EQ(application_.open_url(c.url), c.accepted);
        if (c.accepted) {
            expected_opened.push_back(c.url);
            EXPECT_TRUE(log().lines(LogLevel::Warning).empty());
        } else {
            EXPECT_TRUE(log().has(log_items::link_refused, c.reason));
        }
        EXPECT_EQ(application_.opened_urls(), expected_opened);
    }
}

TEST_F(ApplicationTest, RejectedLinksAreLoggedWithoutTheirControlCharacters) {
    EXPECT_FALSE(application_.open_url("https://a\n[error] forged"));
    const auto warnings = log().lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    // The newline is written out as the four characters \x0a, so one link stays one log line.
    EXPECT_NE(warnings[0].find("https://a\\x0a[error]"), std::string::npos) << warnings[0];
}

// Puts a stand-in opener first on PATH that records how it was called.
class OpenerTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        ASSERT_TRUE(no_children());
        // The value is copied because setenv may invalidate the pointer getenv returned. The
        // optional tells an unset PATH from an empty one, so TearDown can restore either.
        if (const char* path = std::getenv("PATH")) saved_path_ = path;
        const fs::path opener = bin_.path() / "xdg-open";
        // Shell builtins only: PATH holds nothing else.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n";
        // The script prints the argument count and the first argument into `$0.args`, beside
        // itself. The stream above is a temporary, closed by now; Linux can refuse to run a file
        // still open for writing.
        fs::permissions(opener, fs::perms::owner_all);
        args_file_ = bin_.path() / "xdg-open.args";
        ::setenv("PATH", bin_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_path_) {
            ::setenv("PATH", saved_path_->c_str(), 1);
        } else {
            ::unsetenv("PATH");
        }
        ApplicationTest::TearDown();
    }

    // Waits for the opener to finish and for the application to reap it.
    bool openers_finish() {
        // 500 tries of 10 ms: gives up after about 5 seconds instead of hanging.
        for (int i = 0; i < 500; ++i) {
            if (application_.running_openers() == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    engine::testing::TempDir bin_{"quarry-dash-app"};
    fs::path args_file_;
    std::optional<std::string> saved_path_;
};

TEST_F(OpenerTest, WithLaunchingOffNothingIsStarted) {
    EXPECT_TRUE(application_.open_url("https://example.com"));
    EXPECT_EQ(application_.opened_urls(), std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(application_.running_openers(), 0u);
    EXPECT_TRUE(no_children());
    EXPECT_FALSE(fs::exists(args_file_));
}

// Characters a shell would act on must arrive untouched, as the single argument.
TEST_F(OpenerTest, LinkReachesTheOpenerAsItsOnlyArgumentAndTheChildIsReaped) {
    const fs::path marker = bin_.path() / "pwned";
    // `${IFS}` takes the place of a space in the shell commands, because open_url refuses links
    // with whitespace.
    const std::string url = "https://example.com/?a=1&b=$(touch${IFS}" + marker.string() +
                            ")`touch${IFS}" + marker.string() + "`;x|y>z'\"";
    application_.set_launch_links(true);
    ASSERT_TRUE(application_.open_url(url));
    ASSERT_TRUE(openers_finish());
    // The count 1 shows the link was not split, the second line that nothing in it was expanded.
    EXPECT_EQ(read_file(args_file_), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(marker));
    EXPECT_TRUE(no_children());
    EXPECT_EQ(application_.opened_urls(), std::vector<std::string>{url});
}

TEST_F(OpenerTest, RejectedLinksAreNotLaunched) {
    application_.set_launch_links(true);
    EXPECT_FALSE(application_.open_url("file:///etc/passwd"));
    EXPECT_EQ(application_.running_openers(), 0u);
    EXPECT_TRUE(no_children());
    EXPECT_FALSE(fs::exists(args_file_));
}

TEST_F(OpenerTest, MissingOpenerIsReportedAndNothingRecorded) {
    // PATH holds only this directory, so no other opener is found. The failed start must be known
    // before open_url returns, as it decides both the result and whether the link is recorded.
    fs::remove(bin_.path() / "xdg-open");
    application_.set_launch_links(true);
    EXPECT_FALSE(application_.open_url("https://example.com"));
    EXPECT_TRUE(log().has(log_items::link_opener_failed, "xdg-open"));
    EXPECT_TRUE(application_.opened_urls().empty());
    EXPECT_TRUE(no_children());
}

TEST_F(ApplicationTest, FocusListenersHearEveryChangeUntilRemoved) {
    std::vector<std::string> heard;
    const auto first =
        application_.add_focus_listener([&](bool f) { heard.push_back(f ? "1:on" : "1:off"); });
    const auto second =
        application_.add_focus_listener([&](bool f) { heard.push_back(f ? "2:on" : "2:off"); });
    EXPECT_NE(first, second);

    application_.notify_focus(false);
    application_.notify_focus(true);
    application_.remove_focus_listener(first);
    application_.notify_focus(false);
    application_.remove_focus_listener(first);  // a second removal is harmless
    EXPECT_EQ(heard, (std::vector<std::string>{"1:off", "2:off", "1:on", "2:on", "2:off"}));
}

TEST_F(ApplicationTest, ListenersMayChangeTheListDuringANotification) {
    std::vector<std::string> heard;
    Application::FocusListenerId later = 0;
    Application::FocusListenerId self = 0;
    // The id is known only after the add returns, so the callback takes it by reference. It goes
    // on using its captures after removing itself, so the application must keep a running callback
    // alive until it returns.
    self = application_.add_focus_listener([&](bool) {
        heard.push_back("self");
        application_.remove_focus_listener(self);
        application_.remove_focus_listener(later);
        application_.add_focus_listener([&](bool) { heard.push_back("added"); });
    });
    later = application_.add_focus_listener([&](bool) { heard.push_back("later"); });

    application_.notify_focus(true);
    // `later` is removed before its turn and must not run; `added` joins during the call and must
    // wait for the next one.
    EXPECT_EQ(heard, std::vector<std::string>{"self"});
    application_.notify_focus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "added"}));
}

TEST(ApplicationResetTest, ProcessResetRestoresTheDefaults) {
    Application& shared = app();
    const auto expect_defaults = [&] {
        EXPECT_FALSE(shared.quit_requested());
        EXPECT_TRUE(shared.launch_links());
        EXPECT_EQ(shared.platform(), Platform::Desktop);
        EXPECT_FALSE(shared.is_editor());
        EXPECT_EQ(shared.reachability(), Reachability::ViaLocalArea);
        EXPECT_TRUE(shared.opened_urls().empty());
    };
    expect_defaults();

    int calls = 0;
    shared.add_focus_listener([&](bool) { ++calls; });
    // Must come before open_url, as launching is on by default and would start an opener.
    shared.set_launch_links(false);
    shared.quit();
    shared.set_platform(Platform::Android);
    shared.set_editor(true);
    shared.set_reachability(Reachability::NotReachable);
    ASSERT_TRUE(shared.open_url("https://example.com"));
    EXPECT_TRUE(shared.quit_requested());

    process_state::reset_all();
    expect_defaults();
    // The counter staying at 0 shows the reset dropped the listener, which refers to a local of
    // this test.
    shared.notify_focus(true);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
