// Vehicle previews drawn by the game's own renderer: each showroom model on a turntable in a
// bright studio, from a three-quarter view, read back as PNG. Needs an offscreen GL context
// (EGL; Mesa's software renderer where there is no graphics card). Depends on engine/render.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/quarry-media/media_files.h"
#include "game/state/vehicle_table.h"

namespace media_gen {

inline constexpr int kPreviewWidth = 256;
inline constexpr int kPreviewHeight = 160;

// pictures/vehicle_<name>.png for each of `vehicles`, their models and materials read from
// `assets_root`. Empty with `why` set when no offscreen context can be made.
std::vector<MediaFile> render_vehicle_previews(
    const std::filesystem::path& assets_root, std::string& why,
    const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

}  // namespace media_gen
