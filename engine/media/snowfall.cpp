#include "engine/media/snowfall.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/application.h"
#include "engine/media/camera.h"
#include "engine/media/draw_registry.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.2831853f;
// A flake that would move further than this in one frame is put back, not carried (a frame
// after a long stall).
constexpr float kLongestFrame = 0.25f;

// As the renderer finds it: the one marked camera among the listed ones, else the first in
// scene order (a walk of the tree, only when several are marked).
const Camera* main_camera_of(const World& world) {
    const Camera* found = nullptr;
    for (const Camera* c : listed_cameras(world)) {
        if (!c->main) continue;
        if (found) return Camera::main_camera(world);
        found = c;
    }
    return found;
}
}  // namespace

std::string Snowfall::non_negative_problem(float value) {
    return std::isfinite(value) && value >= 0.0f ? "" : "a number of 0 or more";
}
std::string Snowfall::positive_problem(float value) {
    return std::isfinite(value) && value > 0.0f ? "" : "a number above 0";
}

void Snowfall::make_pool() {
    if (max_flakes <= 0 || pool_.ready()) return;
    flakes_.assign(static_cast<std::size_t>(max_flakes), Flake{});
    for (Flake& f : flakes_) {
        f.fall = random_.range(0.75f, 1.25f);
        f.size = random_.range(0.6f, 1.0f);
        f.phase = random_.range(0.0f, kTwoPi);
    }
    shown_ = 0;
    placed_ = false;
    pool_.make(world(), object().name() + " flakes", flakes_.size(), Shape::Plane, material_);
}

bool Snowfall::follow_camera(glm::quat& facing) {
    const Camera* camera = main_camera_of(world());
    if (!camera) return false;
    const Transform& t = camera->object().transform();
    const glm::vec3 eye = t.position();
    facing = t.rotation();
    glm::vec3 look = facing * glm::vec3(0, 0, 1);
    look.y = 0.0f;
    const float level = glm::length(look);
    const glm::vec3 centre = eye + (level > 1e-4f ? look / level * ahead : glm::vec3(0.0f));
    low_ = centre - volume * 0.5f;
    low_.y = std::max(ground, eye.y - volume.y * 0.5f);
    // A plane faces up (+y); tipped back a quarter turn it faces along −z, then turned with the
    // camera it faces the camera.
    facing = facing * glm::angleAxis(-kTwoPi / 4.0f, glm::vec3(1, 0, 0));
    return true;
}

void Snowfall::wrap(glm::vec3& p) const {
    for (int axis = 0; axis < 3; ++axis) {
        const float span = volume[axis];
        const float d = p[axis] - low_[axis];
        p[axis] = low_[axis] + (d - span * std::floor(d / span));
    }
}

glm::vec3 Snowfall::sway_of(const Flake& f) const {
    const float a = f.phase + clock_ * (kTwoPi / sway_period);
    return {sway * std::sin(a), 0.0f, sway * std::cos(a * 0.7f)};
}

glm::vec3 Snowfall::flake_position(int flake) const {
    if (flake < 0 || static_cast<std::size_t>(flake) >= flakes_.size()) return glm::vec3(0.0f);
    const Flake& f = flakes_[static_cast<std::size_t>(flake)];
    return f.position + sway_of(f);
}

void Snowfall::on_start() {
    make_pool();
}

void Snowfall::on_disable() {
    pool_.hide_all();
    shown_ = 0;
}

void Snowfall::on_destroy() {
    pool_.destroy();
}

void Snowfall::on_frame() {
    if (!pool_.ready()) return;
    glm::quat facing;
    // Nobody sees a headless run's snow; it is the costliest thing in such a frame.
    if (!engine::app().draws_frames() || !follow_camera(facing)) {
        pool_.hide_all();
        shown_ = 0;
        return;
    }
    if (!placed_) {
        // Spread through the box at once, so the first frame is as snowy as any.
        for (Flake& f : flakes_)
            f.position =
                low_ + volume * glm::vec3(random_.value(), random_.value(), random_.value());
        placed_ = true;
    }
    const Time& time = world().time();
    const float dt = std::min(static_cast<float>(real_time ? time.unscaled_delta() : time.delta()),
                              kLongestFrame);
    clock_ = std::fmod(clock_ + dt, sway_period * 100.0f);

    const int wanted = static_cast<int>(
        std::lround(std::clamp(density, 0.0f, 1.0f) * static_cast<float>(flakes_.size())));
    for (int i = wanted; i < shown_; ++i) pool_.hide(static_cast<std::size_t>(i));
    shown_ = wanted;
    const glm::vec3 drift = wind * dt;
    const float drop = fall_speed * dt;
    for (int i = 0; i < shown_; ++i) {
        Flake& f = flakes_[static_cast<std::size_t>(i)];
        f.position += drift;
        f.position.y -= drop * f.fall;
        wrap(f.position);
        const float s = flake_size * f.size;
        pool_.place(static_cast<std::size_t>(i), f.position + sway_of(f), facing, {s, 1.0f, s});
    }
}

}  // namespace engine
