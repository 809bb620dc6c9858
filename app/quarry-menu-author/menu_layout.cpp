/*
 * Supplies the fixed numbers and names from which the scene builder lays out each level screen.
 * Each record is a function-local static, built on the first call and handed out by reference, so
 * callers can keep the reference. The values are positional and follow the field order of
 * LevelScreenSpec; moving a field there means moving it in all four records.
 */
#include "app/quarry-menu-author/menu_layout.h"

namespace menu_author {

// 30 levels at 5 a page fill 6 pages; the other 2 of the 8 stay empty but still exist for the
// class.
const LevelScreenSpec& parking_screen() {
    static const LevelScreenSpec s{"ParkingLevels",
                                   "parkinglevelselection",
                                   "Parking: choose a level",
                                   30,
                                   8,
                                   5,
                                   "parkinglevel_btn_pressed",
                                   true,
                                   false,
                                   0,
                                   4};
    return s;
}
const LevelScreenSpec& mode1_screen() {
    static const LevelScreenSpec s{"Mode1Levels",
                                   "level_selection",
                                   "Parking 2: choose a level",
                                   25,
                                   7,
                                   5,
                                   "level_btn_pressed",
                                   true,
                                   false,
                                   0,
                                   1};
    return s;
}
// Three pages of 9 give 27 places for 25 levels, so the last page holds 7.
const LevelScreenSpec& mode1_challenge_screen() {
    static const LevelScreenSpec s{"Mode1Challenge",
                                   "parkinglevelselection2",
                                   "Night: choose a level",
                                   25,
                                   3,
                                   9,
                                   "level_btn_pressed",
                                   false,
                                   true,
                                   3,
                                   1};
    return s;
}
const LevelScreenSpec& snow_screen() {
    static const LevelScreenSpec s{"SnowLevels",
                                   "snowlevel_selection",
                                   "Snow: choose a level",
                                   25,
                                   3,
                                   9,
                                   "snowlevel_btn_pressed",
                                   true,
                                   true,
                                   2,
                                   3};
    return s;
}

// Play buttons, card subtitles, the race loader and the back key all ask this, so a change here
// reshapes several parts of the scene together.
bool mode_playable(int mode) {
    // Scene 2 (mode 4), scene 3 (mode 1's night levels and mode 2's races) and scene 4 (mode
    // 3, the snow levels).
    return mode >= 1 && mode <= 4;
}

}  // namespace menu_author
