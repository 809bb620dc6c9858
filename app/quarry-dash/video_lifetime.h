// How long SDL's video lives in the app.
#pragma once

#include <SDL.h>

namespace app {

// Until the process ends, past any window: shutting video down unloads the GL driver, whose
// once-made tables would then read as leaks to a leak checker, and the system frees it all at
// exit anyway. Call before opening a window.
inline void keep_video_until_exit() {
    SDL_InitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace app
