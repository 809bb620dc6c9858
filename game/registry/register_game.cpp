/*
 * Registers the game's components in one call, each under a string name. The engine's modules and
 * the packages go in first, then the game's own components, grouped by area: state, routes, HUDs,
 * parking, world, racing. Each line pairs a C++ type with a string spelled exactly like it, odd
 * spellings included. A new component needs its header included above and a line in the function.
 */
#include "game/registry/register_game.h"

#include "admediation/facades/register_korvale.h"
#include "engine/modules/register_modules.h"
#include "engine/reflect.h"
#include "game/hud/ingamegui.h"
#include "game/hud/ingameguiParking.h"
#include "game/hud/riveve_ads.h"
#include "game/hud/snowingamegui.h"
#include "game/parking/Parklevels.h"
#include "game/routes/LevelHandle.h"
#include "game/routes/PassengerStop.h"
#include "game/routes/PassengrPath.h"
#include "game/routes/passangerMovement.h"
#include "game/routes/passangercontroller.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManger.h"
#include "game/state/GameStarter.h"
#include "game/state/Loading.h"
#include "game/state/ModeObjects.h"
#include "game/state/ShowLevelNo.h"
#include "game/state/Timer.h"
#include "game/world/ButtonClicks.h"
#include "game/world/EngineVolume.h"
#include "game/world/ResetCarPosition.h"
#include "game/world/interactiveSound.h"
#include "game/world/vehicle_aids.h"
// World actors: traffic, signals, hazards, cameras and touch views.
#include "game/world/camera_views.h"
#include "game/world/hazards.h"
#include "game/world/moving_car.h"
#include "game/world/trafic_light.h"
#include "platform/drive/drive_components.h"
#include "platform/paths/paths_components.h"

// Racing mode.
#include "game/hud/RaceModeUI.h"
#include "game/racing/AISpeed.h"
#include "game/racing/OpponentSearching.h"
#include "game/racing/RaceCountdown.h"
#include "game/racing/RaceNumber.h"
#include "game/racing/RacingMode.h"
#include "game/routes/FinishTrigger.h"
#include "game/routes/course_triggers.h"

void register_game_components() {
    using engine::register_component;
    // The game's components build on these: `RaceCountdown` looks up the drive package's
    // `PlayerControls` and `CarController` on the car, and `RacingMode` needs its `AiDriver` on
    // the opponent.
    engine::register_modules();
    drive::register_components();
    paths::register_components();
    Korvale::register_components();

    register_component<GameManager1>("GameManager1");
    // A second type beside `GameManager1`, not another spelling of it: `RacingMode` reads `gun_no`
    // from this one and sets the sound and start flags on the other.
    register_component<GameManger>("GameManger");
    register_component<GameStarter>("GameStarter");
    register_component<ModeObjects>("ModeObjects");
    register_component<Timer>("Timer");
    register_component<ShowLevelNo>("ShowLevelNo");

    register_component<LevelHandle>("LevelHandle");
    register_component<passangercontroller>("passangercontroller");
    // `passangerMove`, registered further down this group, is a different type; the two names are
    // easily swapped.
    register_component<passangerMovement>("passangerMovement");
    register_component<PassengrPath>("PassengrPath");
    register_component<PassengerStop>("PassengerStop");
    register_component<passangerMove>("passangerMove");

    // The day bay wins through `ingamegui` and the night bay through `ingameguiParking`, each by
    // its static `instance`, so a parking scene needs the HUD that fits its bay.
    register_component<ingamegui>("ingamegui");
    register_component<ingameguiParking>("ingameguiParking");
    register_component<snowingamegui>("snowingamegui");
    register_component<riveve_ads>("riveve_ads");
    register_component<show_value>("show_value");

    // These five share one header, and each reacts to a touch on its own. `Parking` is the
    // extra-time stop, not a base class of the bays.
    register_component<Parklevels>("Parklevels");
    register_component<ParkingNightLevel>("ParkingNightLevel");
    register_component<ParkingLevelEnd>("ParkingLevelEnd");
    register_component<Parking>("Parking");
    register_component<BusPark>("BusPark");

    register_component<ResetCarPosition>("ResetCarPosition");
    register_component<CheckGround>("CheckGround");
    register_component<NitroEffect>("NitroEffect");
    register_component<interactiveSound>("interactiveSound");
    register_component<AudioPause>("AudioPause");
    register_component<playfx>("playfx");
    register_component<ButtonClicks>("ButtonClicks");
    register_component<EngineVolume>("EngineVolume");
    register_component<gun>("gun");
    register_component<Animationtriger>("Animationtriger");
    register_component<triggercolor>("triggercolor");

    // Traffic, signals and hazards.
    register_component<moving_car>("moving_car");
    register_component<trafic_light>("trafic_light");
    register_component<police_siran>("police_siran");
    register_component<walkingDie>("walkingDie");
    register_component<destroy_auto>("destroy_auto");
    register_component<collisionDetector>("collisionDetector");
    // Cameras and touch views.
    register_component<CamMovement>("CamMovement");
    register_component<CameraRotating>("CameraRotating");
    register_component<Rotate_CharacterByTouch>("Rotate_CharacterByTouch");
    register_component<SkpeBoxRender>("SkpeBoxRender");
    register_component<DrawGimzo>("DrawGimzo");

    // Racing mode: the race start, its search screen, speed volumes and HUD, and the course
    // triggers (finish line, checkpoints, traffic stop sensors, doors).
    register_component<RacingMode>("RacingMode");
    // Belongs on the root of each track template, where `RacingMode` reads the placement poses;
    // `tracks_problem` reports a track without it.
    register_component<RacingLevelHandling>("RacingLevelHandling");
    // This and `RaceCountdown` have no reference field for `RacingMode`; they find it through its
    // static `instance`, so they do their work only in a scene that has one.
    register_component<OpponentSearching>("OpponentSearching");
    register_component<AISpeed>("AISpeed");
    register_component<RaceCountdown>("RaceCountdown");
    register_component<RaceNumber>("RaceNumber");
    // `RacingMode` hides this HUD's driving panel when it is created and shows it at the
    // opponent's release.
    register_component<RaceModeUI>("RaceModeUI");
    register_component<FinishTrigger>("FinishTrigger");
    register_component<CheckPoints>("CheckPoints");
    register_component<stop_me>("stop_me");
    register_component<triger2>("triger2");

    register_component<Loading>("Loading");
}
