/*
 * Sets the badge when it is enabled; a race number stored later shows at the next enabling.
 */
#include "game/racing/RaceNumber.h"

#include "game/racing/RacingMode.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

void RaceNumber::on_enable() {
    label->text = "Race " + std::to_string(game::stored_int(keys::race_level)) + " of " +
                  std::to_string(RacingMode::kRaces);
}
