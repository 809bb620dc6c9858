/*
 * Checks that seeding writes default settings only where a key is absent, and which static game
 * values change along with it. Each test creates its Harness first, prepares the settings store
 * that seeding and the checks share, runs the seeding function and then reads back both the store
 * and the statics. Presence of a key decides, not its value, so a stored zero counts as set.
 */
#include <gtest/gtest.h>

#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManger.h"
#include "game/state/first_run_seeding.h"

namespace {

struct Seeded {
    const char* key;
    int value;
};

}  // namespace

TEST(Seeding, FreshInstallGetsEveryDefault) {
    engine::testing::Harness h;
    // Starts away from the default, so the later check for 1 proves that seeding wrote the static
    // as well as the stored key.
    GameManger::gun_no = 7;
    seed_missing_keys();
    auto& s = engine::settings();
    for (const Seeded& k : {Seeded{"coins", 100}, Seeded{"mode", 1}, Seeded{"race_level", 1},
                            Seeded{"controls", 1}, Seeded{"airstrike", 20}, Seeded{"gun_no", 1},
                            Seeded{"unlock_level", 1}, Seeded{"snowunlock_level", 1},
                            Seeded{"Parking_level", 1}, Seeded{"Parking_level_mode2", 1}})
        EXPECT_EQ(s.get_int(k.key), k.value) << k.key;
    EXPECT_FLOAT_EQ(s.get_float("Sound"), 1.0f);
    EXPECT_FLOAT_EQ(s.get_float("Music"), 1.0f);
    EXPECT_EQ(GameManger::gun_no, 1);
    // Follows from an unlock count having been missing; the next test stores all the counts and
    // finds 0 here.
    EXPECT_EQ(GameManager1::level_no, 1);
    EXPECT_TRUE(GameManager1::is_sound_playing);
    EXPECT_FALSE(s.has_key("level_no")) << "level keys are never seeded";
    EXPECT_FALSE(s.has_key("parking_level"));
}

TEST(Seeding, NeverOverwritesAnExistingKey) {
    engine::testing::Harness h;
    auto& s = engine::settings();
    // Zero is what a missing key could be mistaken for, so this catches a test on the value
    // instead of on has_key.
    s.set_int("coins", 0);
    s.set_int("Parking_level", 9);
    s.set_int("unlock_level", 3);
    s.set_int("snowunlock_level", 2);
    s.set_int("Parking_level_mode2", 4);
    s.set_float("Sound", 0.4f);
    s.set_float("Music", 0.6f);
    seed_missing_keys();
    EXPECT_EQ(s.get_int("coins"), 0) << "a player with 0 coins keeps 0";
    EXPECT_EQ(s.get_int("Parking_level"), 9);
    EXPECT_EQ(GameManager1::level_no, 0) << "no unlock count was missing";
    EXPECT_FLOAT_EQ(GameManager1::sound_value, 0.4f);
    EXPECT_FLOAT_EQ(GameManager1::music_value, 0.6f);
    EXPECT_FALSE(GameManager1::is_sound_playing);
    EXPECT_FLOAT_EQ(s.get_float("Sound"), 0.4f);
}

TEST(Seeding, LevelKeysOfDifferentCaseAreIndependent) {
    engine::testing::Harness h;
    auto& s = engine::settings();
    // Only the lower-case key exists, so seeding must still add the capitalised one with 1. The
    // write of 5 below then shows that neither spelling reaches the other.
    s.set_int("parking_level", 12);
    seed_missing_keys();
    EXPECT_EQ(s.get_int("Parking_level"), 1);
    s.set_int("Parking_level", 5);
    EXPECT_EQ(s.get_int("parking_level"), 12);
}

TEST(Seeding, ConsentKeyIsSeededOnlyWhenMissing) {
    engine::testing::Harness h;
    seed_consent_key();
    EXPECT_EQ(engine::settings().get_int("GDPR_CONSENT"), 1);
    // A stored 0 must survive the second call, which would otherwise turn it back into 1.
    engine::settings().set_int("GDPR_CONSENT", 0);
    seed_consent_key();
    EXPECT_EQ(engine::settings().get_int("GDPR_CONSENT"), 0);
}
