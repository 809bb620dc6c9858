// Registers every component type of the game and its front end (and the vehicle package they
// use) with the type registry, so scenes can name them. Idempotent.
#pragma once

void register_game_components();
