/*
 * Feeds raw input into engine::input() and checks the per-frame view that components read. Calls
 * such as press_finger or set_key change raw state; the next tick of the current world turns it
 * into touches, key edges and typed text, which hold until the tick after. A test therefore feeds,
 * ticks, then reads, in that order. The last tests cover a relaunch, a second world and
 * InputScript, which feeds and ticks in one call.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/reflect.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"

using engine::Key;
using engine::Touch;
using engine::TouchPhase;
using engine::testing::Harness;

namespace {

// Counts the frames in which Up and D both read held.
class HeldCounter : public engine::Component {
public:
    int frames = 0;
    void on_frame() override {
        // The bool adds 1 or 0. Counting in on_frame shows what a component sees during the frame,
        // not what is left after it.
        frames += engine::input().key(Key::Up) && engine::input().key(Key::D);
    }
};

class Input : public ::testing::Test {
protected:
    // The touches of this frame as (finger, phase) pairs, in order.
    std::vector<std::pair<int, TouchPhase>> phases() const {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& t : in.touches()) out.emplace_back(t.finger_id, t.phase);
        return out;
    }
    using Phases = std::vector<std::pair<int, TouchPhase>>;

    Harness h;
    // Declared after h, so the harness is built first. The same reference stays in use across a
    // relaunch.
    engine::Input& in = engine::input();
};

}  // namespace

TEST_F(Input, AFingerGoesThroughItsPhasesFrameByFrame) {
    in.press_finger(4, {100, 200});
    EXPECT_EQ(in.touch_count(), 0) << "raw state shows only from the next frame on";
    h.tick();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).finger_id, 4);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, glm::vec2(100, 200));
    EXPECT_EQ(in.touch(0).delta_position, glm::vec2(0));

    h.tick();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    // The delta is the new position minus the last frame's: (110 - 100, 195 - 200) = (10, -5).
    in.move_finger(4, {110, 195});
    h.tick();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).delta_position, glm::vec2(10, -5));
    h.tick();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(0).delta_position, glm::vec2(0)) << "the delta is per frame";

    in.move_finger(4, {120, 195});
    // Move and lift fall in one frame: the touch reads Ended, not Moved, but still carries the
    // final position and the step of 10.
    in.release_finger(4);
    h.tick();
    ASSERT_EQ(in.touch_count(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, glm::vec2(120, 195));
    EXPECT_EQ(in.touch(0).delta_position, glm::vec2(10, 0));
    h.tick();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_THROW(in.touch(0), std::out_of_range);
}

TEST_F(Input, TwoFingersKeepTheirOwnPhasesInTheOrderTheyWentDown) {
    in.press_finger(7, {10, 10});
    h.tick();
    in.press_finger(3, {50, 50});
    h.tick();
    // The list follows the order of pressing, not the finger number, so 7 stays ahead of 3.
    EXPECT_EQ(phases(), (Phases{{7, TouchPhase::Stationary}, {3, TouchPhase::Began}}));
    in.release_finger(7);
    in.move_finger(3, {60, 50});
    h.tick();
    EXPECT_EQ(phases(), (Phases{{7, TouchPhase::Ended}, {3, TouchPhase::Moved}}));
    ASSERT_NE(in.find_touch(3), nullptr);
    EXPECT_EQ(in.find_touch(3)->delta_position, glm::vec2(10, 0));
    h.tick();
    EXPECT_EQ(phases(), (Phases{{3, TouchPhase::Stationary}}));
    EXPECT_EQ(in.find_touch(7), nullptr);
}

TEST_F(Input, AFingerLiftedBeforeAnyFrameSawItStillBeginsThenEnds) {
    in.press_finger(1, {5, 5});
    // Press and lift arrive before one tick and are spread over two frames, so code that waits for
    // Began still sees a very short tap.
    in.release_finger(1);
    h.tick();
    EXPECT_EQ(phases(), (Phases{{1, TouchPhase::Began}}));
    h.tick();
    EXPECT_EQ(phases(), (Phases{{1, TouchPhase::Ended}}));
    h.tick();
    EXPECT_TRUE(phases().empty());
    in.move_finger(1, {9, 9});
    in.release_finger(1);
    h.tick();
    EXPECT_TRUE(phases().empty()) << "a finger that is not down cannot move or lift";
}

TEST_F(Input, TheMouseIsFingerZeroWhileNoFingerIsDown) {
    in.set_mouse({300, 400}, false);
    h.tick();
    EXPECT_EQ(in.touch_count(), 0) << "a hovering mouse is no finger";
    EXPECT_EQ(in.mouse_position(), glm::vec2(300, 400));

    in.set_mouse({300, 400}, true);
    h.tick();
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Began}}));
    in.set_mouse({310, 400}, true);
    h.tick();
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Moved}}));
    in.set_mouse({310, 400}, false);
    h.tick();
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Ended}}));

    // A finger takes over from a held mouse button; the mouse comes back only on a new press.
    in.set_mouse({310, 400}, true);
    h.tick();
    in.press_finger(5, {1, 1});
    h.tick();
    // The held mouse button is canceled rather than ended, in the same frame in which the finger
    // begins.
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Canceled}, {5, TouchPhase::Began}}));
    in.release_finger(5);
    h.tick();
    // Passing true again is no change of the button, so it starts no touch; the up and down calls
    // further on do, even with no frame between them.
    in.set_mouse({320, 400}, true);
    h.tick();
    EXPECT_TRUE(phases().empty()) << "the button is still the one held before the finger came";
    in.set_mouse({320, 400}, false);
    in.set_mouse({320, 400}, true);
    h.tick();
    EXPECT_EQ(phases(), (Phases{{0, TouchPhase::Began}}));

    in.press_finger(2, {1, 1});
    h.tick();
    in.set_mouse({0, 0}, false);
    in.set_mouse({0, 0}, true);
    h.tick();
    EXPECT_EQ(phases(), (Phases{{2, TouchPhase::Stationary}})) << "no mouse finger while touching";
}

TEST_F(Input, CanceledFingersReadCanceledOnceThenGo) {
    in.press_finger(1, {5, 5});
    h.tick();
    in.press_finger(2, {6, 6});  // never seen by a frame
    // Unlike a lift, which turns an unseen press into Began and then Ended, a cancel drops it
    // completely.
    in.cancel_touches();
    h.tick();
    EXPECT_EQ(phases(), (Phases{{1, TouchPhase::Canceled}}));
    h.tick();
    EXPECT_TRUE(phases().empty());
}

TEST_F(Input, KeysReadHeldPressedAndReleasedPerFrame) {
    struct Step {
        std::vector<bool> feed;  // set_key calls for Space before the frame
        bool held, pressed, released;
    };
    // Held is the state after the final call, while pressed and released record that an edge
    // happened at all: feeding true, false gives not held, pressed and released.
    const std::vector<Step> steps = {
        {{true}, true, true, false},              // goes down
        {{}, true, false, false},                 // stays down
        {{true}, true, false, false},             // repeated down is no new press
        {{false}, false, false, true},            // goes up
        {{}, false, false, false},                // stays up
        {{true, false}, false, true, true},       // tapped between two frames
        {{true, false, true}, true, true, true},  // bounced, ends down
    };
    // The steps share one key and run in order, so each starts from the state the last one left.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (bool down : steps[i].feed) in.set_key(Key::Space, down);
        h.tick();
        EXPECT_EQ(in.key(Key::Space), steps[i].held) << "step " << i;
        EXPECT_EQ(in.key_pressed(Key::Space), steps[i].pressed) << "step " << i;
        EXPECT_EQ(in.key_released(Key::Space), steps[i].released) << "step " << i;
        EXPECT_FALSE(in.key(Key::Enter));
    }
}

TEST_F(Input, TypedTextLastsOneFrameWithoutControlCharacters) {
    in.type_text("ab\n");
    // This is one UTF-8 character of two bytes, and both must come through the filter that drops
    // the newline.
    in.type_text("\xc3\xa9");
    EXPECT_EQ(in.typed_text(), "");
    h.tick();
    EXPECT_EQ(in.typed_text(), "ab\xc3\xa9");
    h.tick();
    EXPECT_EQ(in.typed_text(), "");
}

TEST_F(Input, AProcessResetRestoresTheFirstLaunchState) {
    EXPECT_EQ(in.screen_size(), glm::vec2(1280, 720));
    EXPECT_EQ(in.tilt(), glm::vec3(0, -1, 0));
    in.set_screen_size(800, 600);
    in.set_tilt({0.3f, -0.9f, 0});
    in.set_key(Key::W, true);
    in.press_finger(1, {5, 5});
    h.tick();
    EXPECT_THROW(in.set_screen_size(-1, 10), std::invalid_argument);

    h.relaunch();
    EXPECT_EQ(in.screen_size(), glm::vec2(1280, 720));
    EXPECT_EQ(in.tilt(), glm::vec3(0, -1, 0));
    // A finger or key left over in the raw state would show up only after this tick.
    h.tick();
    EXPECT_EQ(in.touch_count(), 0);
    EXPECT_FALSE(in.key(Key::W));
}

TEST_F(Input, OnlyTheCurrentWorldAdvancesTheInput) {
    in.press_finger(1, {5, 5});
    {
        // A new World is the current one until it is destroyed. Ticking h meanwhile must not use
        // up the press, which is why Began appears in other and Stationary only after it is gone.
        engine::World other;
        h.tick();
        EXPECT_EQ(in.touch_count(), 0) << "the harness world is not current while another lives";
        other.tick(Harness::kDefaultDelta);
        EXPECT_EQ(phases(), (Phases{{1, TouchPhase::Began}}));
    }
    h.tick();
    EXPECT_EQ(phases(), (Phases{{1, TouchPhase::Stationary}}));
}

TEST_F(Input, ScriptedStepsRunOneFrameEach) {
    engine::testing::InputScript script(h);
    const auto start = h.time().frame_count();
    script.down({10, 10}, 2);
    EXPECT_EQ(phases(), (Phases{{2, TouchPhase::Began}}));
    script.move({20, 10}, 2);
    EXPECT_EQ(phases(), (Phases{{2, TouchPhase::Moved}}));
    script.up(2);
    EXPECT_EQ(phases(), (Phases{{2, TouchPhase::Ended}}));
    script.key_down(Key::Left);
    EXPECT_TRUE(in.key_pressed(Key::Left));
    script.key_up(Key::Left);
    EXPECT_TRUE(in.key_released(Key::Left));
    EXPECT_EQ(h.time().frame_count() - start, 5u);

    // The type has to be registered before the scene that names it is loaded.
    engine::register_component<HeldCounter>("HeldCounter");
    h.load_scene(
        R"({"name": "s", "objects": [{"name": "C", "components": [{"type": "HeldCounter"}]}]})");
    script.hold_keys({Key::Up, Key::D}, 3);
    // The keys are held for three frames and released in one more, which is the frame being read
    // now: the counter stays at 3 and both keys read released.
    EXPECT_EQ(h.component<HeldCounter>("/C").frames, 3);
    EXPECT_TRUE(in.key_released(Key::Up));
    EXPECT_TRUE(in.key_released(Key::D));
}
