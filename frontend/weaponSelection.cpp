/*
 * Browses a list of vehicles, buys the one on show and stores the choice. temp is the browsing
 * position and current_gun the vehicle on show; show_step brings them together after each step.
 * Buying and confirming both go through setValues, which stores current_gun, so a step must be
 * finished before either runs. The guns, players and specsPanel lists are all indexed by the same
 * vehicle number.
 */
#include "frontend/weaponSelection.h"

#include <algorithm>

#include "engine/media/camera.h"
#include "engine/world.h"
#include "frontend/frontend_log_items.h"
#include "frontend/mainManu.h"
#include "frontend/toast.h"
#include "frontend/whole_number.h"
#include "game/hud/riveve_ads.h"
#include "game/state/GameManger.h"
#include "game/state/game_helpers.h"
#include "game/state/owned_vehicles.h"
#include "game/state/stored_keys.h"
#include "game/world/vehicle_aids.h"

namespace {

void send_click() {
    if (auto* camera = engine::Camera::main_camera())
        engine::world().send_message(camera->object(), "Click");
}

// Does nothing when the list has no entry for the index, so lists of different lengths can share
// one vehicle number.
void show_entry(const std::vector<engine::Ref<engine::Object>>& list, int index,
                std::string_view what) {
    if (const auto* entry = game::element(list, index, what))
        game::set_shown_if_present(*entry, true);
}

}  // namespace

// off_players has to come first, because active_gun hides the old guns but not the old players.
void weaponSelection::on_enable() {
    off_players();
    active_gun();
    instance = this;
}

void weaponSelection::off_players() {
    for (const auto& p : players) game::set_shown_if_present(p, false);
}

void weaponSelection::active_gun() {
    current_gun = game::stored_int(keys::gun_no);
    show_entry(players, current_gun, "players");
    // Called by its name, so the string must match the one registered in describe.
    call_later("Particle_Play", 0.4);
    show_entry(specsPanel, current_gun, "specsPanel");
    for (const auto& g : guns) game::set_shown_if_present(g, false);
    show_entry(guns, current_gun, "guns");
    temp = current_gun;
}

// Only shows things; the callers hide the previous vehicle and set temp beforehand.
void weaponSelection::show_step(double effect_delay) {
    show_entry(guns, temp, "guns");
    current_gun = temp;
    show_entry(players, current_gun, "players");
    call_later("Particle_Play", effect_delay);
    show_entry(specsPanel, current_gun, "specsPanel");
    send_click();
}

void weaponSelection::next_click() {
    off_players();
    for (const auto& g : guns) game::set_shown_if_present(g, false);
    for (const auto& s : specsPanel) game::set_shown_if_present(s, false);
    ++temp;
    // Entry 0 is skipped when wrapping. With 6 entries the vehicles are 1 to 5, and a step on from
    // 5 gives 6, which becomes 1.
    if (temp >= static_cast<int>(guns.size())) temp = 1;
    show_step(0.1);
}

void weaponSelection::pre_click() {
    off_players();
    for (const auto& g : guns) game::set_shown_if_present(g, false);
    for (const auto& s : specsPanel) game::set_shown_if_present(s, false);
    // Stepping back from 1 gives 0, which the test for a negative number would miss, so it is
    // noted before the decrement. With 6 entries, 1 goes to 5, 3 goes to 2, and a temp of 0 also
    // goes to 5.
    const bool was_first = temp == 1;
    --temp;
    if (was_first || temp < 0) temp = static_cast<int>(guns.size()) - 1;
    show_step(0.1);
}

void weaponSelection::Next_btn_pressed() {
    off_playerEnvirnmentParent();
    setValues();
    // The callback set by the main menu is preferred; the menu's instance is used only when there
    // is no callback.
    if (show_mode_panel)
        show_mode_panel();
    else if (mainManu::instance)
        game::set_shown(mainManu::instance->mode_Panel, true);
    else
        engine::log().write(frontend::log_items::mode_panel_unreachable,
                            "no main menu to show the mode panel");
    object().set_active(false);
    send_click();
}

// Finds the label by its path and reads the cost from its text, so the text on screen is the price
// charged. A missing label, or text that is not a whole number, ends the purchase before anything
// is stored.
void weaponSelection::buy_gun(std::string price) {
    const engine::Object* label_object = world().find(price);
    const auto* label = label_object ? label_object->get_component<engine::ui::Text>() : nullptr;
    if (!label) {
        engine::log().write(frontend::log_items::label_not_a_number,
                            "price label \"" + price + "\" has no text");
        return;
    }
    const auto cost = frontend::coin_amount(label->text);
    const auto shown = frontend::coin_amount(coins_text->text);
    if (!cost || !shown) {
        engine::log().write(frontend::log_items::label_not_a_number,
                            "price \"" + label->text + "\" or balance \"" + coins_text->text +
                                "\" is not a whole number of coins");
        return;
    }
    // A label that shows more than the player owns must not pay for the vehicle.
    const int balance = std::min(*shown, game::stored_int(keys::coins));
    // With a cost of 500, a label showing 800 and 600 stored, the balance is 600 and 100 remain.
    // With 400 stored the purchase is refused.
    if (balance < *cost) {
        frontend::show_toast(world(), "Not enough coins");
        return;
    }
    game::store_int(keys::coins, balance - *cost);
    // Takes the vehicle from current_gun, so the one on show is the one bought and chosen.
    setValues();
    for (gun* lock : object().get_components_in_children<gun>()) {
        lock->active_panel();
        // Only the first lock found among the children is updated.
        break;
    }
    // Runs after the new balance is stored, so that the coin display can pick it up.
    if (auto* coins = world().find_first<show_value>()) coins->calculate_values();
}

void weaponSelection::setValues() {
    // A vehicle once owned stays owned when a lower number is chosen.
    game::choose_vehicle(current_gun);
    // Read back from storage instead of copied from current_gun, so the static agrees with what
    // choose_vehicle left there.
    GameManger::gun_no = game::stored_int(keys::gun_no);
}

void weaponSelection::Particle_Play() {
    if (particle) particle->play();
    if (Spark) Spark->play();
}

void weaponSelection::off_playerEnvirnmentParent() {
    game::set_shown_if_present(playerParent, false);
    game::set_shown_if_present(envirnmentParent, false);
}

void weaponSelection::on_playerEnvirnmentParent() {
    game::set_shown_if_present(playerParent, true);
    game::set_shown_if_present(envirnmentParent, true);
}
