#include "game/hud/riveve_ads.h"

#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/game_helpers.h"
#include "game/state/game_log_items.h"
#include "game/state/stored_keys.h"
#include "game/world/ResetCarPosition.h"

namespace {
// A revived level whose time had run out gets this much to play with.
constexpr float kRevivedTime = 30.0f;
}  // namespace

void riveve_ads::on_start() {
    game::set_shown(ingame_panel, false);
    game::set_shown(fail_panel, false);
}

void riveve_ads::watch_ad_to_continue() {
    if (waiting_) return;
    waiting_ = true;
    if (notice) notice->text.clear();
    // The screen covers the level, and the failure panel's buttons, while the ad plays.
    object().set_active(true);
    game::set_shown(fail_panel, false);
    rewarded_ad->ShowRewardedFor([self = engine::Ref<riveve_ads>(this)](auto result) {
        if (self) self->ad_finished(result);
    });
}

void riveve_ads::ad_finished(KorvaleAds::RewardedResult result) {
    waiting_ = false;
    if (result == KorvaleAds::RewardedResult::Rewarded) {
        revive_again();
        return;
    }
    object().set_active(false);
    game::set_shown(fail_panel, true);
    if (notice)
        notice->text = result == KorvaleAds::RewardedResult::Skipped ? kSkippedText : kNoAdText;
}

void riveve_ads::revive_again() {
    game::set_time_scale(1);
    game::set_shown(ingame_panel, true);
    game::set_shown(fail_panel, false);
    object().set_active(false);
    // The failure step hid the vehicle and its sound; a revived level needs both back.
    if (engine::Object* music = GameStarter::vehicle_music()) music->set_active(true);
    if (engine::Object* vehicle = game::find_tagged_including_hidden("Player")) {
        // Back at the respawn point and free before it shows again: left where it failed (an end
        // zone), the next step would see it enter the zone and fail the level once more.
        ResetCarPosition* reset = ResetCarPosition::instance.get();
        if (const engine::Object* spot = reset ? reset->currentSpawnPoint.get() : nullptr)
            vehicle->transform().set_pose(spot->transform().position(),
                                          spot->transform().rotation());
        if (engine::RigidBody* body = game::rigid_body_of(*vehicle)) {
            body->set_kinematic(false);
            body->set_velocity({0, 0, 0});
            body->set_angular_velocity(0);
        }
        vehicle->set_active(true);
    }
    if (Timer* timer = Timer::instance.get(); timer && timer->StartTime <= 0)
        timer->StartTime = kRevivedTime;
}

void show_value::on_enable() {
    instance = this;
    calculate_values();
}

void show_value::calculate_values() {
    switch (em_value) {
        case Values::Coins:
            text_value->text = std::to_string(game::stored_int(keys::coins));
            break;
        case Values::Airstrike:
            text_value->text = std::to_string(game::stored_int(keys::airstrike));
            break;
        default:
            engine::log().write(game::log_items::revive_without_ad, "nothing");
            break;
    }
}

void show_value::reward_complete() {
    text_value->text = std::to_string(game::stored_int(keys::coins));
}
