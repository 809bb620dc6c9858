// Camera and view components read straight from touch input: the drag-to-look camera, the
// orbit camera, the object that turns toward a centre while dragged, the turning sky and the
// level-editing point marker. None talks to other game components.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/input/touch.h"
#include "engine/object.h"
#include "engine/process_state.h"
#include "engine/ref.h"

// Turns with the first finger: a drag across the whole screen width turns the view 180°, one
// up the whole height pitches it by −90°. A new drag carries on from the angles the last one
// left.
class CamMovement : public engine::Component {
public:
    template <class V>
    void describe(V&) {}

    void on_start() override;
    void on_frame() override;

    // Yaw and pitch in degrees.
    float x_angle() const { return xAngle; }
    float y_angle() const { return yAngle; }

private:
    glm::vec3 firstpoint{0.0f};
    glm::vec3 secondpoint{0.0f};
    float xAngle = 0;
    float yAngle = 0;
    float xAngTemp = 0;
    float yAngTemp = 0;
};

// Circles `center` about `axis` and drifts back onto the sphere of `radius` around it.
class CameraRotating : public engine::Component {
public:
    engine::Ref<engine::Object> center;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    glm::vec3 desiredPosition{0.0f};
    float radius = 2;
    // Units per second.
    float radiusSpeed = 0.5f;
    // Degrees per second.
    float rotationSpeed = 80;
    // The camera's last position; kept for whoever wants it.
    static inline glm::vec3 currentPos{0.0f};

    template <class V>
    void describe(V& v) {
        v.field("center", center);
        v.required("center");
        v.field("axis", axis);
        v.field("desiredPosition", desiredPosition);
        v.field("radius", radius);
        v.field("radiusSpeed", radiusSpeed);
        v.field("rotationSpeed", rotationSpeed);
    }

    void on_start() override;
    void on_frame() override;

private:
    // The point at `radius` from the centre on the line to the camera; the camera's own
    // position when it sits on the centre, where that line has no direction.
    glm::vec3 on_sphere(const glm::vec3& position) const;

    static inline const engine::ProcessReset reset_{[] { currentPos = glm::vec3(0.0f); }};
};

// While the first finger moves, faces `center` turned further about the vertical by the
// finger's sideways movement of this frame; it keeps that pose when the finger stops.
class Rotate_CharacterByTouch : public engine::Component {
public:
    // The last touch read.
    engine::Touch touch;
    glm::vec2 touch_position{0.0f};
    // The last extra turn applied.
    glm::quat rotationY{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Object> center;
    // Degrees per pixel.
    float rotationSpeed = 1;

    template <class V>
    void describe(V& v) {
        v.field("touch_position", touch_position);
        v.field("rotationY", rotationY);
        v.field("center", center);
        v.required("center");
        v.field("rotationSpeed", rotationSpeed);
    }

    void on_frame() override;
};

// Turns the scene's sky: its material's "_Rotation" follows game time.
class SkpeBoxRender : public engine::Component {
public:
    // Degrees per second.
    float skyboxspeed = 0;

    template <class V>
    void describe(V& v) {
        v.field("skyboxspeed", skyboxspeed);
    }

    void on_frame() override;
};

// Marks a point with a sphere in level-editing tools; it does nothing in the game.
class DrawGimzo : public engine::Component {
public:
    float size = 0;
    engine::Color colors;

    template <class V>
    void describe(V& v) {
        v.field("size", size);
        v.field("colors", colors);
    }

    // The sphere is always drawn opaque.
    engine::Color marker_color() const { return {colors.r, colors.g, colors.b, 1.0f}; }
};
