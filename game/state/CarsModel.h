// The vehicle data record: one asset per vehicle (assets/vehicles/*.json), shared by the car
// screen and every level start. Changes made while the game runs live in the loaded asset only;
// a fresh process reads the authored values again.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset_store.h"
#include "engine/template.h"

class CarsModel {
public:
    engine::Asset<engine::Template> model;
    engine::Asset<engine::Template> Shadow;
    bool IsUnlocked = false;
    bool locked = false;
    int Price = 0;
    bool Selected = false;
    float TopSpeedValue = 0;
    float AccelarationValue = 0;
    float Control = 0;
    float Strength = 0;

    template <class V>
    void describe(V& v) {
        v.field("model", model);
        v.field("Shadow", Shadow);
        v.field("IsUnlocked", IsUnlocked);
        v.field("locked", locked);
        v.field("Price", Price);
        v.field("Selected", Selected);
        v.field("TopSpeedValue", TopSpeedValue);
        v.field("AccelarationValue", AccelarationValue);
        v.field("Control", Control);
        v.field("Strength", Strength);
    }
};

template <>
struct engine::AssetLoader<CarsModel> {
    static std::shared_ptr<CarsModel> load(const std::filesystem::path& file, const std::string&);
};
