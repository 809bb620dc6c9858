/*
 * Sets up a race in two stages. Enabling checks that the stored race has a track and opens the
 * search panel; when the search ends, `OpponentSearching` calls `initial_level`, which places
 * everything and schedules the release 3.8 s later. `RaceCountdown` reads `clone` to tell whether
 * the intro is still up. The opponent's driver is switched off on the template before a copy is
 * made, and on again on the copy at the release.
 */
#include "game/racing/RacingMode.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/hud/RaceModeUI.h"
#include "game/racing/racing_log_items.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManger.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"
#include "platform/drive/ai_driver.h"

namespace {

drive::AiDriver* driver_of(const engine::Object& car) {
    return car.get_component<drive::AiDriver>();
}

const RacingLevelHandling* poses_of(const engine::Object& track) {
    return track.get_component<RacingLevelHandling>();
}

}  // namespace

// An unset template passes here, because `describe` already lists `AICars` as required.
std::string RacingMode::opponent_problem() const {
    if (!AICars || driver_of(AICars->root())) return "";
    return "an opponent template whose root carries an AiDriver";
}

// Reports the first bad entry only. With index 0 unused, 15 races need 16 entries; a list of 15
// fails at race 15 with "found 15 entries".
engine::ContentProblem RacingMode::tracks_problem() const {
    // Index 0 is never played and may be left empty.
    for (int r = 1; r <= kRaces; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const std::string at = "/Levels/" + std::to_string(r);
        if (i >= Levels.size())
            return {"/Levels", "expected a track for each race 1 to " + std::to_string(kRaces) +
                                   " (index 0 unused), found " + std::to_string(Levels.size()) +
                                   " entries"};
        if (!Levels[i])
            return {at, "expected the asset name of race " + std::to_string(r) + "'s track"};
        if (!poses_of(Levels[i]->root()))
            return {at, "expected a track whose root carries a RacingLevelHandling"};
    }
    return {};
}

void RacingMode::on_create() {
    if (RaceModeUI* hud = RaceModeUI::instance.get()) game::set_shown(hud->ingame_panel, false);
    // Every copy of the opponent then starts with its driver off, until the release.
    if (AICars)
        if (drive::AiDriver* driver = driver_of(AICars->root())) driver->set_enabled(false);
    player_no = GameManger::gun_no;
    game::set_shown(GameTime, false);
    game::set_shown(callPanel, false);
}

void RacingMode::on_enable() {
    game::set_all_shown(PlayerBGMusic, false);
    // Set before the search panel is shown, since the search screen and the countdown find this
    // component through it.
    instance = this;
    // A race without a track (after the last one) goes back to the menu, without a search.
    if (!stored_race_track()) {
        back_to_menu();
        return;
    }
    game::set_shown(OpponentPanel, true);
}

void RacingMode::on_start() {
    GameManager1::is_sound_playing = false;
    game::set_shown(ingame_panel, false);
    start_game();
}

void RacingMode::start_game() {
    // The search's waits and the opponent's release run on scaled time; a scale left at 0 would
    // hold them.
    game::set_time_scale(1);
    game::set_shown(GameTime, true);
    game::set_shown(callPanel, false);
    game::set_shown(ingame_panel, true);
    GameManager1::is_sound_playing = true;
    GameManager1::is_start_game = true;
}

// The sign is tested before the cast, as -1 would become a huge index. Race 16 with 16 entries
// gives nullptr, which sends both callers to the menu.
const engine::Template* RacingMode::stored_race_track() const {
    const int r = game::stored_int(keys::race_level);
    if (r >= 0 && static_cast<std::size_t>(r) < Levels.size() &&
        Levels[static_cast<std::size_t>(r)])
        return Levels[static_cast<std::size_t>(r)].get();
    engine::log().write(
        game::log_items::race_not_in_scene,
        "race " + std::to_string(r) + " has no track in this scene; back to the menu");
    return nullptr;
}

void RacingMode::back_to_menu() {
    engine::world().scenes().load_scene(scenes::main_menu);
}

void RacingMode::initial_level() {
    const engine::Template* track = stored_race_track();
    if (!track) {
        back_to_menu();
        return;
    }
    if (const auto* music = game::element(PlayerBGMusic, player_no, "PlayerBGMusic"))
        game::set_shown_if_present(*music, true);
    // The intro's pose is read from the template, as the track is not placed yet; the car poses
    // come from the placed copy.
    const engine::Transform& intro_at = poses_of(track->root())->CutsenePoint->transform();
    clone = world().instantiate(*CutSence, intro_at.position(), intro_at.rotation());
    temp_level = world().instantiate(*track);
    const RacingLevelHandling& placed = *poses_of(*temp_level);
    // No entry for `player_no`, or an empty one, skips the player's vehicle; the opponent and the
    // timed release still follow.
    if (const auto* vehicle = game::element(Players, player_no, "Players"); vehicle && *vehicle) {
        const engine::Transform& at = placed.Player_Pos->transform();
        world().instantiate(**vehicle, at.position(), at.rotation());
    }
    const engine::Transform& grid = placed.AI_Start_Pos->transform();
    AIClone = world().instantiate(*AICars, grid.position(), grid.rotation());
    // Called by name, so this string must match the one given in `describe`.
    call_later("release_opponent", kIntroSeconds);
}

void RacingMode::release_opponent() {
    if (engine::Object* intro = clone.get()) world().destroy(*intro);
    Enable_AI_Controlls();
}

void RacingMode::Enable_AI_Controlls() {
    game::set_shown(RaceModeUI::instance->ingame_panel, true);
    if (engine::Object* opponent = AIClone.get())
        if (drive::AiDriver* driver = driver_of(*opponent)) driver->set_enabled(true);
}
