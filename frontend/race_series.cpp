/*
 * Derives the racing panel's state from the stored race number each time the panel is enabled, and
 * lets a picker button overwrite that number.
 */
#include "frontend/race_series.h"

#include <algorithm>
#include <string>

#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

bool RaceSeries::series_done() {
    return game::stored_int(keys::race_level) > kRaces;
}

void RaceSeries::on_enable() {
    const bool done = series_done();
    game::set_shown(next_race, !done);
    game::set_shown(picker, done);
    // A key never written plays race 1, as the race start reads it.
    const int race = std::max(1, game::stored_int(keys::race_level));
    status->text = done ? "Series complete! Pick a race to drive again."
                        : "Race " + std::to_string(race) + " of " + std::to_string(kRaces);
}

void RaceSeries::race_btn_pressed(int race) {
    // A number outside 1 to kRaces is ignored, so the stored race stays as it was.
    if (race < 1 || race > kRaces) return;
    game::store_int(keys::race_level, race);
}
