#include "game/world/moving_car.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/random.h"
#include "engine/world.h"
#include "game/state/GameManager1.h"
#include "game/state/game_helpers.h"
#include "game/world/move_towards.h"

namespace {
// Arrival is an exact landing of move_towards; the margin only absorbs the rounding of a
// world position read back through a parent, which would otherwise hold the vehicle short of
// its waypoint for good.
constexpr float kSamePlace = 1e-3f;
constexpr double kWreckDelay = 0.7;
constexpr double kWreckedFor = 10.0;

bool is_player(const engine::Collision& collision) {
    return collision.object && collision.object->compare_tag("Player");
}
}  // namespace

void moving_car::on_start() {
    adsource = object().get_component<engine::AudioSource>();
    count = start_point;
    const engine::Ref<engine::Object>* first =
        game::element(drons_moves_point, start_point, object().path() + " drons_moves_point");
    if (!first || !*first) return;
    temp = *first;
    transform().set_pose(temp->transform().position(), temp->transform().rotation());
}

void moving_car::on_physics_step() {
    if (!stop_moving) return;
    speed = static_cast<float>(engine::random().range(6, 14));
    if (!temp) return;
    engine::Transform& self = transform();
    const engine::Transform& goal = temp->transform();
    const float step = speed * static_cast<float>(world().time().delta());
    self.set_position(game::move_towards(self.position(), goal.position(), step));
    if (glm::distance(self.position(), goal.position()) > kSamePlace) return;
    self.set_rotation(goal.rotation());
    // An empty slot leaves the vehicle on the waypoint it reached; the next step moves on.
    count = count + 1 >= static_cast<int>(drons_moves_point.size()) ? 0 : count + 1;
    if (drons_moves_point[static_cast<std::size_t>(count)])
        temp = drons_moves_point[static_cast<std::size_t>(count)];
}

void moving_car::on_trigger_enter(engine::Collider& other) {
    if (other.object().compare_tag("car") && GameManager1::is_light_red) stop_moving = false;
}

void moving_car::on_trigger_stay(engine::Collider& other) {
    if (other.object().compare_tag("car") && !GameManager1::is_light_red) stop_moving = true;
}

void moving_car::on_collision_enter(engine::Collision& collision) {
    // One wreck per run-in: a bump that bounces and touches again before the first wreck
    // would otherwise explode the vehicle twice.
    if (is_player(collision) && !is_call_pending("blast")) call_later("blast", kWreckDelay);
}

void moving_car::on_collision_exit(engine::Collision& collision) {
    if (is_player(collision)) stop_moving = true;
}

void moving_car::blast() {
    world().instantiate(*explosion_particle, transform().position(), glm::quat(1, 0, 0, 0));
    if (engine::AudioSource* source = adsource.get()) source->play_one_shot(explosion_sound);
    object().set_active(false);
    call_later("come_back", kWreckedFor);
}

void moving_car::come_back() {
    object().set_active(true);
}
