/*
 * Keeps one slot per HUD kind: publishing overwrites the slot, and a lookup returns the HUD only
 * while its component still exists.
 */
#include "game/state/mode_huds.h"

#include <array>
#include <string>

#include "engine/process_state.h"
#include "engine/ref.h"

namespace game {

namespace {

struct Published {
    engine::Ref<engine::Component> component;
    // Points at the same HUD as `component`, so use it only after that Ref resolves.
    ModeHud* hud = nullptr;
};

// Must cover every HudKind value, since the kind itself is the index.
constexpr std::size_t kKinds = 4;
std::array<Published, kKinds> published;

const engine::ProcessReset reset_published{[] { published = {}; }};

}  // namespace

void publish_mode_hud(HudKind kind, engine::Component& component, ModeHud& hud) {
    if (kind == HudKind::none) return;
    published[static_cast<std::size_t>(kind)] = {engine::Ref<engine::Component>(component), &hud};
}

ModeHud& mode_hud(HudKind kind) {
    const Published& entry = published[static_cast<std::size_t>(kind)];
    if (kind == HudKind::none || !entry.component.get())
        throw engine::MissingReference(std::string("no ") + hud_name(kind) + " HUD is up");
    return *entry.hud;
}

}  // namespace game
