/*
 * Drives the game with seeded random input and reports whether the log holds errors. run_monkey
 * loads the first scene and then repeats a fixed order: the monkey acts, the world ticks, pending
 * reads finish, the active scene is noted. Monkey takes all its decisions from one generator, so
 * adding, dropping or reordering a draw changes what a seed plays from there on. Between frames it
 * remembers the finger and the held keys as countdowns, which act() turns into input calls.
 */
#include "app/quarry-dash/monkey.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/quarry-dash/game_start.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/world.h"
#include "game/state/GameManager1.h"
#include "game/state/stored_keys.h"

namespace app {

namespace {

// What a press must never do in a run that is to go on: leave the game.
bool ends_the_game(const engine::ui::Button& button) {
    // One matching binding among several is enough. The match is on the method's name alone, so a
    // rename in the scenes has to be followed here.
    return std::any_of(button.on_click.begin(), button.on_click.end(), [](const auto& binding) {
        return binding.method == "yes_btn_pressed" || binding.method == "Quit";
    });
}

bool pressable(const engine::ui::Button& button) {
    return button.interactable && button.is_active_and_enabled() && !ends_the_game(button);
}

// held_ takes its size from this list and shares its index, so keys can be added here alone. A new
// length does change what a given seed plays.
constexpr std::array kKeys{
    engine::Key::Up,    engine::Key::Down,   engine::Key::Left,  engine::Key::Right,
    engine::Key::W,     engine::Key::A,      engine::Key::S,     engine::Key::D,
    engine::Key::Space, engine::Key::Escape, engine::Key::Enter, engine::Key::Backspace,
    engine::Key::C,     engine::Key::P,      engine::Key::M,     engine::Key::Tab};

class Monkey {
public:
    Monkey(engine::World& world, unsigned seed) : world_(world), random_(seed) {}

    // Called before each frame.
    void act() {
        auto& input = engine::input();
        // At most one of press, drag and release happens per frame. The countdown drops first: a
        // count of 1 set in frame 10 becomes 0 in frame 11 and releases there, so the tick of
        // frame 10 sees the finger down.
        if (finger_frames_ > 0 && --finger_frames_ == 0) {
            input.release_finger(kFinger);
        } else if (finger_frames_ > 0 && chance(0.3)) {
            finger_at_ += glm::vec2(spread(30), spread(30));
            input.move_finger(kFinger, finger_at_);
        } else if (finger_frames_ == 0 && chance(1.0 / 6)) {
            // Without a point this frame's press is dropped; the count stays 0, so the next frame
            // may try again.
            if (const auto at = pick_point()) {
                finger_at_ = *at;
                input.press_finger(kFinger, finger_at_);
                finger_frames_ = chance(0.8) ? 1 : between(2, 40);
                ++taps_;
            }
        }
        // Runs before a new key is chosen, so a key given 1 frame stays down for one tick. Slots
        // not in use hold 0 and are skipped.
        for (auto& [key, frames] : held_)
            if (frames > 0 && --frames == 0) input.set_key(key, false);
        if (chance(1.0 / 15)) {
            const auto i = static_cast<std::size_t>(between(0, kKeys.size() - 1));
            held_[i] = {kKeys[i], between(1, 90)};
            input.set_key(kKeys[i], true);
            ++keys_;
        }
        if (chance(1.0 / 200)) input.type_text(chance(0.5) ? "Rally 7" : "ÄÖ é");
    }

    void note_scene() { scenes_.insert(world_.scenes().active_scene_name()); }

    // As the parking mode's level button and Play do it, with a level the player has unlocked,
    // so the second half of a run is played in a level whatever the first half reached.
    void start_a_level() {
        if (world_.scenes().active_scene_index() == scenes::parking) return;
        auto& store = engine::settings();
        // The choice is held to levels 1 to 30: a stored 0 gives level 1 alone, 12 gives 1 to 12,
        // and 45 gives 1 to 30.
        const int unlocked = std::max(1, store.get_int(keys::Parking_level));
        const int level = between(1, std::min(unlocked, 30));
        store.set_int(keys::mode, 4);
        store.set_int(keys::parking_level, level);
        GameManager1::level_no = level;
        world_.scenes().load_scene(scenes::parking);
    }
    long taps() const { return taps_; }
    long keys() const { return keys_; }
    std::string scenes() const {
        std::string out;
        for (const auto& s : scenes_) out += (out.empty() ? "" : ", ") + s;
        return out;
    }

private:
    static constexpr int kFinger = 1;

    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int between(long lo, long hi) {
        return static_cast<int>(std::uniform_int_distribution<long>(lo, hi)(random_));
    }
    float spread(float r) { return std::uniform_real_distribution<float>(-r, r)(random_); }

    // Mostly the middle of a button that can be pressed, else anywhere on the screen that does
    // not end the game.
    std::optional<glm::vec2> pick_point() {
        const glm::vec2 screen = engine::input().screen_size();
        // A quarter of the tries, and those that find no reachable button, go on to the random
        // point below.
        if (chance(0.75)) {
            std::vector<glm::vec2> centres;
            for (auto* button : world_.find_all<engine::ui::Button>())
                if (pressable(*button))
                    if (auto* rect = button->object().get_component<engine::ui::Rect>()) {
                        const glm::vec2 c = rect->screen_rect().centre();
                        // Only where the finger reaches this button, not one drawn over it.
                        if (engine::ui::pointer_target(world_, c) == button) centres.push_back(c);
                    }
            if (!centres.empty())
                return centres[static_cast<std::size_t>(between(0, centres.size() - 1))];
        }
        const glm::vec2 at{std::uniform_real_distribution<float>(0, screen.x)(random_),
                           std::uniform_real_distribution<float>(0, screen.y)(random_)};
        // The cast gives null both for no target and for one that is not a Button, and either
        // leaves the point usable.
        if (auto* button =
                dynamic_cast<engine::ui::Button*>(engine::ui::pointer_target(world_, at)))
            if (ends_the_game(*button)) return std::nullopt;
        return at;
    }

    engine::World& world_;
    std::mt19937 random_;
    glm::vec2 finger_at_{0};
    int finger_frames_ = 0;
    std::array<std::pair<engine::Key, int>, kKeys.size()> held_{};
    long taps_ = 0;
    long keys_ = 0;
    std::set<std::string> scenes_;
};

}  // namespace

int run_monkey(engine::World& world, unsigned seed, long frames, std::FILE* out) {
    engine::app().set_launch_links(false);
    world.scenes().load_scene_now(0);
    Monkey monkey(world, seed);
    long frame = 0;
    for (; frame < frames && !engine::app().quit_requested(); ++frame) {
        // With 3000 frames this is frame 1500. A run that quits earlier does not get here.
        if (frame == frames / 2) monkey.start_a_level();
        monkey.act();
        world.tick(kFixedDelta);
        // Without this wait, disk speed could decide in which frame a scene change lands, and the
        // same seed would stop giving the same run.
        world.scenes().wait_for_reads();
        monkey.note_scene();
    }
    // Counts every error the log holds, whenever it was written, not just those of the loop above.
    long errors = 0;
    for (const auto& entry : engine::log().entries())
        if (entry.level() == engine::LogLevel::Error) ++errors;
    std::fprintf(out,
                 "monkey seed %u: %ld frames, %ld taps, %ld keys, scenes %s; %ld error lines\n",
                 seed, frame, monkey.taps(), monkey.keys(), monkey.scenes().c_str(), errors);
    std::fflush(out);
    return errors == 0 ? 0 : 1;
}

}  // namespace app
