// The level pick behind the menu's level buttons: stores the level under the screen's level key
// and moves the glow of the screen enabled last to it. The menu's handlers call these.
#pragma once

namespace level_pick {

// "level_no", glow on `level_selection`.
void level(int no);
// "snow_level", glow on `snowlevel_selection`.
void snow_level(int no);
// "parking_level", glow on `parkinglevelselection`; the menu then shows its play button.
void parking_level(int no);

}  // namespace level_pick
