// The names of the stored settings the game uses (the persistent key-value store). Keys are
// case-sensitive: "Parking_level" and "parking_level" are different keys.
#pragma once

namespace keys {

inline constexpr const char* mode = "mode";
inline constexpr const char* level_no = "level_no";
inline constexpr const char* parking_level = "parking_level";
inline constexpr const char* snow_level = "snow_level";
inline constexpr const char* race_level = "race_level";
inline constexpr const char* unlock_level = "unlock_level";
inline constexpr const char* Parking_level = "Parking_level";
inline constexpr const char* Parking_level_mode2 = "Parking_level_mode2";
inline constexpr const char* snowunlock_level = "snowunlock_level";
inline constexpr const char* coins = "coins";
inline constexpr const char* gun_no = "gun_no";
// The vehicles the player owns, one bit per vehicle number (bit n for vehicle n), beside
// "gun_no"'s own rule (vehicles 1 up to it are owned), so that choosing a cheaper vehicle
// keeps the dearer ones bought.
inline constexpr const char* owned_vehicles = "owned_vehicles";
inline constexpr const char* airstrike = "airstrike";
inline constexpr const char* controls = "controls";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* Music = "Music";
inline constexpr const char* savesoundslider = "savesoundslider";
inline constexpr const char* savemusicslider = "savemusicslider";
inline constexpr const char* username = "username";
inline constexpr const char* setavater = "setavater";
inline constexpr const char* openusername_Panel = "openusername_Panel";
inline constexpr const char* Privacy = "Privacy";
inline constexpr const char* GDPR_CONSENT = "GDPR_CONSENT";

}  // namespace keys

// Scene build indices the game loads.
namespace scenes {

inline constexpr int boot = 0;
inline constexpr int main_menu = 1;
inline constexpr int parking = 2;        // mode 4
inline constexpr int parking_mode2 = 3;  // mode 1, and the racing scene
inline constexpr int snow = 4;           // mode 3

}  // namespace scenes
