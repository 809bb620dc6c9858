// Values that outlive a scene: volumes, the sound flag, the chosen level and passenger, the
// red-light flag. Class-wide fields only; its component sits in scenes and does nothing.
#pragma once

#include "engine/component.h"
#include "engine/process_state.h"

class GameManager1 : public engine::Component {
public:
    static inline float sound_value = 0;
    static inline float music_value = 0;
    static inline bool is_sound_playing = false;
    static inline bool is_weapon_selection = false;
    static inline bool is_light_red = false;
    static inline bool is_stop_car = false;
    static inline int level_no = 0;
    static inline int player_no = 0;
    static inline bool is_start_game = false;
    static inline int passangerno = 0;

    // Back to the values a fresh process starts with.
    static void reset_statics();

private:
    // In the header, so every program that uses the class registers the reset.
    static inline const engine::ProcessReset reset_{[] { reset_statics(); }};
};
