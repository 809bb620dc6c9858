#include "app/quarry-dash/whole_game_autoplay.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "app/quarry-dash/race_autoplay.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/whole_number.h"
#include "game/hud/RaceModeUI.h"
#include "game/racing/RacingMode.h"
#include "game/state/GameStarter.h"
#include "game/state/modes.h"
#include "game/state/owned_vehicles.h"
#include "game/state/stored_keys.h"

namespace app {

namespace {

constexpr double kDelta = 1.0 / 60.0;
constexpr int kFinger = 1;
// How long a screen may take to come up (the loader's wait, an ad over the menu) before the run
// gives up on it.
constexpr double kScreenWait = 30.0;
// The name the run types on the menu's name panel.
constexpr const char* kDriverName = "Autoplay";
// Frames between two looks at a button that cannot be tapped yet (a tenth of a second).
constexpr int kLookEvery = 6;

// Where a mode is entered on the menu: its card on the mode panel, the level screen it opens,
// the screen's first level button and its Play.
struct ModeEntry {
    int mode;
    const char* card;
    const char* level_one;
    const char* play;
};
constexpr ModeEntry kEntries[] = {
    {4, "/Canvas/Modes/Mode4", "/Canvas/ParkingLevels/Pages/P0/Level1/Unlocked",
     "/Canvas/ParkingLevels/Play"},
    {1, "/Canvas/Modes/Mode1", "/Canvas/Mode1Challenge/Pages/P0/Level1/Unlocked",
     "/Canvas/Mode1Challenge/Play"},
    {3, "/Canvas/Modes/Mode3", "/Canvas/SnowLevels/Pages/P0/Level1/Unlocked",
     "/Canvas/SnowLevels/Play"},
};

const ModeEntry* entry_of(int mode) {
    for (const ModeEntry& e : kEntries)
        if (e.mode == mode) return &e;
    return nullptr;
}

std::string vehicle_page(int number) {
    return "/Canvas/Vehicles/Page" + std::to_string(number);
}

// Stops the run where a screen did not do what a player expects of it.
struct Stop {
    std::string why;
};

class WholeGame {
public:
    WholeGame(engine::World& world, std::FILE* out, Pace pace)
        : world_(world), out_(out), pace_(pace) {
        // Seeded as the level autoplay seeds a level: before the scene's objects wake, as they
        // pick the level's passenger on waking, so a level plays the same here as alone.
        switching_id_ = world_.scenes().scene_switching().connect([this](int) {
            if (seed_on_switch_) seed_on_switch_();
            seed_on_switch_ = nullptr;
        });
        loads_id_ = world_.scenes().scene_loaded().connect(
            [this](const std::string&, int) { ++scene_loads_; });
    }
    ~WholeGame() {
        world_.scenes().scene_loaded().disconnect(loads_id_);
        world_.scenes().scene_switching().disconnect(switching_id_);
    }
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    WholeGameResult play() {
        const auto began = std::chrono::steady_clock::now();
        const double game_began = world_.time().real_time();
        try {
            boot_to_menu();
            for (const int mode : kWholeGameModes)
                if (mode == 2)
                    play_races();
                else if (autoplay_levels(mode) > 0)
                    play_mode(mode);
        } catch (const Stop& stop) {
            result_.stopped = stop.why;
        }
        result_.coins = engine::settings().get_int(keys::coins);
        for (int n = 1; n <= game::kMaxVehicleNumber; ++n)
            if (game::vehicle_owned(n)) ++result_.vehicles_owned;
        result_.game_seconds = world_.time().real_time() - game_began;
        result_.real_seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return result_;
    }

private:
    void tick() {
        world_.tick(kDelta);
        world_.scenes().wait_for_reads();
    }

    engine::Object* find(const std::string& path) { return world_.find(path); }
    bool shown(const std::string& path) {
        const engine::Object* o = find(path);
        return o && o->active_in_hierarchy();
    }

    // Looks every `every` frames whether `done` holds, ticking in between.
    void tick_until(const std::function<bool()>& done, const std::string& what,
                    double seconds = kScreenWait, int every = 1) {
        for (int i = 0; i < seconds / kDelta; ++i) {
            if (i % every == 0 && done()) return;
            tick();
        }
        if (!done()) throw Stop{what};
    }

    // Waits until the button at `path` can be tapped. Whether a panel covers it takes a walk
    // through every shown object, so the run looks as a player does, a few times a second,
    // not every frame of an ad that covers it.
    void wait_tappable(const std::string& path, const std::string& what) {
        tick_until([&] { return tappable(path); }, what, kScreenWait, kLookEvery);
    }

    // Whether a finger on the middle of the object at `path` reaches it (shown, a button that
    // takes presses, not covered by a panel or an ad): its button, or its text field.
    bool tappable(const std::string& path) {
        engine::Object* o = find(path);
        if (!o || !o->active_in_hierarchy()) return false;
        auto* rect = o->get_component<engine::ui::Rect>();
        if (!rect) return false;
        if (auto* button = o->get_component<engine::ui::Button>();
            button && (!button->interactable || !button->is_active_and_enabled()))
            return false;
        const engine::Component* target =
            engine::ui::pointer_target(world_, rect->screen_rect().centre());
        return target && &target->object() == o;
    }

    // A finger's tap on the button at `path` once it can be reached: down for a frame, then up.
    void tap(const std::string& path) {
        wait_tappable(path, "nothing to tap at " + path);
        const glm::vec2 at = find(path)->get_component<engine::ui::Rect>()->screen_rect().centre();
        engine::input().press_finger(kFinger, at);
        tick();
        engine::input().release_finger(kFinger);
        tick();
    }

    void boot_to_menu() {
        world_.scenes().load_scene_now(scenes::boot);
        tick();
        if (shown("/Canvas/Consent")) tap("/Canvas/Consent/Card/Yes");
        tick_until([&] { return world_.scenes().active_scene_index() == scenes::main_menu; },
                   "the boot scene never loaded the menu");
        tick_until([&] { return shown("/Canvas/Main"); }, "the menu shows no main panel");
        if (shown("/Canvas/UserName")) {
            tap("/Canvas/UserName/Card/Name");
            engine::input().type_text(kDriverName);
            tick();
            tap("/Canvas/UserName/Card/Confirm");
            if (shown("/Canvas/UserName")) throw Stop{"the name panel did not take the name"};
        }
    }

    int vehicle_count() {
        int n = 0;
        while (find(vehicle_page(n + 1))) ++n;
        return n;
    }

    // The price the car screen shows on a vehicle's page (0 for one without a price tag).
    int shown_price(int number) {
        const engine::Object* o = find(vehicle_page(number) + "/Locked/PriceTag/Price");
        const auto* text = o ? o->get_component<engine::ui::Text>() : nullptr;
        return text ? frontend::coin_amount(text->text).value_or(0) : 0;
    }

    // On the car screen: buys by the rule, then drives the chosen vehicle.
    void visit_car_screen() {
        tap("/Canvas/Main/Play");
        const int chosen = engine::settings().get_int(keys::gun_no);
        tick_until([&] { return shown(vehicle_page(chosen)); }, "the car screen did not open");
        std::vector<int> prices;
        for (int n = 1; n <= vehicle_count(); ++n) prices.push_back(shown_price(n));
        int coins = engine::settings().get_int(keys::coins);
        int on_show = chosen;
        for (const int number : vehicles_to_buy(prices, chosen, coins)) {
            for (int taps = 0; !shown(vehicle_page(number)); ++taps) {
                if (taps > vehicle_count())
                    throw Stop{"the car screen never showed vehicle " + std::to_string(number)};
                tap("/Canvas/Vehicles/Next");
            }
            on_show = number;
            tap(vehicle_page(number) + "/Locked/Buy");
            if (!shown(vehicle_page(number) + "/Unlocked"))
                throw Stop{"the car screen did not sell vehicle " + std::to_string(number)};
        }
        tap(vehicle_page(on_show) + "/Unlocked/Continue");
        tick_until([&] { return shown("/Canvas/Modes"); }, "the mode panel did not open");
    }

    // From the main panel to the mode's first level: car screen, mode card, level 1 and Play.
    void enter_mode(const ModeEntry& entry) {
        visit_car_screen();
        tap(entry.card);
        if (entry.level_one) tap(entry.level_one);
        seed_on_switch_ = [mode = entry.mode] { seed_level_chances(mode, 1); };
        tap(entry.play);
    }

    // Waits for the scene that a Play or a Next loads, `loads` being the count of scene loads
    // before the press; true when it is the mode's scene with its start panel up, false when
    // the game went back to the menu instead.
    bool wait_for_level(int mode, int loads) {
        const int scene = game::find_mode(mode)->play_scene;
        tick_until(
            [&] {
                if (scene_loads_ == loads) return false;
                const int active = world_.scenes().active_scene_index();
                if (active == scenes::main_menu) return shown("/Canvas/Main");
                const GameStarter* starter = GameStarter::instance.get();
                // A level number past the mode's last sends the level start to the menu.
                return active == scene && starter && starter->level_placed() &&
                       starter->start_panel && starter->start_panel->active_in_hierarchy();
            },
            "mode " + std::to_string(mode) + ": no level came up after the press");
        return world_.scenes().active_scene_index() == scene;
    }

    void play_mode(int mode) {
        const ModeEntry* entry = entry_of(mode);
        if (!entry) throw Stop{"the menu has no way into mode " + std::to_string(mode)};
        int loads = scene_loads_;
        enter_mode(*entry);
        while (wait_for_level(mode, loads)) {
            const int level = GameStarter::instance->level_no;
            // An ad shown after the press covers the start panel until it closes.
            wait_tappable("/Canvas/Start",
                          "mode " + std::to_string(mode) + ": the start panel stayed covered");
            const LevelStart started = press_start_panel(world_, mode, level);
            const AutoplayResult r = drive_level(world_, mode, level, started, pace_);
            std::fprintf(out_, "%s\n", describe(r).c_str());
            std::fflush(out_);
            ++result_.levels_played;
            if (!r.won)
                throw Stop{"mode " + std::to_string(mode) + " level " + std::to_string(level) +
                           " was lost"};
            ++result_.levels_won;
            loads = scene_loads_;
            seed_on_switch_ = [mode, level] { seed_level_chances(mode, level + 1); };
            // Next credits the reward and raises the unlock count, also after the mode's last.
            tap("/Canvas/Success/Next");
            if (level >= autoplay_levels(mode)) {
                home_after_last_level(mode, loads);
                return;
            }
        }
    }

    // The races: the car screen, the mode card, the racing panel's start (race 1 of a fresh
    // series), then from race to race through the win panel's next; after the last, next goes
    // to the menu.
    void play_races() {
        const int races = game::mode_row(2).levels;
        visit_car_screen();
        tap("/Canvas/Modes/Mode2");
        int race = engine::settings().get_int(keys::race_level);
        int loads = scene_loads_;
        seed_on_switch_ = [race] { seed_race_chances(race); };
        tap("/Canvas/Racing/Card/Next/Start");
        for (;; ++race) {
            tick_until(
                [&] {
                    return scene_loads_ != loads &&
                           world_.scenes().active_scene_index() == scenes::parking_mode2 &&
                           RaceModeUI::instance && RacingMode::instance;
                },
                "mode 2: race " + std::to_string(race) + " did not come up");
            const AutoplayResult r = play_loaded_race(world_, race, pace_);
            std::fprintf(out_, "%s\n", describe(r).c_str());
            std::fflush(out_);
            ++result_.levels_played;
            if (!r.won) throw Stop{"mode 2 race " + std::to_string(race) + " was lost"};
            ++result_.levels_won;
            loads = scene_loads_;
            seed_on_switch_ = [race] { seed_race_chances(race + 1); };
            tap("/Canvas/Race/Success/Next");
            if (race >= races) break;
        }
        tick_until(
            [&] {
                return scene_loads_ != loads &&
                       world_.scenes().active_scene_index() == scenes::main_menu &&
                       shown("/Canvas/Main");
            },
            "mode 2: the menu did not come back after the last race");
    }

    // Past the mode's last level the scene may still place a level (its level list runs on
    // to the level start's highest number): the player leaves it through the pause panel's home.
    void home_after_last_level(int mode, int loads) {
        if (wait_for_level(mode, loads)) {
            tap("/Canvas/Start");
            tap("/Canvas/InGame/PauseButton");
            tap("/Canvas/Pause/Home");
        }
        tick_until(
            [&] {
                return world_.scenes().active_scene_index() == scenes::main_menu &&
                       shown("/Canvas/Main");
            },
            "mode " + std::to_string(mode) + ": the menu did not come back after its last level");
    }

    engine::World& world_;
    std::FILE* out_;
    Pace pace_;
    int scene_loads_ = 0;
    // Seeds the chance picks of the level or race the next scene switch brings.
    std::function<void()> seed_on_switch_;
    engine::Signal<const std::string&, int>::Id loads_id_{};
    engine::Signal<int>::Id switching_id_{};
    WholeGameResult result_;
};

}  // namespace

std::vector<int> vehicles_to_buy(const std::vector<int>& prices, int chosen, int& coins) {
    std::vector<int> bought;
    for (int next = chosen + 1; next <= static_cast<int>(prices.size()); ++next) {
        const int price = prices[static_cast<std::size_t>(next - 1)];
        if (coins < price) break;
        coins -= price;
        bought.push_back(next);
    }
    return bought;
}

WholeGameResult play_whole_game(engine::World& world, std::FILE* out, Pace pace) {
    engine::app().set_launch_links(false);
    return WholeGame(world, out, pace).play();
}

std::string describe(const WholeGameResult& r) {
    char line[300];
    const double speed = r.real_seconds > 0 ? r.game_seconds / r.real_seconds : 0;
    std::snprintf(line, sizeof line,
                  "whole game: %d of %d levels won, %d coins, %d vehicles owned, %.1f s of game "
                  "time in %.1f s, %.0fx real time",
                  r.levels_won, r.levels_played, r.coins, r.vehicles_owned, r.game_seconds,
                  r.real_seconds, speed);
    std::string out = line;
    if (!r.stopped.empty()) out += "; stopped: " + r.stopped;
    return out;
}

int run_whole_game(engine::World& world, std::FILE* out, Pace pace) {
    const WholeGameResult r = play_whole_game(world, out, pace);
    std::fprintf(out, "%s\n", describe(r).c_str());
    std::fflush(out);
    return r.all_won() ? 0 : 1;
}

}  // namespace app
