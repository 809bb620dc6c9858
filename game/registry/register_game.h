// Registers every component type of the game (and of the engine modules, the vehicle package
// and the ad library the game's scenes hold) with the type registry, so scenes can name them.
// The front end adds its own with register_frontend_components. Idempotent.
#pragma once

void register_game_components();
