/*
 * Checks what leads the player out of the game: the share button, the menu links, the promotion
 * buttons and the strip that slides those buttons past. Shares are judged by the requests and
 * calls the Android bridge records, links by the application's list of opened addresses. A share
 * stays in progress until the application has focus again, which the tests steer through
 * set_focus. The Strip fixture adds timing on top: it ticks frame by frame and turns new log
 * entries into arrivals that are compared with a timetable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/media/audio_source.h"
#include "engine/testing/harness.h"
#include "frontend/Cross_Promotion.h"
#include "frontend/frontend_log_items.h"
#include "frontend/game_links.h"
#include "frontend/register_frontend.h"
#include "frontend/sharesocial.h"
#include "game/state/GameManager1.h"
#include "platform/android/android_log_items.h"
#include "platform/android/bridge.h"

namespace {

// The strip with stops at x = 0, -60 and -120 (one second apart at the forward speed), its six
// promotion buttons, a share button and the main camera's click.
class Outward : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(QD_TEST_DATA_DIR);
        GameManager1::sound_value = 1;
        std::ifstream in(std::string(QD_TEST_DATA_DIR) + "/scenes/promotion_strip.json");
        std::stringstream text;
        text << in.rdbuf();
        h.load_scene(text.str(), "promotion_strip.json");
        h.tick();
    }
    // A running total for the loaded scene, so tests compare it with a count that rises press by
    // press.
    int clicks() { return h.component<engine::AudioSource>("/Camera").one_shot_count(); }
    const std::vector<std::string>& opened() { return engine::app().opened_urls(); }
    float x() { return h.object("/Content").transform().position().x; }
    // The tick after the notification gives components a frame in which to react to the new focus
    // state.
    void set_focus(bool focused) {
        engine::app().notify_focus(focused);
        h.tick();
    }

    engine::testing::Harness h;
};

TEST_F(Outward, ShareSendsTheChallengeThroughTheBridgeAndPutsItOnTheClipboard) {
    // The hook writes to this local through a reference, so it is taken off again after the press.
    std::string pasted;
    android::set_clipboard_hook([&](const std::string& text) { pasted = text; });
    ASSERT_TRUE(h.press("/Share"));
    android::set_clipboard_hook(nullptr);

    const std::string body =
        "I challenge you to beat my high score in Quarry Dash. Get the Quarry Dash app from the "
        "link below. \nCheers\n\nhttps://quarrydash.example/get";
    ASSERT_EQ(android::share_requests().size(), 1u);
    const android::ShareRequest& share = android::share_requests()[0];
    EXPECT_EQ(share.subject, "I challenge you to beat my high score in Quarry Dash");
    EXPECT_EQ(share.text, body);
    EXPECT_EQ(share.chooser_title, "Share your high score");
    EXPECT_EQ(android::clipboard(), body);
    EXPECT_EQ(pasted, body);
    EXPECT_TRUE(h.log().has(android::log_items::share_to_clipboard, "Cheers"));

    // The calls, in the order the runtime expects them.
    using K = android::CallKind;
    struct Expected {
        K kind;
        const char* member;
    };
    const Expected order[] = {{K::NewObject, "<init>"},         {K::GetStatic, "ACTION_SEND"},
                              {K::Call, "setAction"},           {K::Call, "setType"},
                              {K::GetStatic, "EXTRA_SUBJECT"},  {K::Call, "putExtra"},
                              {K::GetStatic, "EXTRA_TEXT"},     {K::Call, "putExtra"},
                              {K::CallStatic, "createChooser"}, {K::GetStatic, "currentActivity"},
                              {K::Call, "startActivity"}};
    const auto& calls = android::calls();
    // The sizes must match before the loop, since it indexes both lists by the same i and the
    // checks after it read calls 0, 2 and 3 directly.
    ASSERT_EQ(calls.size(), std::size(order));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, order[i].kind) << i;
        EXPECT_EQ(calls[i].member, order[i].member) << i;
    }
    EXPECT_EQ(calls[0].class_name, "android.content.Intent");
    EXPECT_EQ(calls[3].arguments, std::vector<std::string>{"text/plain"});
    EXPECT_EQ(calls[2].arguments, std::vector<std::string>{"android.intent.action.SEND"});
}

TEST_F(Outward, ASecondPressDuringAShareIsIgnoredUntilFocusReturns) {
    auto& share = h.component<sharesocial>("/Share");
    ASSERT_TRUE(h.press("/Share"));
    set_focus(false);  // the share sheet takes over
    // The press itself still succeeds, as the button is there to be pressed; it is the request
    // count that shows it was ignored.
    ASSERT_TRUE(h.press("/Share"));
    h.tick(30);
    EXPECT_TRUE(share.isProcessing);
    EXPECT_EQ(android::share_requests().size(), 1u);

    // Regained focus clears isProcessing, and only then does another press raise the count to two.
    set_focus(true);
    EXPECT_FALSE(share.isProcessing);
    ASSERT_TRUE(h.press("/Share"));
    EXPECT_EQ(android::share_requests().size(), 2u);
}

TEST_F(Outward, AShareWhoseSheetNeverTookFocusEndsOnTheNextFrame) {
    auto& share = h.component<sharesocial>("/Share");
    ASSERT_TRUE(h.press("/Share"));
    EXPECT_TRUE(share.isProcessing);
    // Focus was never lost, so the wait for it is already met when the next frame runs.
    h.tick();
    EXPECT_FALSE(share.isProcessing);
}

TEST_F(Outward, InTheEditorAShareSendsNothingButStillWaitsForFocus) {
    engine::app().set_editor(true);
    // Focus is taken away before the press; with focus held, the share would end on the next frame
    // and the wait could not be seen.
    set_focus(false);
    ASSERT_TRUE(h.press("/Share"));
    h.tick(5);
    EXPECT_TRUE(android::calls().empty());
    EXPECT_TRUE(h.component<sharesocial>("/Share").isProcessing);
    set_focus(true);
    EXPECT_FALSE(h.component<sharesocial>("/Share").isProcessing);
}

TEST_F(Outward, MenuLinksOpenTheirAddressesAndOnlyTheButtonsPlayTheClick) {
    // The links are plain functions without arguments, so the table can hold them as pointers
    // beside the address each must open.
    struct Case {
        bool (*open)();
        const char* url;
    };
    const Case cases[] = {{game_links::RateUs, "market://details?id=com.quarrydash.game"},
                          {game_links::MoreGames, "market://search?q=pub:Quarry%20Dash%20Studio"},
                          {game_links::Privacy, "https://quarrydash.example/privacy"}};
    int expected_clicks = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_TRUE(c.open());
        EXPECT_EQ(opened().back(), c.url);
        EXPECT_EQ(clicks(), ++expected_clicks);
    }
    EXPECT_TRUE(game_links::OpenURL("https://quarrydash.example/news"));
    EXPECT_EQ(opened().back(), "https://quarrydash.example/news");
    EXPECT_EQ(clicks(), expected_clicks) << "OpenURL plays no click";
    EXPECT_FALSE(game_links::OpenURL("file:///etc/passwd")) << "refused by the application";
    // Three menu links and the news page make four; the refused file address is not recorded.
    EXPECT_EQ(opened().size(), 4u);
}

TEST_F(Outward, EachPromotionButtonOpensItsOwnLinkAndUnsafeOnesAreRefused) {
    const char* const buttons[][2] = {
        {"/Content/Menu1", "market://details?id=com.quarrydash.promo.menu1"},
        {"/Content/Menu2", "market://details?id=com.quarrydash.promo.menu2"},
        {"/Content/Menu3", "market://details?id=com.quarrydash.promo.menu3"},
        {"/Content/Play1", "https://quarrydash.example/promo/gameplay1"},
        {"/Content/Play2", "https://quarrydash.example/promo/gameplay2"},
        {"/Content/Play3", "https://quarrydash.example/promo/gameplay3"}};
    for (const auto& b : buttons) {
        ASSERT_TRUE(h.press(b[0])) << b[0];
        EXPECT_EQ(opened().back(), b[1]) << b[0];
    }
    EXPECT_EQ(opened().size(), 6u);

    auto& strip = h.component<Cross_Promotion>("/Strip");
    // The links are changed on the live component, which shows that a press uses the current
    // value. A script address and an empty one both leave the count at six, although the presses
    // themselves succeed.
    strip.Cp_Gp_Button_2_Link = "javascript:alert(1)";
    strip.Cp_MM_Button_1_Link = "";
    ASSERT_TRUE(h.press("/Content/Play2"));
    ASSERT_TRUE(h.press("/Content/Menu1"));
    EXPECT_EQ(opened().size(), 6u);
}

// Arrivals of the strip: real time since enabling, the log line and where the strip stopped.
struct Arrival {
    double at;
    bool back_at_start;
    float x;
};

// Adds a clock to the outward scene. Call enable() before run_for(), because arrival times are
// measured from the moment it stores in since_.
class Strip : public Outward {
protected:
    std::vector<Arrival> run_for(double real_seconds) {
        std::vector<Arrival> out;
        const double start = h.time().real_time();
        const double end = start + real_seconds;
        // The small slack keeps rounding in the summed frame times from adding one more tick at
        // the end.
        while (h.time().real_time() < end - 1e-9) {
            // Both counts are taken before the tick, so a higher count afterwards means the strip
            // arrived during this very frame, and time and position are read at once.
            const auto forward = h.log().count(frontend::log_items::strip_arrived);
            const auto back = h.log().count(frontend::log_items::strip_back_at_start);
            h.tick();
            if (h.log().count(frontend::log_items::strip_arrived) > forward)
                out.push_back({h.time().real_time() - since_, false, x()});
            if (h.log().count(frontend::log_items::strip_back_at_start) > back)
                out.push_back({h.time().real_time() - since_, true, x()});
        }
        return out;
    }
    void enable() {
        h.object("/Strip").set_active(true);
        since_ = h.time().real_time();
    }
    void expect_cycle(const std::vector<Arrival>& got) {
        // Start delay 2 s; 1 s to each stop; 2 s rest after every arrival; back in 1 s.
        const Arrival expected[] = {
            {3, false, -60}, {6, false, -120}, {9, true, 0}, {12, false, -60}};
        ASSERT_EQ(got.size(), std::size(expected));
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            // The time may be off by two and a half frames at sixty per second, about 0.04
            // seconds. The position may be off by 2.5 units, where the forward slide covers 60
            // units in a second and the way back 120.
            EXPECT_NEAR(got[i].at, expected[i].at, 2.5 / 60);
            EXPECT_EQ(got[i].back_at_start, expected[i].back_at_start);
            EXPECT_NEAR(got[i].x, expected[i].x, 2.5);
        }
    }
    double since_ = 0;
};

TEST_F(Strip, VisitsEachStopReturnsToTheStartAndRestsTwoSecondsAfterEveryArrival) {
    enable();
    EXPECT_FLOAT_EQ(x(), 0) << "reset to stop 0";
    EXPECT_FLOAT_EQ(h.object("/Content").transform().position().y, 5);
    // Long enough for the arrival at 12 and too short for the one due at 15, so exactly four are
    // found.
    expect_cycle(run_for(12.5));
}

TEST_F(Strip, KeepsSlidingWhileTheGameIsPausedButWaitsForGameTimeToStart) {
    enable();
    h.world().time().set_time_scale(0);
    EXPECT_TRUE(run_for(5).empty());
    EXPECT_FLOAT_EQ(x(), 0) << "the start delay is game time";

    h.world().time().set_time_scale(1);
    // The clock restarts here, since the five paused seconds used up none of the start delay and
    // would shift every arrival.
    since_ = h.time().real_time();
    while (!h.component<Cross_Promotion>("/Strip").starting_wait) h.tick();
    h.world().time().set_time_scale(0);  // paused as soon as the delay ends
    // Only the rest of the 12.5 seconds is run, about 10.5 after the delay, so the same timetable
    // holds although game time now stands still.
    expect_cycle(run_for(12.5 - (h.time().real_time() - since_)));
}

TEST_F(Strip, DisablingAndEnablingStartsOverFromStopZero) {
    enable();
    // Four seconds end inside the rest at stop 1, which lasts from 3 to 5, so the strip is
    // switched off with a pause pending.
    run_for(4);
    h.object("/Strip").set_active(false);
    h.tick();
    enable();
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(h.component<Cross_Promotion>("/Strip").counter, 1);
    // Stale pause routines from the first run may end a rest early; the next arrival still is
    // stop 1 once the start delay is over.
    const auto got = run_for(3.5);
    // Stops the test before front() is called, which is undefined on an empty vector.
    ASSERT_FALSE(got.empty());
    EXPECT_NEAR(got.front().x, -60, 2.5);
}

}  // namespace
