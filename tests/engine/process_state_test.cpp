/*
 * Checks what a relaunch within one process clears and what it keeps, and which components hear
 * focus changes. The relaunch runs the functions held by ProcessReset objects, so the test's own
 * counter stands in for static state elsewhere, while settings come back through their file in the
 * harness's data folder.
 */
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/process_state.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "probe.h"

namespace {

int counter = 0;
const engine::ProcessReset reset_counter{[] { counter = 0; }};

class Focused : public engine::Component {
public:
    std::vector<bool> seen;
    void on_focus(bool focused) override { seen.push_back(focused); }
};

}  // namespace

TEST(ProcessState, RelaunchResetsStaticsAndKeepsStoredValues) {
    engine::testing::Harness h;
    counter = 5;
    engine::settings().set_int("coins", 120);
    engine::app().quit();
    h.relaunch();
    EXPECT_EQ(counter, 0);
    EXPECT_FALSE(engine::app().quit_requested());
    EXPECT_EQ(engine::settings().get_int("coins"), 120);
    EXPECT_TRUE(std::filesystem::exists(h.data_dir() / "settings.db"));
}

TEST(ProcessState, FocusChangesReachLiveComponents) {
    engine::register_component<Focused>("Focused");
    engine::testing::Harness h;
    auto& on = h.world().create_object("On").add_component<Focused>();
    engine::Object& off = h.world().create_object("Off");
    auto& hidden = off.add_component<Focused>();
    // Switched off before the first notification, so its list must stay empty even though the
    // component still exists.
    off.set_active(false);
    engine::app().notify_focus(false);
    engine::app().notify_focus(true);
    EXPECT_EQ(on.seen, (std::vector<bool>{false, true}));
    EXPECT_TRUE(hidden.seen.empty());
}
