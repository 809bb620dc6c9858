/*
 * Binds each front-end component type to the string name that scenes use for it. One call does all
 * the work: the game's own components go first, then the boot scene, the menus, the level screens,
 * the vehicle screens and the small wiring components. A component added to the front end needs
 * its header included above and a line here.
 */
#include "frontend/register_frontend.h"

#include "engine/reflect.h"
#include "frontend/ApplicationManager.h"
#include "frontend/CarSelection.h"
#include "frontend/Cross_Promotion.h"
#include "frontend/ModesSelection.h"
#include "frontend/Profile.h"
#include "frontend/level_next_controller.h"
#include "frontend/level_selection.h"
#include "frontend/mainManu.h"
#include "frontend/nec_selection.h"
#include "frontend/panel_switch.h"
#include "frontend/parkinglevelselection.h"
#include "frontend/parkinglevelselection2.h"
#include "frontend/preloading.h"
#include "frontend/race_series.h"
#include "frontend/sharesocial.h"
#include "frontend/snowlevel_selection.h"
#include "frontend/toast.h"
#include "frontend/vehicle_screen_sync.h"
#include "frontend/weaponSelection.h"
#include "game/registry/register_game.h"

void register_frontend_components() {
    using engine::register_component;
    // Menu scenes hold game components too, so this call makes one registration enough for them.
    register_game_components();

    // The template argument is the C++ type and the string is the name in scene data. The type can
    // be renamed freely, but changing the string breaks scenes that still use the old name.
    register_component<preloading>("preloading");

    // Main menu and mode navigation.
    register_component<mainManu>("mainManu");
    register_component<ModesSelection>("ModesSelection");
    register_component<RaceSeries>("RaceSeries");
    register_component<ApplicationManager>("ApplicationManager");

    // Level selection screens.
    register_component<level_selection>("level_selection");
    register_component<parkinglevelselection>("parkinglevelselection");
    register_component<parkinglevelselection2>("parkinglevelselection2");
    register_component<snowlevel_selection>("snowlevel_selection");
    register_component<level_next_controller>("level_next_controller");

    // Vehicle screens, profile and outward links.
    register_component<weaponSelection>("weaponSelection");
    register_component<CarSelection>("CarSelection");
    register_component<Profile>("Profile");
    register_component<nec_selection>("nec_selection");
    register_component<sharesocial>("sharesocial");
    register_component<Cross_Promotion>("Cross_Promotion");

    // Menu scene wiring: panels a button opens or closes on its own.
    register_component<PanelSwitch>("PanelSwitch");
    register_component<VehicleScreenSync>("VehicleScreenSync");
    register_component<Toast>("Toast");
}
