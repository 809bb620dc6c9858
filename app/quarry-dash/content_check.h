// The content check before the first frame: every scene of the build list is read and built
// (which loads every template, vehicle record, sound and material its fields name, and finds
// every reference their components require left unset), every picture those objects and
// materials name is decoded, and the "Ad Sequence" record reads. Bad content found in the middle
// of a game would leave the player on a loading screen; found here, the game does not start.
// Depends on the engine, its UI and media modules and the ad library's configuration.
#pragma once

namespace engine {
class SceneManager;
}

namespace app {

// Throws a ContentError naming the file, the location and what was expected for the first
// fault found (for unset scene data, every gap of that file). The built scenes are dropped; what
// they loaded stays in the asset store, where the game finds it again.
void check_start_content(engine::SceneManager& scenes);

}  // namespace app
