/*
 * Turns touch input and game time into poses and a sky angle, frame by frame. The drag camera
 * takes a snapshot of its angles when a finger lands and works out each later angle from that
 * snapshot. The orbit camera first turns about its centre and then corrects its distance, so the
 * two motions stay independent. The touch turner rebuilds its facing from the centre on each
 * moving frame.
 */
#include "game/world/camera_views.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/input.h"
#include "engine/media/sky_settings.h"
#include "engine/world.h"
#include "game/world/move_towards.h"

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// Pitch about the object's right, then yaw about the vertical, as the engine's Euler angles
// (x, y, 0) in degrees compose.
glm::quat euler(float pitch_degrees, float yaw_degrees) {
    // The right-hand factor applies first. Swapping the two would pitch about a fixed world axis
    // and tilt the horizon once the view has yawed.
    return glm::angleAxis(glm::radians(yaw_degrees), kUp) *
           glm::angleAxis(glm::radians(pitch_degrees), kRight);
}

// Faces the point with the world's up kept up; unchanged when the point is where it stands or
// straight above or below it.
void look_at(engine::Transform& self, const glm::vec3& point) {
    const glm::vec3 to = point - self.position();
    const float length = glm::length(to);
    if (length < 1e-6f) return;
    const glm::vec3 forward = to / length;
    // Within about 0.8° of vertical, forward and up are nearly parallel and give no usable
    // sideways direction.
    if (std::abs(glm::dot(forward, kUp)) > 0.9999f) return;
    self.set_rotation(glm::quatLookAtLH(forward, kUp));
}
}  // namespace

// ---- drag-to-look camera

void CamMovement::on_start() {
    xAngle = 0;
    yAngle = 0;
    transform().set_rotation(glm::quat(1, 0, 0, 0));
}

void CamMovement::on_frame() {
    const engine::Input& in = engine::input();
    if (in.touch_count() == 0) return;
    const engine::Touch& finger = in.touch(0);
    if (finger.phase == engine::TouchPhase::Began) {
        firstpoint = glm::vec3(finger.position, 0.0f);
        // The angles at touch-down are the base for the whole drag. Moved frames add the full
        // distance from firstpoint to them, so nothing accumulates from frame to frame.
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    }
    if (finger.phase != engine::TouchPhase::Moved) return;
    const glm::vec2 screen = in.screen_size();
    // A screen without size (a minimised window) would turn the view by an infinite angle.
    if (screen.x <= 0 || screen.y <= 0) return;
    secondpoint = glm::vec3(finger.position, 0.0f);
    // On a screen 1080 wide, a finger 270 pixels right of its start adds 270 * 180 / 1080 = 45° of
    // yaw.
    xAngle = xAngTemp + (secondpoint.x - firstpoint.x) * 180.0f / screen.x;
    yAngle = yAngTemp + (secondpoint.y - firstpoint.y) * -90.0f / screen.y;
    transform().set_rotation(euler(yAngle, xAngle));
}

// ---- orbit camera

glm::vec3 CameraRotating::on_sphere(const glm::vec3& position) const {
    const glm::vec3 middle = center->transform().position();
    const glm::vec3 out = position - middle;
    const float length = glm::length(out);
    if (length < 1e-6f) return position;
    return middle + out / length * radius;
}

void CameraRotating::on_start() {
    // Jumps straight onto the sphere; later frames only approach it at radiusSpeed.
    transform().set_position(on_sphere(transform().position()));
}

void CameraRotating::on_frame() {
    engine::Transform& self = transform();
    const float dt = static_cast<float>(world().time().delta());
    const float axis_length = glm::length(axis);
    // A zero axis cannot be normalised, so the turn is skipped while the distance correction still
    // runs.
    if (axis_length > 0.0f) {
        const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * dt), axis / axis_length);
        const glm::vec3 middle = center->transform().position();
        // Position and rotation take the same turn, so the centre keeps its place in the view. At
        // 80° per second, a 0.02 s frame turns 1.6°.
        self.set_pose(middle + turn * (self.position() - middle), turn * self.rotation());
    }
    desiredPosition = on_sphere(self.position());
    // At 0.5 units per second, a camera one unit off the radius needs about two seconds to return.
    self.set_position(game::move_towards(self.position(), desiredPosition, radiusSpeed * dt));
    currentPos = self.position();
}

// ---- touch turner

void Rotate_CharacterByTouch::on_frame() {
    const engine::Input& in = engine::input();
    if (in.touch_count() == 0 || in.touch(0).phase != engine::TouchPhase::Moved) return;
    touch = in.touch(0);
    engine::Transform& self = transform();
    // Facing the centre again first discards the previous frame's extra turn, so drags do not add
    // up.
    look_at(self, center->transform().position());
    // No frame time here: the movement is already per frame. Ten pixels at speed 1 give −10°.
    rotationY = glm::angleAxis(glm::radians(-touch.delta_position.x * rotationSpeed), kUp);
    self.set_rotation(rotationY * self.rotation());
}

// ---- turning sky

void SkpeBoxRender::on_frame() {
    engine::Material* sky = engine::sky_material_of(world());
    if (!sky) return;
    // Computed from total time, not added up, so changing skyboxspeed while running makes the sky
    // jump to a new angle.
    sky->set_float("_Rotation", static_cast<float>(world().time().time()) * skyboxspeed);
}
