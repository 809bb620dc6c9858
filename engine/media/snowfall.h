// Falling snow round the main camera: a box of flakes that goes with the camera, its flakes
// drifting down with the wind and swaying, and wrapping round the box's faces (one falling out
// at the bottom comes in again at the top, one the camera leaves behind comes in ahead), so as
// many flakes are in the air wherever the camera goes. Every flake is a piece of one
// InstancePool, a small soft quad turned to face the camera, so all of them are drawn in one
// batch; the pool is made at start and nothing is allocated after. Depends on the component
// core, the camera and the instance pool.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/media/instance_pool.h"
#include "engine/media/material.h"
#include "engine/random.h"

namespace engine {

class Snowfall : public Component {
public:
    // The flakes made at start; none are drawn with 0.
    int max_flakes = 1500;
    // The share of them in the air, 0..1: a scene thins its snow or stops it without a new pool.
    float density = 1.0f;
    // The box's extents in metres (x across, y up, z along) round the camera.
    glm::vec3 volume{32.0f, 12.0f, 32.0f};
    // Metres the box's centre lies ahead of the camera on the ground plane, so most flakes are
    // where the camera looks.
    float ahead = 10.0f;
    // The ground's height: the box never reaches below it, so no flake falls unseen under it.
    float ground = 0.0f;
    // Metres per second down, each flake within a quarter of it.
    float fall_speed = 1.1f;
    // Metres per second the air carries the flakes.
    glm::vec3 wind{0.5f, 0.0f, 0.2f};
    // Metres a flake sways to each side, and the seconds one sway takes.
    float sway = 0.25f;
    float sway_period = 3.0f;
    // Metres across a flake, each between 60% and 100% of it.
    float flake_size = 0.1f;
    // Real time instead of game time, so the snow goes on falling while the game is paused.
    bool real_time = true;

    template <class V>
    void describe(V& v) {
        v.field("max_flakes", max_flakes);
        v.field("material", material_);
        v.field("density", density);
        v.field("volume", volume);
        v.field("ahead", ahead);
        v.field("ground", ground);
        v.field("fall_speed", fall_speed);
        v.field("wind", wind);
        v.field("sway", sway);
        v.field("sway_period", sway_period);
        v.field("flake_size", flake_size);
        v.field("real_time", real_time);
        v.check("max_flakes", [this] {
            return max_flakes >= 0 && max_flakes <= kMaxFlakes
                       ? std::string()
                       : "a whole number from 0 to " + std::to_string(kMaxFlakes);
        });
        v.check("density", [this] {
            return density >= 0.0f && density <= 1.0f ? std::string()
                                                      : std::string("a share from 0 to 1");
        });
        v.check("volume", [this] {
            return volume.x > 0.0f && volume.y > 0.0f && volume.z > 0.0f
                       ? std::string()
                       : std::string("three extents above 0");
        });
        v.check("fall_speed", [this] { return non_negative_problem(fall_speed); });
        v.check("sway", [this] { return non_negative_problem(sway); });
        v.check("sway_period", [this] { return positive_problem(sway_period); });
        v.check("flake_size", [this] { return positive_problem(flake_size); });
    }

    // Flakes in the air now.
    int live_flakes() const { return shown_; }
    // Where a flake is drawn (its drift, its sway); only meaningful below live_flakes().
    glm::vec3 flake_position(int flake) const;
    // The box the flakes are kept in this frame: its lowest and highest corners.
    glm::vec3 box_low() const { return low_; }
    glm::vec3 box_high() const { return low_ + volume; }
    const Asset<Material>& material() const { return material_; }
    // Before its first frame: the pool is made with the material it has then.
    void set_material(Asset<Material> material) { material_ = std::move(material); }

    void on_start() override;
    void on_disable() override;
    void on_frame() override;
    void on_destroy() override;

    static constexpr int kMaxFlakes = 4096;

private:
    struct Flake {
        // Where the air has carried it, wrapped into the box; the sway is drawn on top.
        glm::vec3 position;
        float fall;
        float size;
        float phase;
    };

    void make_pool();
    // Moves the box to the camera; false without a main camera.
    bool follow_camera(glm::quat& facing);
    void wrap(glm::vec3& p) const;
    glm::vec3 sway_of(const Flake& f) const;
    static std::string non_negative_problem(float value);
    static std::string positive_problem(float value);

    Asset<Material> material_;
    InstancePool pool_;
    std::vector<Flake> flakes_;
    Random random_{0x5a0f};
    glm::vec3 low_{0.0f};
    int shown_ = 0;
    // Seconds of sway, kept small so the phase keeps its precision.
    float clock_ = 0.0f;
    bool placed_ = false;
};

}  // namespace engine
