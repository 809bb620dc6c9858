#include "app/quarry-author/route_planner.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <queue>
#include <sstream>
#include <tuple>

#include "engine/content_error.h"

namespace author {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;
constexpr float kUnreached = std::numeric_limits<float>::infinity();
// The longest straight a goal is entered along from a searched pose.
constexpr float kLongestShot = 16.0f;
// Collision samples along a step are at most this far apart.
constexpr float kSampleSpacing = 0.35f;
// The search leans on its guide a little more than on the cost so far: far fewer poses, and
// paths a few per cent longer at worst.
constexpr float kGuideWeight = 1.3f;

float wrap(float a) {
    while (a > kPi) a -= 2 * kPi;
    while (a <= -kPi) a += 2 * kPi;
    return a;
}

glm::vec2 direction(float heading) {
    return {std::sin(heading), std::cos(heading)};
}

std::string text(float v) {
    std::ostringstream out;
    out << std::round(v * 100.0f) / 100.0f;
    return out.str();
}

std::string point_text(glm::vec2 p) {
    return "[" + text(p.x) + ", " + text(p.y) + "]";
}

// A pose after driving `s` metres (negative: in reverse) on a circle of curvature `k`.
Pose drive(const Pose& p, float k, float s) {
    if (k == 0.0f) return {p.at + direction(p.heading) * s, p.heading};
    const float turned = k * s;
    const float r = 1.0f / k;
    // The centre of the circle lies to the right (+across) of a left-curving car for k > 0:
    // heading grows clockwise seen from above (0 = +z, π/2 = +x).
    const glm::vec2 right(std::cos(p.heading), -std::sin(p.heading));
    const glm::vec2 centre = p.at + right * r;
    const float h = p.heading + turned;
    return {centre - glm::vec2(std::cos(h), -std::sin(h)) * r, wrap(h)};
}

struct Sample {
    glm::vec2 at;
    bool reverse;
};

struct Node {
    Pose pose;
    float cost = 0;
    int parent = -1;
    float k = 0, s = 0;  // the step that led here
    bool reverse = false;
};

// Dijkstra distances round the obstacles on the planner's grid, from a goal, for a disc as
// wide as the car: a guide that never overestimates by much and marks what is cut off.
class Guide {
public:
    Guide(const PlannerMap& map, glm::vec2 goal, float radius, float cell)
        : cell_(cell),
          nx_(static_cast<int>(std::ceil(map.lot().x / cell)) + 1),
          nz_(static_cast<int>(std::ceil(map.lot().y / cell)) + 1),
          origin_(-map.lot() / 2.0f),
          dist_(static_cast<std::size_t>(nx_ * nz_), kUnreached) {
        std::vector<std::uint8_t> blocked(dist_.size());
        for (int z = 0; z < nz_; ++z)
            for (int x = 0; x < nx_; ++x) {
                const glm::vec2 c = centre(x, z);
                blocked[index(x, z)] =
                    glm::length(c - goal) > 1.5f * cell && map.hit(c, radius) != nullptr;
            }
        using Entry = std::pair<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const int gx =
            std::clamp(static_cast<int>(std::lround((goal.x - origin_.x) / cell)), 0, nx_ - 1);
        const int gz =
            std::clamp(static_cast<int>(std::lround((goal.y - origin_.y) / cell)), 0, nz_ - 1);
        dist_[index(gx, gz)] = 0;
        open.push({0.0f, static_cast<int>(index(gx, gz))});
        while (!open.empty()) {
            const auto [d, i] = open.top();
            open.pop();
            if (d > dist_[static_cast<std::size_t>(i)]) continue;
            const int x = i % nx_, z = i / nx_;
            for (int dz = -1; dz <= 1; ++dz)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int ax = x + dx, az = z + dz;
                    if ((dx == 0 && dz == 0) || ax < 0 || az < 0 || ax >= nx_ || az >= nz_)
                        continue;
                    const std::size_t j = index(ax, az);
                    if (blocked[j]) continue;
                    const float nd = d + cell * ((dx != 0 && dz != 0) ? 1.41421356f : 1.0f);
                    if (nd < dist_[j]) {
                        dist_[j] = nd;
                        open.push({nd, static_cast<int>(j)});
                    }
                }
        }
    }
    float at(glm::vec2 p) const {
        const int x = static_cast<int>(std::lround((p.x - origin_.x) / cell_));
        const int z = static_cast<int>(std::lround((p.y - origin_.y) / cell_));
        if (x < 0 || z < 0 || x >= nx_ || z >= nz_) return kUnreached;
        return dist_[index(x, z)];
    }

private:
    std::size_t index(int x, int z) const { return static_cast<std::size_t>(z * nx_ + x); }
    glm::vec2 centre(int x, int z) const {
        return origin_ + glm::vec2(static_cast<float>(x), static_cast<float>(z)) * cell_;
    }
    float cell_;
    int nx_, nz_;
    glm::vec2 origin_;
    std::vector<float> dist_;
};

class Search {
public:
    Search(const PlannerMap& map, const PlannerOptions& o)
        : map_(map), o_(o), half_(o.car_size / 2.0f + o.margin) {
        step_ = o.turn_radius * o.heading_step * kDegrees;
        bins_ = std::max(1, static_cast<int>(std::lround(360.0f / (o.heading_step / 2))));
        nx_ = static_cast<int>(std::ceil(map.lot().x / o.cell)) + 1;
        nz_ = static_cast<int>(std::ceil(map.lot().y / o.cell)) + 1;
    }

    const Obstacle* blocked(const Pose& p) const {
        if (std::abs(p.at.x) > map_.lot().x / 2 || std::abs(p.at.y) > map_.lot().y / 2)
            return &outside_;
        return map_.hit(p, half_);
    }

    // The path from `start` to `goal` as samples of the car's centre, each with the way it
    // drove to it, and the pose it ends in; empty when the goal cannot be reached.
    std::vector<Sample> run(const Pose& start, const Goal& goal, Pose& end) const {
        const Guide guide(map_, goal.at, half_.x, o_.cell);
        if (guide.at(start.at) == kUnreached) return {};
        std::vector<Node> nodes;
        std::vector<float> best(static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_) *
                                    static_cast<std::size_t>(bins_),
                                kUnreached);
        // Ties go to the pose found first, so the order never depends on anything but the data.
        using Entry = std::tuple<float, int>;
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        nodes.push_back({start, 0, -1, 0, 0, false});
        open.push({kGuideWeight * guide.at(start.at), 0});
        const float k_tight = 1.0f / o_.turn_radius, k_wide = 0.5f / o_.turn_radius;
        const float curvatures[] = {0.0f, k_wide, -k_wide, k_tight, -k_tight};
        int expanded = 0;
        while (!open.empty() && expanded < o_.max_expansions) {
            const int i = std::get<1>(open.top());
            open.pop();
            const Node n = nodes[static_cast<std::size_t>(i)];
            const std::size_t key = cell_of(n.pose);
            if (key < best.size() && best[key] < n.cost) continue;
            ++expanded;
            float shot = 0, arrive = 0;
            if (reaches(n.pose, goal, shot, arrive, i == 0)) {
                std::vector<Sample> path = trace(nodes, i);
                if (shot != 0) {
                    path.push_back({goal.at, shot < 0});
                    end = {goal.at, arrive};
                } else {
                    end = n.pose;
                }
                return path;
            }
            for (int dir = 0; dir < (o_.allow_reverse ? 2 : 1); ++dir)
                for (const float k : curvatures) {
                    const float s = dir == 0 ? step_ : -step_;
                    if (!clear(n.pose, k, s)) continue;
                    const Pose next = drive(n.pose, k, s);
                    const float h = guide.at(next.at);
                    if (h == kUnreached) continue;
                    float cost = n.cost + step_ * (1.0f + (dir == 1 ? o_.reverse_cost : 0.0f) +
                                                   (std::abs(k) == k_tight  ? o_.tight_cost
                                                    : std::abs(k) == k_wide ? o_.wide_cost
                                                                            : 0.0f));
                    if (i != 0 && n.reverse != (dir == 1)) cost += o_.switch_cost;
                    const std::size_t next_key = cell_of(next);
                    if (next_key >= best.size() || best[next_key] <= cost) continue;
                    best[next_key] = cost;
                    nodes.push_back({next, cost, i, k, s, dir == 1});
                    open.push({cost + kGuideWeight * h, static_cast<int>(nodes.size() - 1)});
                }
        }
        return {};
    }

private:
    std::size_t cell_of(const Pose& p) const {
        const int x = static_cast<int>(std::lround((p.at.x + map_.lot().x / 2) / o_.cell));
        const int z = static_cast<int>(std::lround((p.at.y + map_.lot().y / 2) / o_.cell));
        if (x < 0 || z < 0 || x >= nx_ || z >= nz_) return std::numeric_limits<std::size_t>::max();
        const float bin = 2 * kPi / static_cast<float>(bins_);
        int h = static_cast<int>(std::lround(wrap(p.heading) / bin)) % bins_;
        if (h < 0) h += bins_;
        return (static_cast<std::size_t>(z) * static_cast<std::size_t>(nx_) +
                static_cast<std::size_t>(x)) *
                   static_cast<std::size_t>(bins_) +
               static_cast<std::size_t>(h);
    }

    bool clear(const Pose& from, float k, float s) const {
        const int samples = std::max(1, static_cast<int>(std::ceil(std::abs(s) / kSampleSpacing)));
        for (int j = 1; j <= samples; ++j)
            if (blocked(drive(from, k, s * static_cast<float>(j) / static_cast<float>(samples))))
                return false;
        return true;
    }

    // Whether `p` is at the goal, or the goal lies on a clear straight ahead or behind it;
    // `shot` is that straight's length (negative: in reverse), 0 when at the goal already, and
    // `arrive` the heading the car has on it.
    bool reaches(const Pose& p, const Goal& g, float& shot, float& arrive, bool is_start) const {
        const glm::vec2 facing = direction(p.heading);
        if (g.heading) {
            const float want = *g.heading * kDegrees;
            float off = std::abs(wrap(p.heading - want));
            if (g.either_facing) off = std::min(off, std::abs(wrap(p.heading - want - kPi)));
            if (off > o_.heading_tolerance * kDegrees) return false;
        }
        const glm::vec2 d = g.at - p.at;
        const float along = glm::dot(d, facing);
        const float lateral = std::abs(facing.x * d.y - facing.y * d.x);
        if (std::abs(along) <= o_.position_tolerance && lateral <= o_.position_tolerance &&
            (!g.heading || is_start)) {
            shot = 0;
            return true;
        }
        const float least = g.heading ? o_.final_straight : 0.0f;
        if (std::abs(along) < least || std::abs(along) > kLongestShot) return false;
        if (along < 0 && !o_.allow_reverse) return false;
        // The straight to the goal may lean off the car's heading a little; the driver settles
        // onto it, so it also comes in within that lean of a posed goal's heading.
        if (lateral >
            o_.position_tolerance + std::abs(along) * std::tan(o_.line_tolerance * kDegrees))
            return false;
        const float lean = std::atan2(d.x, d.y) + (along < 0 ? kPi : 0.0f);
        if (g.heading) {
            const float want = *g.heading * kDegrees;
            float off = std::abs(wrap(lean - want));
            if (g.either_facing) off = std::min(off, std::abs(wrap(lean - want - kPi)));
            if (off > o_.heading_tolerance * kDegrees) return false;
        }
        if (!clear({p.at, lean}, 0.0f, along >= 0 ? glm::length(d) : -glm::length(d))) return false;
        shot = along;
        arrive = lean;
        return true;
    }

    std::vector<Sample> trace(const std::vector<Node>& nodes, int last) const {
        std::vector<int> chain;
        for (int i = last; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent)
            chain.push_back(i);
        std::reverse(chain.begin(), chain.end());
        std::vector<Sample> out;
        out.push_back({nodes[static_cast<std::size_t>(chain[0])].pose.at, false});
        for (std::size_t c = 1; c < chain.size(); ++c) {
            const Node& n = nodes[static_cast<std::size_t>(chain[c])];
            const Pose& from = nodes[static_cast<std::size_t>(n.parent)].pose;
            constexpr int kPerStep = 4;
            for (int j = 1; j <= kPerStep; ++j)
                out.push_back(
                    {drive(from, n.k, n.s * static_cast<float>(j) / kPerStep).at, n.reverse});
        }
        return out;
    }

    const PlannerMap& map_;
    const PlannerOptions& o_;
    glm::vec2 half_;
    float step_ = 1.0f;
    int bins_ = 48, nx_ = 0, nz_ = 0;
    Obstacle outside_ = PlannerMap::circle({}, 0, "the lot's edge");
};

float perpendicular(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    if (len2 <= 0) return glm::length(p - a);
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Douglas–Peucker: the fewest of the points that keep the line within `tolerance`.
void thin(const std::vector<glm::vec2>& pts, std::size_t a, std::size_t b, float tolerance,
          std::vector<glm::vec2>& out) {
    float worst = 0;
    std::size_t at = a;
    for (std::size_t i = a + 1; i < b; ++i) {
        const float d = perpendicular(pts[i], pts[a], pts[b]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tolerance) {
        thin(pts, a, at, tolerance, out);
        thin(pts, at, b, tolerance, out);
    } else {
        out.push_back(pts[b]);
    }
}

float rounded(float v) {
    return std::round(v * 100.0f) / 100.0f;
}

// Cuts one goal's samples into legs at each change of direction, thinned and rounded.
void add_legs(const std::vector<Sample>& path, float tolerance, std::vector<Leg>& legs) {
    std::size_t begin = 0;
    while (begin + 1 < path.size()) {
        const bool reverse = path[begin + 1].reverse;
        std::size_t end = begin + 1;
        while (end + 1 < path.size() && path[end + 1].reverse == reverse) ++end;
        std::vector<glm::vec2> pts;
        for (std::size_t i = begin; i <= end; ++i) pts.push_back(path[i].at);
        std::vector<glm::vec2> kept{pts.front()};
        thin(pts, 0, pts.size() - 1, tolerance, kept);
        Leg leg;
        leg.reverse = reverse;
        for (const glm::vec2& p : kept) {
            const glm::vec2 r(rounded(p.x), rounded(p.y));
            if (leg.points.empty() || leg.points.back() != r) leg.points.push_back(r);
        }
        if (leg.points.size() >= 2) legs.push_back(std::move(leg));
        begin = end;
    }
}

}  // namespace

PlannerOptions options_for(const std::vector<game::VehicleSpec>& vehicles) {
    PlannerOptions o;
    // The driver's lookahead cuts a turn's corner and its wheel lock drops with speed: legs
    // turn no tighter than this share over the tightest circle a car can drive.
    constexpr float kTurnRoom = 1.3f;
    for (const game::VehicleSpec& v : vehicles) {
        o.car_size.x = std::max(o.car_size.x, static_cast<float>(v.width));
        o.car_size.y = std::max(o.car_size.y, static_cast<float>(v.length));
        const auto circle = static_cast<float>(v.wheel_base / std::tan(v.steer_angle));
        o.turn_radius = std::max(o.turn_radius, circle * kTurnRoom);
    }
    return o;
}

std::vector<Leg> plan_route(const PlannerMap& map, const std::string& file, const Placed& start,
                            const std::vector<Goal>& goals, const PlannerOptions& options) {
    const Search search(map, options);
    const std::string car = text(options.car_size.x) + " × " + text(options.car_size.y) +
                            " m car with " + text(options.margin) + " m room round it";
    Pose from{start.at, start.heading * kDegrees};
    if (const Obstacle* o = search.blocked(from))
        throw engine::ContentError(
            file, start.pointer,
            "expected a start where a " + car + " fits; it overlaps " + o->what);
    std::string from_pointer = start.pointer;
    std::vector<Leg> legs;
    for (const Goal& goal : goals) {
        // A goal must leave room for the car there, at its heading or (a stop) one of them.
        const Obstacle* inside = nullptr;
        if (goal.heading) {
            inside = search.blocked({goal.at, *goal.heading * kDegrees});
        } else {
            for (int h = 0; h < 8; ++h) {
                inside = search.blocked({goal.at, static_cast<float>(h) * kPi / 4});
                if (!inside) break;
            }
        }
        if (inside)
            throw engine::ContentError(file, goal.pointer,
                                       "expected a point where a " + car + " fits; " +
                                           point_text(goal.at) + " overlaps " + inside->what);
        Pose end;
        const std::vector<Sample> path = search.run(from, goal, end);
        if (path.empty())
            throw engine::ContentError(file, goal.pointer,
                                       "cannot be reached from " + from_pointer + " by a " + car +
                                           " turning no tighter than " + text(options.turn_radius) +
                                           " m");
        const std::size_t before = legs.size();
        add_legs(path, options.simplify_tolerance, legs);
        for (std::size_t i = before; i < legs.size(); ++i)
            legs[i].pointer = goal.pointer + " (leg " + std::to_string(i) + ")";
        from = end;
        from_pointer = goal.pointer;
    }
    return legs;
}

std::vector<Leg> plan_route(const LevelDescription& level, const std::vector<Goal>& goals,
                            const PlannerOptions& options) {
    return plan_route(PlannerMap(level), level.file, level.start, goals, options);
}

std::vector<Goal> parking_goals(const LevelDescription& d) {
    std::vector<Goal> goals;
    for (std::size_t i = 0; i < d.autoplay.size(); ++i) {
        const Leg& leg = d.autoplay[i];
        const glm::vec2 last = leg.points.back(), before = leg.points[leg.points.size() - 2];
        glm::vec2 facing = last - before;
        if (leg.reverse) facing = -facing;
        Goal g;
        g.heading = std::atan2(facing.x, facing.y) / kDegrees;
        g.at = last;
        g.pointer = leg.pointer + "/points/" + std::to_string(leg.points.size() - 1);
        if (i + 1 == d.autoplay.size()) {
            // The last leg ends in the bay nearest its end, run on past the bay's middle so the
            // car reaches the win line at the bay's far end.
            const Area* bay = &d.bays.front();
            for (const Area& b : d.bays)
                if (glm::length(b.at - last) < glm::length(bay->at - last)) bay = &b;
            g.pointer = bay->pointer;
        }
        goals.push_back(std::move(g));
    }
    return goals;
}

PlannerOptions parking_check_options() {
    PlannerOptions o = options_for(game::vehicle_table());
    o.margin = 0.3f;
    return o;
}

std::vector<LegCheck> check_legs(const std::vector<LevelDescription>& levels,
                                 const PlannerOptions& options) {
    std::vector<LegCheck> out;
    for (const LevelDescription& d : levels) {
        LegCheck c;
        c.level = d.level;
        const auto began = std::chrono::steady_clock::now();
        try {
            c.legs = static_cast<int>(plan_route(d, parking_goals(d), options).size());
        } catch (const engine::ContentError& e) {
            c.problem = e.what();
        }
        c.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<Goal> night_goals(const LevelDescription& d) {
    std::vector<Goal> goals;
    for (std::size_t i = 0; i < d.route.size(); ++i)
        goals.push_back({d.route[i].at, std::nullopt, false, d.route[i].pointer});
    // Into the bay along its heading, half a metre past its middle: the win line is at its far
    // end, and the car's nose has to reach it.
    for (const Area& bay : d.bays) {
        const float h = glm::radians(bay.heading);
        goals.push_back(
            {bay.at + 0.5f * glm::vec2(std::sin(h), std::cos(h)), bay.heading, false, bay.pointer});
    }
    return goals;
}

std::vector<Leg> plan_night_legs(const LevelDescription& d) {
    PlannerOptions options = options_for(game::vehicle_table());
    if (d.plan_room > 0.0f) options.margin = d.plan_room;
    return plan_route(d, night_goals(d), options);
}

PlannerOptions on_grip(PlannerOptions o, float grip) {
    const float lost = std::clamp(1.0f - grip, 0.0f, 1.0f);
    o.turn_radius *= 1.0f + 0.5f * lost;
    o.margin += 0.5f * lost;
    return o;
}

std::vector<Goal> snow_goals(const LevelDescription& d) {
    std::vector<Goal> goals;
    for (const RouteStop& stop : d.route)
        goals.push_back({stop.at, std::nullopt, false, stop.pointer});
    return goals;
}

std::vector<Leg> plan_snow_legs(const LevelDescription& d) {
    PlannerOptions options = options_for(game::vehicle_table());
    if (d.plan_room > 0.0f) options.margin = d.plan_room;
    return plan_route(d, snow_goals(d), on_grip(options, lowest_grip(d)));
}

}  // namespace author
