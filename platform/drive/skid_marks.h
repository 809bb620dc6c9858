// Skid marks: dark strips a sliding tyre leaves on the ground, which fade and go. Laid piece by
// piece along up to four tracks (one per wheel) into a fixed pool of flat pieces (an
// InstancePool of planes per fade step), reused oldest first. Fading steps through `materials`,
// darkest first, a mark moving from one step's pool to the next, so all marks of a scene are
// drawn in as many batches as there are steps and no material is changed while playing. Depends on
// the component core and the media module's instance pool.
#pragma once

#include <array>
#include <cmath>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/media/instance_pool.h"
#include "engine/media/material.h"

namespace drive {

class SkidMarks : public engine::Component {
public:
    int max_marks = 160;
    // Metres across a mark; a piece is laid for every `piece_length` metres a tyre slides.
    float width = 0.22f;
    float piece_length = 0.35f;
    // How far a piece reaches past its stretch, in widths, so a curve shows no gaps between
    // pieces; 0 lays them end to end, so see-through ones show no darker joints.
    float overlap = 0.5f;
    // Seconds of game time from laying to gone; each material takes an equal share.
    float fade_seconds = 8.0f;
    std::vector<engine::Asset<engine::Material>> materials;

    static constexpr int kTracks = 4;

    template <class V>
    void describe(V& v) {
        v.field("max_marks", max_marks);
        v.field("width", width);
        v.field("piece_length", piece_length);
        v.field("overlap", overlap);
        v.field("fade_seconds", fade_seconds);
        v.field("materials", materials);
        v.check("max_marks", [this] {
            return max_marks > 0 && max_marks <= 4096
                       ? std::string()
                       : std::string("a whole number from 1 to 4096");
        });
        v.check("width", [this] { return positive_problem(width); });
        v.check("piece_length", [this] { return positive_problem(piece_length); });
        v.check("overlap", [this] {
            return std::isfinite(overlap) && overlap >= 0.0f ? std::string()
                                                             : std::string("a number of 0 or more");
        });
        v.check("fade_seconds", [this] { return positive_problem(fade_seconds); });
        v.check("materials", [this] {
            return materials.empty() ? std::string("at least one material") : std::string();
        });
    }

    // The tyre of `track` (0..3) slides at a point on the ground: the mark runs on to it.
    void slide(int track, const glm::vec3& point);
    // The tyre of `track` grips again: its next slide starts a new mark.
    void lift(int track);
    // Marks on the ground (laid and not yet faded away).
    int live_marks() const { return live_; }
    // How far a live mark has faded, 0 (just laid) .. materials.size() − 1; −1 for none.
    int fade_step(int mark) const;

    void on_start() override;
    void on_frame() override;
    void on_disable() override;
    void on_destroy() override;

    static std::string positive_problem(float value);

private:
    struct Mark {
        float age = 0;
        int step = -1;
        glm::vec3 position{0.0f};
        float yaw = 0;
        float length = 0;
    };
    void place(std::size_t i) const;
    void make_pool();
    void lay(const glm::vec3& from, const glm::vec3& to);

    // One per material, each with a piece for every mark.
    std::vector<std::unique_ptr<engine::InstancePool>> pools_;
    std::vector<Mark> marks_;
    std::size_t next_ = 0;
    int live_ = 0;
    std::array<std::optional<glm::vec3>, kTracks> last_{};
};

}  // namespace drive
