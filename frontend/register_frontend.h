// Registers every component type of the front end (boot, menus, level and vehicle screens,
// profile, sharing) with the type registry, after the game's own (register_game_components),
// which the menu scenes hold too, so scenes can name them. Idempotent.
#pragma once

void register_frontend_components();
