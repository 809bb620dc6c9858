// The self-contained car screen: browses the vehicle data records, buys locked ones with the
// stored coins and selects one. Its class-wide `currentCar` is the chosen car (game/state), the
// vehicle the level start places; purchases and selections live in the loaded records for this
// process only.
// Depends on the vehicle data record and the coin label.
#pragma once

#include <vector>

#include "engine/asset_store.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/CarsModel.h"
#include "game/state/chosen_car.h"

class CarSelection : public engine::Component {
public:
    std::vector<engine::Asset<CarsModel>> carModels;
    std::vector<engine::Ref<engine::Object>> CarsSpawnPoint;
    std::vector<engine::Ref<engine::Object>> CarsShadowSpawnPoint;
    engine::Ref<engine::ui::Image> CarPriceImage;
    engine::Ref<engine::ui::Text> CarPrice;
    engine::Ref<engine::Object> BuyButton;
    engine::Ref<engine::Object> SelectButton;
    engine::Ref<engine::ui::Image> SpeedSlider;
    engine::Ref<engine::ui::Image> AccelarationSlider;
    engine::Ref<engine::ui::Image> ControlSlider;
    engine::Ref<engine::ui::Image> StrengthSlider;
    engine::Ref<engine::Object> Mode_Panel;
    engine::Ref<engine::Object> main_panel;
    engine::Ref<engine::Object> carmodel;
    engine::Ref<engine::Object> carShadow;
    // The chosen car the level start places.
    static inline int& currentCar = game::current_car;

    template <class V>
    void describe(V& v) {
        v.field("carModels", carModels);
        v.required("carModels");
        v.field("CarsSpawnPoint", CarsSpawnPoint);
        v.required("CarsSpawnPoint");
        v.field("CarsShadowSpawnPoint", CarsShadowSpawnPoint);
        v.required("CarsShadowSpawnPoint");
        v.field("CarPriceImage", CarPriceImage);
        v.field("CarPrice", CarPrice);
        v.field("BuyButton", BuyButton);
        v.field("SelectButton", SelectButton);
        v.field("SpeedSlider", SpeedSlider);
        v.field("AccelarationSlider", AccelarationSlider);
        v.field("ControlSlider", ControlSlider);
        v.field("StrengthSlider", StrengthSlider);
        v.field("Mode_Panel", Mode_Panel);
        v.required("Mode_Panel");
        v.field("main_panel", main_panel);
        v.required("main_panel");
        v.method("ShowCarsFromList", &CarSelection::ShowCarsFromList);
        v.method("CarsInstantiated", &CarSelection::CarsInstantiated);
        v.method("onClickNext", &CarSelection::onClickNext);
        v.method("onClickPrev", &CarSelection::onClickPrev);
        v.method("BuyCar", &CarSelection::BuyCar);
        v.method("SelectCar", &CarSelection::SelectCar);
        v.method("BackButton", &CarSelection::BackButton);
        v.method("BtnSound", &CarSelection::BtnSound);
    }

    void on_start() override { ShowCarsFromList(); }
    void ShowCarsFromList();
    void CarsInstantiated();
    void onClickNext();
    void onClickPrev();
    void BuyCar();
    void SelectCar();
    void BackButton();
    void BtnSound() {}

private:
    // The record on show, or nullptr when the list has no entry at `currentCar`.
    CarsModel* current();
    void show_buy(bool buy);
    void clear_shown();
};
