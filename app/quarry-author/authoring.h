// quarry-author's work as a whole: reads every level description of the content folder, checks
// the set (one description for each level 1 to 30), and produces the files the game loads, by
// their names under assets/. Depends on the descriptions, the template and scene builders.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/quarry-author/level_description.h"
#include "app/quarry-author/race_track.h"
#include "game/state/vehicle_table.h"

namespace author {

// Asset name ("templates/parking_level_01.json") → file contents.
using GeneratedFiles = std::map<std::string, std::string>;

// The parking descriptions are content/parking/level_NN.json; errors name the file by its path
// relative to `content`'s parent (as in "content/parking/level_03.json").
std::vector<LevelDescription> read_parking_levels(const std::filesystem::path& content);
// The night descriptions are content/night/level_NN.json, written from level 1 on without a
// gap (up to 25).
std::vector<LevelDescription> read_night_levels(const std::filesystem::path& content);
// The snow descriptions are content/snow/level_NN.json, written from level 1 on without a gap
// (up to 25); the legs they leave out are planned on snow.
std::vector<LevelDescription> read_snow_levels(const std::filesystem::path& content);
// The parking scene's level start places `vehicles`.
GeneratedFiles generate(const std::vector<LevelDescription>& levels,
                        const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());
// The parking files and the night ones: the night levels' templates and models and scene 3.
GeneratedFiles generate(const std::vector<LevelDescription>& levels,
                        const std::vector<LevelDescription>& night,
                        const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

// The parking and night files and the snow ones: the snow levels' templates and models and
// scene 4.
GeneratedFiles generate(const std::vector<LevelDescription>& levels,
                        const std::vector<LevelDescription>& night,
                        const std::vector<LevelDescription>& snow,
                        const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

// Adds each race track's template and models.
void add_race_track_files(GeneratedFiles& files, const std::vector<TrackDescription>& tracks);

// Writes the files under `assets`, creating folders; returns how many changed.
int write_files(const GeneratedFiles& files, const std::filesystem::path& assets);
// The names of the files whose contents under `assets` differ from the generated ones (or that
// are missing).
std::vector<std::string> stale_files(const GeneratedFiles& files,
                                     const std::filesystem::path& assets);

}  // namespace author
