// The mode table: everything that differs between the game's modes (the value of the stored key
// "mode"), one row per mode. The menus, the level start, the level timer, the route and the HUDs
// read their mode's row instead of comparing mode numbers, so a new mode is a new row.
#pragma once

#include <array>
#include <optional>

#include "game/state/mode_huds.h"
#include "game/state/stored_keys.h"

namespace game {

struct ModeRow {
    int mode = 0;
    // The name other parts of the game use for it.
    const char* name = "";
    // The main menu's method called by name 0.5 s after the mode button.
    const char* menu_opener = "";
    // The level screen and its unlock key; none for a mode played in order.
    const char* level_screen = nullptr;
    const char* unlock_key = nullptr;
    // The level screen's total: its buttons show levels 1 up to the total minus one. 0 without
    // a level screen.
    int level_screen_total = 0;
    // The levels (or races) the mode has.
    int levels = 0;
    // The stored key that holds the level to play.
    const char* level_key = "";
    // The prefix of its analytics parameters ("M1_LevelStart", ...).
    const char* analytics_prefix = "";
    // The scene the menu's Play loads, or -1 where Play is not used.
    int play_scene = -1;
    // The loader's wait that Play sets; empty keeps the wait the scene gives the loader.
    std::optional<float> play_loader_wait;
    // The scene the HUD's next-level action loads.
    int next_level_scene = -1;
    // The HUD told when the level timer runs out.
    HudKind time_out_hud = HudKind::none;
    // The HUD told when the level layout's route is complete.
    HudKind route_done_hud = HudKind::none;
    // The HUD the route's points and stops talk to: they hide and show its first on-screen
    // control, and a passenger finish point wins through it.
    HudKind route_point_hud = HudKind::none;

    // Whether the level start of a gameplay scene plays this mode's levels.
    constexpr bool has_level_start() const { return play_scene >= 0; }
};

inline constexpr std::array<ModeRow, 4> kModes{{
    {.mode = 1,
     .name = "second parking mode",
     .menu_opener = "openParkingLevel2Selection",
     .level_screen = "parkinglevelselection2",
     .unlock_key = keys::Parking_level_mode2,
     .level_screen_total = 26,
     .levels = 25,
     .level_key = keys::level_no,
     .analytics_prefix = "M1_",
     .play_scene = scenes::parking_mode2,
     .play_loader_wait = std::nullopt,
     .next_level_scene = scenes::parking_mode2,
     .time_out_hud = HudKind::ingameguiParking,
     .route_done_hud = HudKind::ingamegui,
     .route_point_hud = HudKind::ingamegui},
    {.mode = 2,
     .name = "racing mode",
     .menu_opener = "openRacingScene",
     // Races are played in order.
     .level_screen = nullptr,
     .unlock_key = nullptr,
     .level_screen_total = 0,
     .levels = 15,
     .level_key = keys::race_level,
     .analytics_prefix = "M2_",
     // Play is not used: the mode's opener shows the racing panel.
     .play_scene = -1,
     .play_loader_wait = std::nullopt,
     // While races are left; after the last one the racing HUD goes to the main menu.
     .next_level_scene = scenes::parking_mode2,
     .time_out_hud = HudKind::none,
     .route_done_hud = HudKind::none,
     .route_point_hud = HudKind::none},
    {.mode = 3,
     .name = "snow mode",
     .menu_opener = "openSnowLevelSelection",
     .level_screen = "snowlevel_selection",
     .unlock_key = keys::snowunlock_level,
     .level_screen_total = 26,
     .levels = 25,
     .level_key = keys::snow_level,
     .analytics_prefix = "M3_",
     .play_scene = scenes::snow,
     .play_loader_wait = 3.0f,
     .next_level_scene = scenes::snow,
     .time_out_hud = HudKind::snowingamegui,
     .route_done_hud = HudKind::snowingamegui,
     .route_point_hud = HudKind::snowingamegui},
    {.mode = 4,
     .name = "parking mode",
     .menu_opener = "openParkingLevelSelection",
     .level_screen = "parkinglevelselection",
     .unlock_key = keys::Parking_level,
     .level_screen_total = 31,
     .levels = 30,
     .level_key = keys::parking_level,
     .analytics_prefix = "M1_",
     .play_scene = scenes::parking,
     .play_loader_wait = 3.0f,
     .next_level_scene = scenes::parking,
     .time_out_hud = HudKind::ingamegui,
     .route_done_hud = HudKind::ingamegui,
     // Its route points switch no HUD control, and a finish point wins nothing.
     .route_point_hud = HudKind::none},
}};

// The row of a mode, or nullptr for a value that is no mode (a key never written reads 0).
constexpr const ModeRow* find_mode(int mode) {
    for (const ModeRow& row : kModes)
        if (row.mode == mode) return &row;
    return nullptr;
}

// The row of a mode that is known to exist; fails to compile for any other constant.
// (Compares mode numbers only: a null test on a pointer is no constant expression in a
// sanitized build.)
consteval const ModeRow& mode_row(int mode) {
    for (const ModeRow& row : kModes)
        if (row.mode == mode) return row;
    throw "no such mode";
}

// The row of the stored "mode", or nullptr.
const ModeRow* stored_mode();

}  // namespace game
