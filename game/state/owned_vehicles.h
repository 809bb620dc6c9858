// Which vehicles the player owns. "gun_no" is the chosen vehicle, and vehicles 1 up to it count
// as owned; "owned_vehicles" keeps every vehicle that ever counted so, so that choosing a
// lower number later locks nothing again. Depends on the stored settings.
#pragma once

namespace game {

// Vehicle numbers that "owned_vehicles" can hold.
inline constexpr int kMaxVehicleNumber = 30;

bool vehicle_owned(int vehicle_no);
// Stores `vehicle_no` as the chosen vehicle ("gun_no"), first keeping every vehicle owned so far.
void choose_vehicle(int vehicle_no);

}  // namespace game
