#include "game/world/hazards.h"

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/world.h"
#include "game/state/GameManager1.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"
#include "game/world/interactiveSound.h"
#include "game/world/world_log_items.h"

namespace {
constexpr double kFlashSeconds = 0.4;
constexpr float kSirenVolume = 0.7f;
constexpr double kFallenFor = 2.0;
constexpr double kGoneFor = 5.0;
}  // namespace

// ---- police lights

void police_siran::on_enable() {
    // Routines end when the object is hidden; each showing starts the flashing again from the
    // lamp that was next.
    if (flashing_ != 0) stop_routine(flashing_);
    flashing_ = start_routine(flash());
}

void police_siran::on_start() {
    siren = object().get_component<engine::AudioSource>();
}

// Exactly one lamp is lit at a time. The flag flips before the wait, so during it is_change
// already names the next lamp; a fresh object starts with red, and a full cycle takes 0.8 s.
engine::Routine police_siran::flash() {
    for (;;) {
        game::set_shown(red, !is_change);
        game::set_shown(blue, is_change);
        is_change = !is_change;
        co_await engine::wait_seconds(kFlashSeconds);
    }
}

void police_siran::follow_sound_flag() {
    // The effects volume the player set scales the siren like every other effect.
    if (engine::AudioSource* source = siren.get())
        source->set_volume(
            GameManager1::is_sound_playing ? kSirenVolume * game::stored_float(keys::Sound) : 0.0f);
}

// ---- pedestrian

void walkingDie::on_start() {
    if (engine::Object* player = game::find_tagged("interactiveSound"))
        intrcsound = player->get_component<interactiveSound>();
    die_animator = object().get_component<engine::Animator>();
}

void walkingDie::on_collision_enter(engine::Collision& collision) {
    if (collision.object) hit(*collision.object);
}

void walkingDie::on_trigger_enter(engine::Collider& other) {
    hit(other.object());
}

void walkingDie::hit(engine::Object& by) {
    // The flag goes up before anything else happens, so a vehicle touching both a solid and a
    // trigger collider counts once.
    if (!by.compare_tag("Player") || fallen_) return;
    fallen_ = true;
    if (engine::Animator* animator = die_animator.get()) animator->set_bool("Die", true);
    // Without the shared sound player (a lookup by tag that found nothing) it falls silently.
    if (interactiveSound* sound = intrcsound.get()) {
        if (is_famele)
            sound->play_female();
        else
            sound->play_male();
    }
    engine::log().write(game::log_items::pedestrian_hit, "i am die");
    // Counted from the hit, the object hides at 2 s and returns at 2 + 5 = 7 s.
    call_later("vanish", kFallenFor);
}

void walkingDie::vanish() {
    object().set_active(false);
    // This call comes due while the object is inactive, so it relies on delayed calls outliving
    // the hiding.
    call_later("come_back", kGoneFor);
}

void walkingDie::come_back() {
    // The animator starts over, as a fresh showing of the pedestrian would, so it stands again.
    if (engine::Animator* animator = die_animator.get()) animator->rebind();
    // Lowered before the object is shown, so a contact on reappearing counts as a new hit.
    fallen_ = false;
    object().set_active(true);
}

// ---- timed removal

void destroy_auto::on_start() {
    // One timer, started once; the flag is read here, so changing auto_disbale later has no
    // effect.
    call_later(auto_disbale ? "hide_me" : "destroy_me", time);
}

void destroy_auto::hide_me() {
    object().set_active(false);
}

void destroy_auto::destroy_me() {
    world().destroy(object());
}

// ---- contact logger

void collisionDetector::report(const engine::Object& other, const char* with, const char* without) {
    // With name_tag "wall", a tagged object logs the "with tag" text and "wall"; another object
    // logs the "without tag" text and its own name.
    const bool tagged = other.compare_tag(name_tag);
    engine::log().write(game::log_items::contact_seen,
                        std::string(tagged ? with : without) + (tagged ? name_tag : other.name()));
}

void collisionDetector::on_trigger_enter(engine::Collider& other) {
    report(other.object(), "ontriger enter with tag ", "ontriger enter without tag ");
}

void collisionDetector::on_collision_enter(engine::Collision& collision) {
    if (collision.object)
        report(*collision.object, "OnCollisionEnter enter with tag ",
               "OnCollisionEnter enter without tag ");
}
