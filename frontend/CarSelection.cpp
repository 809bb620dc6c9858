/*
 * Shows one car at a time and lets the player page, buy and select. Paging clears the spawned
 * instances, moves currentCar and calls ShowCarsFromList, which spawns the new car and sets the
 * buttons. currentCar indexes three parallel lists, the records and the two sets of spawn points,
 * so a car needs the same position in each.
 */
#include "frontend/CarSelection.h"

#include <string>

#include "engine/world.h"
#include "game/hud/riveve_ads.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

CarsModel* CarSelection::current() {
    const auto* record = game::element(carModels, currentCar, "carModels");
    return record && *record ? record->get() : nullptr;
}

// Overwrites carmodel and carShadow without destroying what they held, so clear_shown has to come
// first when a car is already on show. Car and shadow are independent: one still appears if the
// other lacks a point or template.
void CarSelection::CarsInstantiated() {
    CarsModel* car = current();
    if (!car) return;
    if (const auto* point = game::element(CarsSpawnPoint, currentCar, "CarsSpawnPoint");
        point && *point && car->model) {
        const engine::Transform& at = (*point)->transform();
        carmodel = &world().instantiate(*car->model, at.position(), at.rotation(), point->get());
    }
    if (const auto* point = game::element(CarsShadowSpawnPoint, currentCar, "CarsShadowSpawnPoint");
        point && *point && car->Shadow) {
        const engine::Transform& at = (*point)->transform();
        carShadow = &world().instantiate(*car->Shadow, at.position(), at.rotation(), point->get());
    }
}

// Exactly one of the two buttons is meant to show, and the price goes with Buy. References left
// unset are skipped.
void CarSelection::show_buy(bool buy) {
    game::set_shown_if_present(SelectButton, !buy);
    game::set_shown_if_present(BuyButton, buy);
    if (CarPriceImage) CarPriceImage->object().set_active(buy);
    if (CarPrice) CarPrice->object().set_active(buy);
}

void CarSelection::ShowCarsFromList() {
    CarsInstantiated();
    CarsModel* car = current();
    if (!car) return;
    if (!car->locked) {
        show_buy(false);
        return;
    }
    show_buy(true);
    if (CarPrice) CarPrice->text = std::to_string(car->Price);
    if (SpeedSlider) SpeedSlider->set_fill_amount(car->TopSpeedValue);
    if (AccelarationSlider) AccelarationSlider->set_fill_amount(car->AccelarationValue);
    if (ControlSlider) ControlSlider->set_fill_amount(car->Control);
    if (StrengthSlider) StrengthSlider->set_fill_amount(car->Strength);
}

// The references are emptied because the next car may spawn nothing, and a later call would
// otherwise destroy the old objects again.
void CarSelection::clear_shown() {
    if (carmodel) world().destroy(*carmodel);
    if (carShadow) world().destroy(*carShadow);
    carmodel = nullptr;
    carShadow = nullptr;
}

void CarSelection::onClickNext() {
    clear_shown();
    const int count = static_cast<int>(carModels.size());
    // With 3 cars, index 2 wraps to 0; an empty list also gives 0.
    currentCar = currentCar + 1 >= count ? 0 : currentCar + 1;
    ShowCarsFromList();
}

void CarSelection::onClickPrev() {
    clear_shown();
    const int count = static_cast<int>(carModels.size());
    currentCar = currentCar <= 0 ? count - 1 : currentCar - 1;
    // With 3 cars, index 0 wraps to 2; an empty list gives -1, which is brought back to 0 here.
    if (currentCar < 0) currentCar = 0;
    ShowCarsFromList();
}

void CarSelection::BuyCar() {
    CarsModel* car = current();
    // Only a locked car can be bought: paying again for an owned one would take coins for nothing.
    if (!car || !car->locked || car->Price < 0) return;
    const int coins = game::stored_int(keys::coins);
    // A price equal to the balance is accepted: 300 coins buy a car at 300 and leave 0.
    if (coins < car->Price) return;
    // Both flags must change together: locked decides the buttons and whether a car can be bought,
    // IsUnlocked whether SelectCar may mark it.
    car->IsUnlocked = true;
    car->locked = false;
    game::store_int(keys::coins, coins - car->Price);
    if (show_value::instance && show_value::instance->text_value)
        show_value::instance->text_value->text = std::to_string(game::stored_int(keys::coins));
    show_buy(false);
}

void CarSelection::SelectCar() {
    CarsModel* car = current();
    for (const auto& record : carModels) {
        if (car && car->IsUnlocked)
            car->Selected = true;
        else if (record)
            record->Selected = false;
    }
    game::set_shown_if_present(Mode_Panel, true);
    object().set_active(false);
}

void CarSelection::BackButton() {
    game::set_shown_if_present(main_panel, true);
}
