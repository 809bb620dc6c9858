// The whole-game autoplay: from a fresh store, the game played as a player plays it — the boot
// scene's consent, the menu (the name panel when it shows), then every mode one after the other,
// each entered through the car screen, its mode card, its level screen's level 1 and Play, and
// played from level to level through the success panel's Next, so the HUDs credit the rewards
// and raise the unlock counts. On each visit to the car screen it buys vehicles with the coins
// won and drives the last one bought. Every press is a finger's tap on the button as it is shown;
// the computer driver of the level autoplay drives. Depends on the level autoplay and the game's
// scenes, and the races' autoplay for the racing mode.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "app/quarry-dash/autoplay.h"

namespace engine {
class World;
}

namespace app {

// The modes in the order the whole game plays them: the parking, night and snow levels, then
// the races.
inline constexpr int kWholeGameModes[] = {4, 1, 3, 2};

// The car screen's buying rule: on every visit, while the coins reach the price of the next
// vehicle in the screen's order after the chosen one, browse to it and buy it; then drive the
// chosen one (the last bought). `prices` are the screen's prices in its order (the first, the
// starter, is free and owned). Returns the vehicle numbers (from 1) bought, in order, and leaves
// in `coins` what is left. The run and its test both follow it.
std::vector<int> vehicles_to_buy(const std::vector<int>& prices, int chosen, int& coins);

struct WholeGameResult {
    int levels_played = 0;
    int levels_won = 0;
    int coins = 0;
    int vehicles_owned = 0;
    // Seconds of game time the run played (menus and loading included), and the wall-clock
    // seconds it took.
    double game_seconds = 0;
    double real_seconds = 0;
    // Empty when the run went through every mode; else where it stopped and why.
    std::string stopped;
    bool all_won() const { return stopped.empty() && levels_won == levels_played; }
};

// Plays the whole game in `world` (the build list set, the game's components registered, the
// settings store open and fresh), one line per level to `out`.
WholeGameResult play_whole_game(engine::World& world, std::FILE* out, Pace pace = Pace::Best);

// "whole game: 80 of 80 levels won, 22249 coins, 5 vehicles owned, 4120.5 s of game time in
// 3.2 s, 1287x real time" (and where it stopped, when it did)
std::string describe(const WholeGameResult& result);

// Plays the whole game and prints its summary; 0 when every level was won and every mode played.
int run_whole_game(engine::World& world, std::FILE* out, Pace pace = Pace::Best);

}  // namespace app
