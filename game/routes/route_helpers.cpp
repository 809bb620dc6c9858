/*
 * Small helpers shared by the route steps for passenger animation, movers, the HUD's first control
 * and boarding spots. They skip or return null for absent passengers and components, so callers
 * need not test first.
 */
#include "game/routes/route_helpers.h"

#include "engine/media/animator.h"
#include "game/routes/LevelHandle.h"
#include "game/routes/passangerMovement.h"
#include "game/state/game_helpers.h"
#include "game/state/modes.h"

namespace routes {

void set_passengers_flag(LevelHandle& layout, std::string_view flag, bool value) {
    for (const auto& p : layout.passangers)
        if (p)
            if (auto* animator = p->get_component<engine::Animator>())
                animator->set_bool(flag, value);
}

passangerMovement* mover_of(const engine::Ref<engine::Object>& passenger) {
    return passenger ? passenger->get_component<passangerMovement>() : nullptr;
}

// An unknown mode, or one without a route_point_hud, changes nothing.
void set_first_control_shown(int mode, bool shown) {
    if (const game::ModeRow* row = game::find_mode(mode))
        if (row->route_point_hud != game::HudKind::none)
            game::mode_hud(row->route_point_hud).set_first_control_shown(shown);
}

// Index 0 gives "Target" and 2 gives "Target (2)"; anything outside 0 to 2 gives null.
engine::Object* boarding_spot(engine::Object& vehicle, int i) {
    static constexpr const char* names[] = {"Target", "Target (1)", "Target (2)"};
    return i >= 0 && i < 3 ? vehicle.find_child(names[i]) : nullptr;
}

}  // namespace routes
