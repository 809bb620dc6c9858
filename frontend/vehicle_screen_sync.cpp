#include "frontend/vehicle_screen_sync.h"

int VehicleScreenSync::car_index(int vehicle_number, int cars_count) {
    const int index = vehicle_number - 1;
    return index >= 0 && index < cars_count ? index : -1;
}

void VehicleScreenSync::on_frame() {
    if (!started_ || !weapons || !cars) return;
    const int count = static_cast<int>(cars->carModels.size());
    const int target = car_index(weapons->current_gun, count);
    // Through the car screen's own browsing, at most once round its list.
    for (int step = 0; target >= 0 && CarSelection::currentCar != target && step < count; ++step)
        cars->onClickNext();
}
