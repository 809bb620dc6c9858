// Test helper: the centreline of a closed route as authored (its points joined by straight
// segments), with the distance of a point from it and how far along it the point is, and the
// fastest lap a car could drive on it.
#pragma once

#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

namespace drive_test {

struct OnLine {
    float distance;  // metres from the centreline
    float along;     // metres of centreline from its first point
};

class Centreline {
public:
    explicit Centreline(const std::vector<glm::vec3>& points) {
        for (const glm::vec3& p : points) points_.emplace_back(p.x, p.z);
        points_.push_back(points_.front());
        start_.push_back(0.0f);
        for (std::size_t i = 1; i < points_.size(); ++i)
            start_.push_back(start_.back() + glm::length(points_[i] - points_[i - 1]));
    }

    float length() const { return start_.back(); }

    OnLine locate(const glm::vec3& world) const {
        const glm::vec2 p(world.x, world.z);
        OnLine best{std::numeric_limits<float>::infinity(), 0.0f};
        for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
            const glm::vec2 a = points_[i], ab = points_[i + 1] - a;
            const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
            const float d = glm::length(p - (a + t * ab));
            if (d < best.distance) best = {d, start_[i] + t * glm::length(ab)};
        }
        return best;
    }

    // The flying lap (seconds) of a car that drives every bend at the speed its grip allows,
    // v = √(grip·g·r), and otherwise accelerates and brakes at its maximum without going above
    // its top speed (m/s and m/s²). The bend radius at an authored point is that of the circle
    // through it and its two neighbours, exact for points set on an arc; between points the
    // line is straight. Samples every ≤ 0.25 m; a forward pass (v² ≤ v_prev² + 2·a·ds) and a
    // backward pass (v² ≤ v_next² + 2·b·ds), each twice round the loop so the limits just past
    // the start count; then t = Σ 2·ds / (v_i + v_i+1).
    double limit_lap(float grip_g, float top_speed, float acceleration, float braking) const {
        std::vector<float> ds, cap;
        const std::size_t corners = points_.size() - 1;
        for (std::size_t i = 0; i < corners; ++i) {
            const glm::vec2 prev = points_[(i + corners - 1) % corners], here = points_[i],
                            next = points_[i + 1];
            const float r = circumradius(prev, here, next);
            cap.push_back(std::min(top_speed, std::sqrt(grip_g * 9.81f * r)));
            const float length = glm::length(next - here);
            const int pieces = std::max(1, static_cast<int>(std::ceil(length / 0.25f)));
            for (int k = 0; k < pieces; ++k) {
                ds.push_back(length / static_cast<float>(pieces));
                if (k + 1 < pieces) cap.push_back(top_speed);
            }
        }
        const std::size_t n = cap.size();
        std::vector<double> v(cap.begin(), cap.end());
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j = (i + 1) % n;
                v[j] = std::min(v[j], std::sqrt(v[i] * v[i] + 2.0 * acceleration * ds[i]));
            }
        for (int round = 0; round < 2; ++round)
            for (std::size_t i = n; i-- > 0;) {
                const std::size_t j = (i + 1) % n;
                v[i] = std::min(v[i], std::sqrt(v[j] * v[j] + 2.0 * braking * ds[i]));
            }
        double t = 0.0;
        for (std::size_t i = 0; i < n; ++i) t += 2.0 * ds[i] / (v[i] + v[(i + 1) % n]);
        return t;
    }

private:
    static float circumradius(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        const glm::vec2 ab = b - a, ac = c - a;
        const float twice_area = std::abs(ab.x * ac.y - ab.y * ac.x);
        if (twice_area < 1e-6f) return std::numeric_limits<float>::infinity();
        return glm::length(ab) * glm::length(c - b) * glm::length(ac) / (2.0f * twice_area);
    }

    std::vector<glm::vec2> points_;
    std::vector<float> start_;
};

}  // namespace drive_test
