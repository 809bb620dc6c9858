/*
 * Gives missing settings their starting values and leaves stored ones untouched, so it can run at
 * each launch. The sound and music volumes also reach GameManager1 either way, from the store or
 * from the default.
 */
#include "game/state/first_run_seeding.h"

#include "engine/settings.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManger.h"
#include "game/state/stored_keys.h"

void seed_missing_keys() {
    auto& store = engine::settings();
    // Returns true just when it wrote the key, which lets callers set the matching class-wide
    // value on a first run.
    auto seed_int = [&](const char* key, int value) {
        if (store.has_key(key)) return false;
        store.set_int(key, value);
        return true;
    };
    seed_int(keys::coins, 100);
    seed_int(keys::mode, 1);
    seed_int(keys::race_level, 1);
    seed_int(keys::controls, 1);
    seed_int(keys::airstrike, 20);
    if (seed_int(keys::gun_no, 1)) GameManger::gun_no = 1;
    // One missing key of the four is enough to set level_no to 1; when all exist, level_no keeps
    // its value.
    for (const char* unlock : {keys::unlock_level, keys::snowunlock_level, keys::Parking_level,
                               keys::Parking_level_mode2})
        if (seed_int(unlock, 1)) GameManager1::level_no = 1;

    if (store.has_key(keys::Sound)) {
        GameManager1::sound_value = store.get_float(keys::Sound);
    } else {
        GameManager1::sound_value = 1.0f;
        store.set_float(keys::Sound, 1.0f);
        // Set just when the sound key was missing; a stored volume leaves the flag as it is.
        GameManager1::is_sound_playing = true;
    }
    if (!store.has_key(keys::Music)) {
        GameManager1::music_value = 1.0f;
        store.set_float(keys::Music, 1.0f);
    } else {
        GameManager1::music_value = store.get_float(keys::Music);
    }
}

void seed_consent_key() {
    auto& store = engine::settings();
    if (!store.has_key(keys::GDPR_CONSENT)) store.set_int(keys::GDPR_CONSENT, 1);
}
