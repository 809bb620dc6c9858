// The game's generated media: sounds synthesised as WAV and pictures drawn as PNG, from code
// alone, the same bytes on every run. Depends on stb_image_write (libstb-dev).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/state/vehicle_table.h"

namespace media_gen {

// One generated file: its name relative to assets/ and its bytes.
struct MediaFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// sounds/<name>.wav, the music loops and every vehicle's engine loop among them.
std::vector<MediaFile> make_sounds(
    const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());
std::vector<MediaFile> make_music();  // sounds/music_<name>.wav, the loops alone
// models/<name>.json: the shared wheel, each vehicle's body and lit lamps, the parked and
// traffic cars (app/model-kit/car_model.h).
std::vector<MediaFile> make_models(
    const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());
std::vector<MediaFile> make_pictures();  // pictures/<name>.png, all but the vehicle previews
// The ground's tiling pictures (asphalt, concrete, grass, snow, kerb) and the paint atlas
// (pictures/decals.png, laid out as decal_atlas.h says); make_pictures includes them.
std::vector<MediaFile> make_surface_pictures();
// pictures/vehicle_<name>.png as flat side views: the previews where the game's renderer cannot
// run (see vehicle_previews.h for the rendered ones).
std::vector<MediaFile> make_vehicle_sketches(
    const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

// Writes the files under root; throws std::runtime_error naming a file it could not write.
void write_files(const std::filesystem::path& root, const std::vector<MediaFile>& files);

}  // namespace media_gen
