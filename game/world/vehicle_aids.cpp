/*
 * Each component here works alone, driven by engine callbacks. Contacts are filtered by layer or
 * tag before they switch a particle effect, start a gate or recolour a material. Stored values set
 * the volumes and decide which lock panel shows.
 */
#include "game/world/vehicle_aids.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "game/state/GameManager1.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/owned_vehicles.h"
#include "game/state/stored_keys.h"

namespace {
constexpr int kGroundLayer = 3;
}  // namespace

// Runs on entering and on every stay callback, so the log line repeats while contact with the
// ground lasts.
void CheckGround::touching(engine::Collider& other) {
    if (other.object().layer() != kGroundLayer) return;
    engine::log().write(game::log_items::horn_on, "ON HA");
    isGrounded = true;
    game::set_shown(particle, true);
}

void CheckGround::on_trigger_exit(engine::Collider& other) {
    // Leaving the ground itself changes nothing; leaving anything else hides the effect.
    if (other.object().layer() == kGroundLayer) return;
    engine::log().write(game::log_items::horn_off, "Off HA");
    game::set_shown(particle, false);
}

void AudioPause::on_enable() {
    // Looks the source up only when none is held yet, so the volume can be applied before on_start
    // has run.
    if (!audio_source) audio_source = object().get_component<engine::AudioSource>();
    apply();
}

void AudioPause::on_start() {
    audio_source = object().get_component<engine::AudioSource>();
    apply();
}

void AudioPause::apply() {
    engine::AudioSource* source = audio_source.get();
    if (!source) return;
    if (is_music) source->set_volume(game::stored_float(keys::Music));
    // Comes second, so with both flags set the Sound volume wins.
    if (is_sound) source->set_volume(game::stored_float(keys::Sound));
}

void playfx::Click() {
    if (GameManager1::sound_value <= 0) return;
    audio_source->play_one_shot(click_sound);
}

void gun::on_start() {
    // Starts from the locked look; active_panel only ever switches to unlocked, so this must come
    // before it.
    game::set_shown(locked_panel, true);
    game::set_shown(unlock_panel, false);
    active_panel();
}

void gun::active_panel() {
    temp = game::stored_int(keys::gun_no);
    if (game::vehicle_owned(gun_no)) {
        game::set_shown(locked_panel, false);
        game::set_shown(unlock_panel, true);
    }
}

void Animationtriger::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag("Player")) return;
    // The animator is enabled before it is told to play.
    gate->set_enabled(true);
    gate->play("gate_animation_levl6");
}

void triggercolor::on_trigger_enter(engine::Collider& other) {
    if (!other.object().compare_tag("Player")) return;
    material->set_color(engine::Color{1, 0, 0, 1});
}
