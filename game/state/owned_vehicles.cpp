/*
 * A vehicle counts as owned through either of two stored values: the chosen number or a bit mask.
 */
#include "game/state/owned_vehicles.h"

#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

namespace game {

namespace {

int bit(int vehicle_no) {
    // Out of range gives 0, which matches and sets no bit.
    return vehicle_no >= 1 && vehicle_no <= kMaxVehicleNumber ? 1 << vehicle_no : 0;
}

}  // namespace

bool vehicle_owned(int vehicle_no) {
    if (vehicle_no < 1) return false;
    return vehicle_no <= stored_int(keys::gun_no) ||
           (stored_int(keys::owned_vehicles) & bit(vehicle_no)) != 0;
}

void choose_vehicle(int vehicle_no) {
    int owned = stored_int(keys::owned_vehicles);
    // With gun_no 3 this adds bits 1 to 3 (mask 14), so choosing 1 next still keeps 2 and 3.
    for (int n = 1; n <= stored_int(keys::gun_no) && n <= kMaxVehicleNumber; ++n) owned |= bit(n);
    if (owned != stored_int(keys::owned_vehicles)) store_int(keys::owned_vehicles, owned);
    store_int(keys::gun_no, vehicle_no);
}

}  // namespace game
