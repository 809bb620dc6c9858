// Seeding of stored keys on first use: the main menu's seeding of progress and volumes, run each
// time the menu is enabled, and the boot screen's seeding of the consent key. Neither ever
// overwrites a key that exists.
#pragma once

// Writes every missing progress and settings key with its default and sets the matching
// class-wide values (GameManger::gun_no, GameManager1 level and volume fields).
void seed_missing_keys();

// Writes "GDPR_CONSENT" = 1 when it is missing.
void seed_consent_key();
