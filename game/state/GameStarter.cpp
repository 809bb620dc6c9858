/*
 * Takes a gameplay scene from its creation to the moment the player begins. on_create settles the
 * mode and level number, on_enable places the level and the vehicle and fills the texts, on_start
 * finds the sound and HUD components and shows the music object, and start_game sets the timer and
 * the class-wide flags. The order matters, since the level number picks the template and the
 * vehicle's start point is read from LevelHandle. A level that can't be placed leads to the main
 * menu instead.
 */
#include "game/state/GameStarter.h"

#include "engine/log.h"
#include "engine/media/animator.h"
#include "engine/world.h"
#include "game/hud/ingamegui.h"
#include "game/routes/LevelHandle.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManger.h"
#include "game/state/Timer.h"
#include "game/state/chosen_car.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/level_counts.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"
#include "game/world/interactiveSound.h"

namespace {
// The level start accepts level numbers up to this; above it returns to the main menu.
constexpr int kHighestLevel = 30;

bool active_scene_is(std::string_view name) {
    return engine::world().scenes().active_scene_name() == name;
}
}  // namespace

void GameStarter::check_scene_data(const GameStarter& starter, engine::SceneDataCheck& check) {
    game::require_level_entries(check, "Levels", starter.Levels);
    game::require_level_entries(check, "LevelTime", starter.LevelTime);
}

void GameStarter::on_create() {
    mode_no = game::stored_int(keys::mode);
    // Copied once at creation: on_start picks the music with this copy, while vehicle_music reads
    // gun_no afresh on each call.
    player_no = GameManger::gun_no;
    // Any other mode keeps the scene's level number.
    if (const game::ModeRow* row = game::find_mode(mode_no); row && row->has_level_start())
        level_no = game::stored_int(row->level_key);
    game::set_shown(GameTime, false);
    game::set_shown(callPanel, false);
    game::set_shown(showLevelno, false);
}

void GameStarter::on_enable() {
    game::set_all_shown(PlayerBGMusic, false);
    instance = this;
    initial_level();
    if (!temp_level) return;  // back to the menu: nothing was placed
    // Looked up after initial_level, which creates the level; without a layout the bag text stays
    // as it was.
    if (LevelHandle* layout = LevelHandle::instance.get())
        No_of_Bags_in_Level->text = std::to_string(layout->no_of_Bags);
    if (const int* seconds = game::element(LevelTime, level_no, "LevelTime"))
        GivenTime->text = std::to_string(*seconds);
    if (active_scene_is("Parking")) game::set_shown(callPanel, false);
}

void GameStarter::on_start() {
    fadeScreen->set_enabled(false);
    if (auto* animator = fadeScreen->object().get_component<engine::Animator>())
        animator->set_enabled(false);
    if (engine::Object* sound = game::find_tagged("interactiveSound"))
        intrcsound = sound->get_component<interactiveSound>();
    if (engine::Object* hud = game::find_tagged("ingamegui"))
        gui_script = hud->get_component<ingamegui>();
    // Stays false while the start panels are up; start_game sets it to true.
    GameManager1::is_sound_playing = false;
    if (const auto* music = game::element(PlayerBGMusic, player_no, "PlayerBGMusic"))
        game::set_shown_if_present(*music, true);
    if (active_scene_is("Parking") || active_scene_is("Parkingnight"))
        game::set_shown(callPanel, false);
}

engine::Object* GameStarter::vehicle_music() {
    GameStarter* starter = instance.get();
    if (!starter) return nullptr;
    const auto* music = game::element(starter->PlayerBGMusic, GameManger::gun_no, "PlayerBGMusic");
    return music ? music->get() : nullptr;
}

void GameStarter::fade() {
    fadeScreen->set_enabled(true);
    if (auto* animator = fadeScreen->object().get_component<engine::Animator>())
        animator->set_enabled(true);
}

void GameStarter::completefade() {
    fadeScreen->set_enabled(false);
    if (auto* animator = fadeScreen->object().get_component<engine::Animator>()) {
        animator->set_enabled(false);
        animator->play("fadeScreen", -1, 0);
    }
}

void GameStarter::callPanelShow() {
    game::set_shown(start_panel, false);
    start_game();
}

void GameStarter::start_game() {
    game::set_time_scale(1);
    game::set_shown(showLevelno, true);
    game::set_shown(GameTime, true);
    game::set_shown(ingame_panel, true);
    game::set_shown(callPanel, false);
    // With no entry for this level the missing index is logged and the timer keeps the StartTime
    // it had; the flags below are set either way.
    if (const int* seconds = game::element(LevelTime, level_no, "LevelTime"))
        Timer::instance->StartTime = static_cast<float>(*seconds);
    GameManager1::is_sound_playing = true;
    GameManager1::is_start_game = true;
}

void GameStarter::initial_level() {
    // A level the scene holds no template for is handled like one above the highest.
    const bool placeable = level_no >= 0 && level_no <= kHighestLevel &&
                           static_cast<std::size_t>(level_no) < Levels.size() &&
                           Levels[static_cast<std::size_t>(level_no)];
    // Both limits count: with 30 templates, level 30 passes the cap of 30 but has no entry (the
    // last index is 29), so it goes to the menu. An empty entry within the range does the same.
    if (!placeable) {
        engine::log().write(
            game::log_items::level_not_in_scene,
            "level " + std::to_string(level_no) + " is not in this scene; back to the menu");
        // Cleared so that on_enable stops after this call and level_placed answers false.
        temp_level = nullptr;
        world().scenes().load_scene(scenes::main_menu);
        return;
    }
    const engine::Template& level = *Levels[static_cast<std::size_t>(level_no)];
    temp_level = world().instantiate(level);

    // The vehicle and its record share this index, counted from 0; the music goes by gun_no
    // instead.
    const int c = game::current_car;
    const auto* record = game::element(PlayersCars, c, "PlayersCars");
    // An index out of range, an empty entry or a record not marked Selected ends the step here:
    // the level stands, but no vehicle is placed.
    if (!record || !*record || !(*record)->Selected) return;
    const auto* vehicle = game::element(Players, c, "Players");
    if (!vehicle || !*vehicle) return;
    const engine::Object& start = *LevelHandle::instance->start_position;
    world().instantiate(**vehicle, start.transform().position(), start.transform().rotation());
}
