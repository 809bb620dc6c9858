// What the menu scene holds, as data the scene builder and the tests share: the level screens
// with their sizes and handlers, and which modes can be played yet.
#pragma once

#include <string>

namespace menu_author {

struct LevelScreenSpec {
    std::string object;     // the screen's object under /Canvas
    std::string component;  // its screen class
    std::string title;      // the screen's heading
    int levels;             // level buttons 1..levels
    int pages;              // pages the class addresses (its page array's length)
    int per_page;           // level buttons on one page
    std::string pick;       // mainManu handler its level buttons call
    bool glow;              // has glow marks
    bool pager;             // three-page pager (Next/Previous) instead of page swap
    int slides;             // sliding panels of the pager classes
    int mode;               // the mode it belongs to
};

// Mode 4 (parking), mode 1's two screens, mode 3 (snow).
const LevelScreenSpec& parking_screen();
const LevelScreenSpec& mode1_screen();
const LevelScreenSpec& mode1_challenge_screen();
const LevelScreenSpec& snow_screen();

// Whether a mode's gameplay scene exists yet; the others show "Coming soon" in place of Play.
bool mode_playable(int mode);

}  // namespace menu_author
