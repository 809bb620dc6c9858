// The level HUDs the mode table names, as the level components see them: a HUD publishes
// itself under its kind when it is enabled, and the level timer and the route tell the one
// their mode's row names, without knowing the HUD's type.
#pragma once

#include "engine/component.h"

namespace game {

// The level HUDs a mode's row can name.
enum class HudKind { none, ingamegui, ingameguiParking, snowingamegui };

inline constexpr const char* hud_name(HudKind kind) {
    switch (kind) {
        case HudKind::ingamegui:
            return "ingamegui";
        case HudKind::ingameguiParking:
            return "ingameguiParking";
        case HudKind::snowingamegui:
            return "snowingamegui";
        case HudKind::none:
            break;
    }
    return "none";
}

// What the level components tell a level HUD.
class ModeHud {
public:
    // The level timer ran out.
    virtual void time_out() = 0;
    // The level is won: the route is complete or a finish point reached.
    virtual void route_won() = 0;
    // Shows or hides the first on-screen control, which route points and stops switch.
    virtual void set_first_control_shown(bool shown) = 0;

protected:
    ~ModeHud() = default;
};

// Makes `hud` (a component) the HUD of its kind, as the one enabled last; `none` is ignored.
void publish_mode_hud(HudKind kind, engine::Component& component, ModeHud& hud);
// The HUD published last under `kind`; throws engine::MissingReference when none is, or it is
// gone.
ModeHud& mode_hud(HudKind kind);

}  // namespace game
