// The racing mode's part of scene 3, beside the night parking mode's: the race start
// `RacingMode` with the fifteen tracks, the vehicles and the opponent car; the opponent search
// screen `OpponentSearching` (the player's avatar and name, the rivals' avatars and names, the
// versus emblem); the racing HUD `RaceModeUI` with its driving panel (speedometer, pause,
// headlights), pause, loss, win and continue panels; the start count; and the switch that shows
// the racing part in mode 2 and the night part in every other mode. Depends on the gameplay
// scene's widgets and the vehicle table.
#pragma once

#include <string>
#include <vector>

#include "app/quarry-author/json_out.h"
#include "game/state/vehicle_table.h"

namespace author {

// The group that holds the racing mode's HUD, race start and start count.
inline constexpr const char* kRacingGroup = "Racing";
// The intro the race start places at a track's intro point (a camera over the grid).
inline constexpr const char* kRaceIntroTemplate = "templates/race_intro.json";
// The opponent's car, written by the menu author with the vehicles.
inline constexpr const char* kRaceOpponentTemplate = "templates/race_opponent.json";

struct TrackDescription;

struct RaceEntry {
    std::string track;  // the track template
    int reward = 0;     // coins paid for a win
};

// The fifteen races from the written tracks (in race order): race n drives track n, and the
// races past the last written track drive it again, until all fifteen are written. With no
// tracks, the track templates' names and a reward rising by race.
std::vector<RaceEntry> series_races(const std::vector<TrackDescription>& tracks = {});

// Sets the races of a scene 3 that add_racing_part built: the race start's tracks and the
// racing HUD's rewards.
void set_race_series(Json& scene, const std::vector<RaceEntry>& races);

// The rivals the search draws from, their avatars "rival_0" … drawn by the media tool.
const std::vector<std::string>& rival_names();

// Adds the racing part to scene 3 as build_night_scene made it. `races` holds races 1 to 15 in
// order; the race start's list puts race 1 at index 0 too, for a race key never written.
void add_racing_part(Json& scene, const std::vector<RaceEntry>& races,
                     const std::vector<game::VehicleSpec>& vehicles);

// The intro template: a camera at the track's intro point, drawn over the chase camera.
Json race_intro_template();

}  // namespace author
