/*
 * Hands the package's component classes to the engine's type registry, each under a string equal
 * to its class name, and does so inside a function rather than in static initialisers, so the call
 * has to come before anything looks these types up by name.
 */
#include "platform/drive/drive_components.h"

#include "engine/reflect.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/brake_zone.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/chase_camera.h"
#include "platform/drive/mobile_controls.h"
#include "platform/drive/player_controls.h"
#include "platform/drive/skid_marks.h"
#include "platform/drive/speedometer.h"
#include "platform/drive/steering_wheel.h"
#include "platform/drive/surface_area.h"
#include "platform/drive/vehicle_effects.h"
#include "platform/drive/vehicle_look.h"

namespace drive {

void register_components() {
    engine::register_component<AiDriver>("AiDriver");
    engine::register_component<BrakeZone>("BrakeZone");
    // WaypointRoute has no header of its own in the list above; its declaration arrives through
    // one of the others.
    engine::register_component<WaypointRoute>("WaypointRoute");
    engine::register_component<CarController>("CarController");
    engine::register_component<ChaseCamera>("ChaseCamera");
    engine::register_component<MobileControls>("MobileControls");
    engine::register_component<PlayerControls>("PlayerControls");
    engine::register_component<SteeringWheel>("SteeringWheel");
    engine::register_component<Speedometer>("Speedometer");
    engine::register_component<VehicleLook>("VehicleLook");
    engine::register_component<SkidMarks>("SkidMarks");
    engine::register_component<VehicleEffects>("VehicleEffects");
    engine::register_component<SurfaceArea>("SurfaceArea");
}

}  // namespace drive
