#include "platform/drive/chase_camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/media/camera.h"
#include "engine/world.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/chase_camera_log_items.h"

namespace drive {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Levels are laid out with heading 0 facing +z: that is north, the top of the map.
constexpr glm::vec3 kNorth{0.0f, 0.0f, 1.0f};
// Without a screen size yet, the usual landscape one.
constexpr float kDefaultAspect = 16.0f / 9.0f;
// The share of the picture's height and width the top view fits the car and its focus into:
// the HUD's bars take the edges.
constexpr float kClearOfTheHud = 0.8f;
// Per second: a jolt is down to a fiftieth in half a second.
constexpr float kShakeDecay = 8.0f;

// The first car on an object tagged "Player", else the first car, in scene order.
engine::Object* find_car(const engine::World& world) {
    engine::Object* first = nullptr;
    engine::Object* player = nullptr;
    // Returning true ends the walk, which happens at a tagged car; an untagged first car is only
    // remembered, as a tagged one may still follow.
    auto visit = [&](CarController& car) {
        if (!first) first = &car.object();
        if (car.object().compare_tag("Player")) player = &car.object();
        return player != nullptr;
    };
    for (const auto& root : world.roots())
        if (engine::world_parts::visit_active<CarController>(*root, visit)) break;
    return player ? player : first;
}
}  // namespace

std::string ChaseCamera::non_negative_problem(float value) {
    return std::isfinite(value) && value >= 0.0f ? "" : "a number of 0 or more";
}
std::string ChaseCamera::positive_problem(float value) {
    return std::isfinite(value) && value > 0.0f ? "" : "a number above 0";
}

void ChaseCamera::ToggleView() {
    top_view = !top_view;
}

void ChaseCamera::keep_in_top_view(const engine::World& world, engine::Object& thing) {
    auto visit = [&](ChaseCamera& camera) {
        camera.focus = thing;
        return false;
    };
    for (const auto& root : world.roots())
        engine::world_parts::visit_active<ChaseCamera>(*root, visit);
}

glm::vec3 ChaseCamera::top_view_centre() const {
    const glm::vec3 at = target->transform().position();
    if (!focus) return at;
    const glm::vec3 other = focus->transform().position();
    return {(at.x + other.x) * 0.5f, at.y, (at.z + other.z) * 0.5f};
}

float ChaseCamera::top_view_altitude() const {
    if (!focus) return top_view_height;
    const glm::vec3 gap = glm::abs(focus->transform().position() - target->transform().position());
    // Half the picture's height and width, in metres per metre of height.
    const engine::Camera* lens = object().get_component<engine::Camera>();
    const float tall = std::tan(glm::radians(lens ? lens->field_of_view : 60.0f) * 0.5f);
    const glm::vec2 screen = engine::input().screen_size();
    const float aspect = screen.x > 0 && screen.y > 0 ? screen.x / screen.y : kDefaultAspect;
    const float need_z = (gap.z * 0.5f + top_view_margin) / (tall * kClearOfTheHud);
    const float need_x = (gap.x * 0.5f + top_view_margin) / (tall * aspect * kClearOfTheHud);
    return std::max({top_view_height, need_z, need_x});
}

void ChaseCamera::shake(float metres) {
    if (std::isfinite(metres)) shake_ = std::max(shake_, metres);
}

bool ChaseCamera::yielding() const {
    const engine::Camera* main = engine::Camera::main_camera();
    return main && &main->object() != &object();
}

bool ChaseCamera::find_target() {
    // A target the scene set is kept whatever its tag; one picked here is final only once it is
    // tagged "Player", so until then the search runs again on each call.
    const bool settled = target && (!picked_ || target->compare_tag("Player"));
    if (settled) return true;
    if (engine::Object* car = find_car(world())) {
        if (car != target.get()) {
            picked_ = true;
            target = car;
        }
        // Rearmed here, so losing the car later is reported once more.
        warned_ = false;
        return true;
    }
    // The search found nothing, but the car picked earlier can still be followed.
    if (target) return true;
    if (!warned_) {
        engine::log().write(log_items::chase_camera_no_target,
                            object().path() +
                                ": no car to follow (no target set, no CarController "
                                "in the scene)");
        warned_ = true;
    }
    return false;
}

void ChaseCamera::update_heading() {
    glm::vec3 forward = target->transform().forward();
    forward.y = 0.0f;
    const float length = glm::length(forward);
    // A near-zero length means the car points almost straight up or down; dividing by it would
    // give a wild or NaN heading.
    if (length > 1e-4f) heading_ = forward / length;
}

glm::vec3 ChaseCamera::desired_position() const {
    if (top_view) return top_view_centre() + kUp * top_view_altitude();
    const glm::vec3 at = target->transform().position();
    return at - heading_ * distance + kUp * height;
}

glm::vec3 ChaseCamera::look_point() const {
    if (top_view) return top_view_centre();
    return target->transform().position() + heading_ * look_ahead;
}

void ChaseCamera::place(float share) {
    engine::Transform& self = transform();
    const glm::vec3 position = glm::mix(self.position() - shake_offset_, desired_position(), share);
    glm::vec3 look = look_point() - position;
    glm::quat rotation = self.rotation();
    if (glm::length(look) > 1e-4f) {
        look = glm::normalize(look);
        // The top view has north at the top, and eases into it without a roll; the chase view
        // looking (nearly) straight down has the car's heading there.
        const glm::vec3 up = top_view                                 ? glm::normalize(kUp + kNorth)
                             : std::abs(glm::dot(look, kUp)) > 0.999f ? heading_
                                                                      : kUp;
        rotation = glm::quatLookAtLH(look, up);
    }
    // Sideways and up in the picture, at two rates so it does not read as a sway.
    const float t = static_cast<float>(world().time().real_time());
    shake_offset_ = shake_ * glm::vec3(std::sin(t * 53.0f), 0.6f * std::sin(t * 71.0f), 0.0f);
    shake_offset_ = rotation * shake_offset_;
    self.set_pose(position + shake_offset_, rotation);
}

void ChaseCamera::on_frame() {
    if (engine::input().key_pressed(engine::Key::C)) ToggleView();
    if (yielding() || !find_target()) return;
    update_heading();
    if (followed_ != target.get()) {
        followed_ = target;
        place(1.0f);
        return;
    }
    const float dt = static_cast<float>(world().time().unscaled_delta());
    shake_ *= std::exp(-kShakeDecay * dt);
    if (shake_ < 1e-3f) shake_ = 0.0f;
    place(follow_speed > 0.0f ? 1.0f - std::exp(-follow_speed * dt) : 1.0f);
}

}  // namespace drive
