// What every way of running the game does first: the content folder, the data directory and its
// store, the component types, and a World whose build list names a scene to play.
#pragma once

#include <memory>

#include "app/quarry-dash/options.h"
#include "engine/world.h"

namespace app {

// Throws std::runtime_error (or a content error) when the game cannot start; nullptr, with the
// reason printed, when the build list names no scenes. The first scene is not loaded yet: the
// caller sets up the screen it is played on first.
std::unique_ptr<engine::World> start_world(const Options& options);

// What every way of running ends with, in this order: the world and its objects go, then the ad
// library's adapters, whose SDK objects report to the simulated networks as they go (those
// live to the end of the process). Nothing is left for exit-time destructors to run into.
void end_game(std::unique_ptr<engine::World> world);

// The frame every fixed-Δ run ticks (headless, screenshots).
inline constexpr double kFixedDelta = 1.0 / 60.0;

}  // namespace app
