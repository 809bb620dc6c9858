// Keeps the menu's two vehicle screens in step: the vehicle panel (weaponSelection, whose
// number is stored) and the car screen beside it (CarSelection, whose current car is the one
// the level start places). Whenever the car screen shows another vehicle than the panel — the
// panel opens on the stored vehicle, the car screen on the process's current car — it browses
// the car screen forward until both show the same one. Depends on both screens.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "frontend/CarSelection.h"
#include "frontend/weaponSelection.h"

class VehicleScreenSync : public engine::Component {
public:
    engine::Ref<weaponSelection> weapons;
    engine::Ref<CarSelection> cars;

    template <class V>
    void describe(V& v) {
        v.field("weapons", weapons);
        v.required("weapons");
        v.field("cars", cars);
        v.required("cars");
    }

    // After the car screen's own first show (this component comes after it on the panel).
    void on_start() override { started_ = true; }
    void on_frame() override;

    // The car screen's index for a panel's vehicle number (numbers start at 1); -1 for none.
    static int car_index(int vehicle_number, int cars_count);

private:
    bool started_ = false;
};
