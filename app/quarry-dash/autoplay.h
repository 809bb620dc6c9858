// The autoplay: the computer driver plays levels of a mode as a player would — the level picked
// as the menu picks it, the start panel's button pressed, the car driven along the level's
// authored legs by the vehicle package's AiDriver in place of the player's controls — and says
// per level whether it was won and how much of the level's time it used. Depends on the game's
// components and the vehicle package.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drive/driver_profile.h"

namespace engine {
class Object;
class World;
}  // namespace engine
class GameStarter;
class LevelHud;

namespace app {

// How the computer driver drives: its best tuning, or at a person's pace (slower, later
// reactions, rounder lines), which a level's time is set from; in a race, slow holds the
// player's car to 80 % of the opponent's pace (elsewhere it is the person's pace).
enum class Pace { Best, Human, Slow };

// The driver's profile for a pace.
drive::DriverProfile driver_profile(Pace pace);
// "best", "human" or "slow", as --pace takes it.
std::optional<Pace> pace_named(std::string_view name);

struct AutoplayResult {
    int mode = 0;
    int level = 0;
    // The car screen's index of the vehicle driven.
    int vehicle = 0;
    Pace pace = Pace::Best;
    bool won = false;
    // Seconds of the level timer used up when the level ended (the level's time less what was
    // left, extra-time stops counted in what was left; on a night route, the seconds it counted
    // down, the 30 s its boardings and drops add left out).
    double used = 0;
    double level_time = 0;
    // Times the car touched something solid (a parked car, a wall, a cone, traffic), and the
    // first thing it touched.
    int bumps = 0;
    std::string first_bump;
    // Why it was lost ("failed", "timed out", …); empty when won.
    std::string reason;
};

// The levels a mode offers to play (1 up to this), 0 for a mode the autoplay cannot play.
int autoplay_levels(int mode);

// The vehicles the mode's level start can place (the car screen's indices 0 up to this less
// one), read from its scene, which this loads.
int autoplay_vehicles(engine::World& world, int mode);

// A level started as a player starts it: picked as the menu's level button and Play pick it,
// with the car screen's current car (or `vehicle` made current as its Select does), and the start
// panel's button pressed. `car` is the placed vehicle, still under the player's controls; on
// failure it is null and `failure` says why.
struct LevelStart {
    GameStarter* starter = nullptr;
    // The mode's HUD (`ingamegui`, or `snowingamegui` in the snow mode).
    LevelHud* hud = nullptr;
    engine::Object* car = nullptr;
    double level_time = 0;
    std::string failure;
};
LevelStart start_level(engine::World& world, int mode, int level,
                       std::optional<int> vehicle = std::nullopt);
// The second half of that: in the mode's scene, its level `level` placed and its start panel up,
// the player taps the start panel.
LevelStart press_start_panel(engine::World& world, int mode, int level);

// Seeds the game's random source with the mode and level, so the level's chance picks are the
// same on every run whatever was played before it.
void seed_level_chances(int mode, int level);

// Empty when the autoplay can play `level` (and `vehicle`, when given) of `mode`, else the line
// that says why not. Reads the mode's scene to count its vehicles.
std::string unplayable_choice(engine::World& world, int mode, std::optional<int> level,
                              std::optional<int> vehicle);

// Plays one level in `world`, which plays the content of the current asset root with the game's
// components registered and the settings store open, with the car screen's current car, or with
// `vehicle` made the current car as the car screen's Select does, at `pace`.
AutoplayResult autoplay_level(engine::World& world, int mode, int level,
                              std::optional<int> vehicle = std::nullopt, Pace pace = Pace::Best);

// Drives a level started by `start_level` or `press_start_panel` with the computer driver at
// `pace` in place of the player's controls, until it is won or lost.
AutoplayResult drive_level(engine::World& world, int mode, int level, const LevelStart& started,
                           Pace pace = Pace::Best);

// "mode 4 level 7: won, used 31.2 s of 55 s, 0 bumps" ("mode 4 level 7, vehicle 2: …" for
// another vehicle than the first, "mode 4 level 7, human pace: …" at a person's pace)
std::string describe(const AutoplayResult& result);

// Plays `level`, or every level of the mode in order, printing one line each to `out`; 0 when
// every level played was won, 1 otherwise (2 for a mode, level or vehicle it cannot play).
int run_autoplay(engine::World& world, int mode, std::optional<int> level, std::FILE* out,
                 std::optional<int> vehicle = std::nullopt, Pace pace = Pace::Best);

}  // namespace app
