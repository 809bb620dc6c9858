/*
 * Turns each track's slide into flat pieces: slide remembers where the last piece ended and lay
 * writes the next stretch into a ring of max_marks slots. Slot i is drawn by instance i of the
 * pool its step names, so a mark changes material by being hidden in one pool and placed in
 * another. on_frame ages the marks and frees the slots of faded ones.
 */
#include "platform/drive/skid_marks.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object.h"
#include "engine/world.h"

namespace drive {

namespace {
// Above the ground and its paint, below anything standing on it.
constexpr float kMarkHeight = 0.015f;
// A tyre that jumps further than this between frames (a reset, a teleport) starts afresh.
constexpr float kMaxPiece = 3.0f;
}  // namespace

std::string SkidMarks::positive_problem(float value) {
    return std::isfinite(value) && value > 0.0f ? "" : "a number above 0";
}

// Also called before each piece is laid, so pools not ready at the start are built again then. A
// rebuild empties every slot.
void SkidMarks::make_pool() {
    if (materials.empty()) return;
    if (!pools_.empty() && pools_.front()->ready()) return;
    marks_.assign(static_cast<std::size_t>(max_marks), Mark{});
    next_ = 0;
    live_ = 0;
    pools_.clear();
    for (const auto& material : materials) {
        pools_.push_back(std::make_unique<engine::InstancePool>());
        pools_.back()->make(world(), object().name() + " skid marks", marks_.size(),
                            engine::Shape::Plane, material);
    }
}

// Needs a live mark: a step of -1 would index outside the pools.
void SkidMarks::place(std::size_t i) const {
    const Mark& m = marks_[i];
    pools_[static_cast<std::size_t>(m.step)]->place(
        i, m.position, glm::angleAxis(m.yaw, glm::vec3(0, 1, 0)), {width, 1.0f, m.length});
}

// The number is a ring slot, so it names a newer mark once the slot is reused.
int SkidMarks::fade_step(int mark) const {
    if (mark < 0 || static_cast<std::size_t>(mark) >= marks_.size()) return -1;
    return marks_[static_cast<std::size_t>(mark)].step;
}

void SkidMarks::slide(int track, const glm::vec3& point) {
    if (track < 0 || track >= kTracks || !is_active_and_enabled()) return;
    std::optional<glm::vec3>& last = last_[static_cast<std::size_t>(track)];
    const glm::vec3 ground(point.x, kMarkHeight, point.z);
    if (!last) {
        last = ground;
        return;
    }
    const float length = glm::length(ground - *last);
    if (length > kMaxPiece) {
        last = ground;
        return;
    }
    // The last point stays put meanwhile, so short moves add up: at 0.35, two of 0.2 m in line lay
    // one piece of 0.4 m.
    if (length < piece_length) return;
    lay(*last, ground);
    last = ground;
}

void SkidMarks::lift(int track) {
    if (track >= 0 && track < kTracks) last_[static_cast<std::size_t>(track)].reset();
}

void SkidMarks::lay(const glm::vec3& from, const glm::vec3& to) {
    make_pool();
    if (pools_.empty() || !pools_.front()->ready()) return;
    const glm::vec3 along = to - from;
    Mark& mark = marks_[next_];
    // A live mark here is the oldest, and replacing it leaves the count unchanged.
    if (mark.step < 0)
        ++live_;
    else
        pools_[static_cast<std::size_t>(mark.step)]->hide(next_);
    mark.age = 0.0f;
    mark.step = 0;
    mark.position = (from + to) * 0.5f;
    mark.yaw = std::atan2(along.x, along.z);
    // Half the extra goes to each end: 0.4 m at width 0.22 and overlap 0.5 gives 0.51 m.
    mark.length = glm::length(along) + width * overlap;
    place(next_);
    next_ = (next_ + 1) % marks_.size();
}

void SkidMarks::on_start() {
    make_pool();
}

void SkidMarks::on_frame() {
    if (live_ == 0 || pools_.empty() || !pools_.front()->ready()) return;
    const auto dt = static_cast<float>(world().time().delta());
    const float per_step = fade_seconds / static_cast<float>(materials.size());
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        Mark& mark = marks_[i];
        if (mark.step < 0) continue;
        mark.age += dt;
        if (mark.age >= fade_seconds) {
            pools_[static_cast<std::size_t>(mark.step)]->hide(i);
            mark.step = -1;
            --live_;
            continue;
        }
        // With 4 materials over 8 s, age 5 gives step 2; the cap keeps a rounded-up quotient
        // inside the pools.
        const int step =
            std::min(static_cast<int>(mark.age / per_step), static_cast<int>(materials.size()) - 1);
        if (step != mark.step) {
            pools_[static_cast<std::size_t>(mark.step)]->hide(i);
            mark.step = step;
            place(i);
        }
    }
}

void SkidMarks::on_disable() {
    // Otherwise the next slide could join up with a point from before the pause.
    for (auto& last : last_) last.reset();
}

void SkidMarks::on_destroy() {
    for (auto& pool : pools_) pool->destroy();
}

}  // namespace drive
