// The notice a failed scene load leaves on the screen the player is taken back to: a strip at
// the top of the canvas that says the screen could not be loaded, over everything, until it is
// tapped or the scene changes. Depends on the engine's UI widgets.
#pragma once

#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace frontend {

inline constexpr const char* kLoadErrorNoticeName = "Load Error Notice";

// `detail` says what was wrong (the loader's error); it is shortened to fit the strip.
engine::Object& show_load_error_notice(engine::World& world, const std::string& detail);

}  // namespace frontend
