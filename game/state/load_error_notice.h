// The notice a failed scene load leaves on the screen the player is taken back to: a strip at
// the top of the canvas that says the screen could not be loaded, over everything, until it is
// tapped (or the scene changes, unless it is kept across). Where there is nothing else to
// press, tapping it tries the load again. Depends on the engine's UI widgets.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace game {

inline constexpr const char* kLoadErrorNoticeName = "Load Error Notice";

// `detail` says what was wrong (the loader's error); it is shortened to fit the strip. With
// `retry`, the strip offers to try again and a tap calls it.
engine::Object& show_load_error_notice(engine::World& world, const std::string& detail,
                                       std::function<void()> retry = {});

}  // namespace game
