/*
 * Reads the race track descriptions and works out the geometry that follows from them.
 * read_race_tracks walks the race folder in number order and hands each file through read_track to
 * parse_track, which checks the fields one by one and then calls lay_out. lay_out smooths the
 * hand-written points into samples about a metre apart, checks their shape, finds the bends and
 * places the grid, finish and checkpoints. parse_track uses that layout for its last checks and
 * then drops it, so a caller who needs it runs lay_out again. Failed checks end in a ContentError,
 * and later steps count on the earlier ones having passed.
 */
#include "app/quarry-author/race_track.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/quarry-author/description_reader.h"
#include "app/quarry-author/dressing.h"
#include "app/quarry-author/materials.h"
#include "engine/content_error.h"

namespace author {

namespace fs = std::filesystem;

namespace {

using nlohmann::json;
using reading::Fields;
using reading::number_text;
using reading::Reader;

constexpr float kPi = 3.14159265358979f;
// The bend radius at a sample is that of the circle through the samples this many metres
// either side of it: smooth enough to ignore the sampling, short enough for a chicane.
constexpr std::size_t kRadiusReach = 4;
// Bends closer than this are one stretch for the opponent: it does not speed up in between.
constexpr std::size_t kBendJoin = 20;
// The start line and the grid lie on a straight this long either side.
constexpr float kStraightStart = 10.0f;
// A race is at least this long from the grid to the finish.
constexpr float kShortestRace = 150.0f;

// Points count from 0, as JSON pointers do: the third point is /centreline/points/2.
std::string point_pointer(std::size_t point) {
    return "/centreline/points/" + std::to_string(point);
}

// The arguments are x first, then y (the world's z), so that 0 degrees faces +z and 90 faces +x:
// dir (1, 0) gives atan2(1, 0), 90 degrees. The length of dir does not matter.
float heading_of(glm::vec2 dir) {
    return std::atan2(dir.x, dir.y) * 180.0f / kPi;
}

// Facing +z, (0, 1), the right is +x, (1, 0). The length is kept, so a unit dir gives offsets in
// metres.
glm::vec2 right_of(glm::vec2 dir) {
    return {dir.y, -dir.x};
}

// Centripetal Catmull-Rom between p1 and p2 (never loops or cusps within a span).
glm::vec2 catmull_rom(glm::vec2 p0, glm::vec2 p1, glm::vec2 p2, glm::vec2 p3, float u) {
    // Knots are spaced by the square root of the distance, which is what makes the spline
    // centripetal. The floor of 1e-4 keeps the divisors below from being zero if two points
    // coincide.
    auto knot = [](glm::vec2 a, glm::vec2 b) {
        return std::max(std::sqrt(std::hypot(b.x - a.x, b.y - a.y)), 1e-4f);
    };
    const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
    // u runs from 0 to 1 over the middle span only. At u = 0, t is t1, so a1, a2 and b1 all come
    // out as p1 and the curve passes exactly through the point; at u = 1 it passes through p2.
    const float t = t1 + u * (t2 - t1);
    const glm::vec2 a1 = p0 * ((t1 - t) / (t1 - t0)) + p1 * ((t - t0) / (t1 - t0));
    const glm::vec2 a2 = p1 * ((t2 - t) / (t2 - t1)) + p2 * ((t - t1) / (t2 - t1));
    const glm::vec2 a3 = p2 * ((t3 - t) / (t3 - t2)) + p3 * ((t - t2) / (t3 - t2));
    const glm::vec2 b1 = a1 * ((t2 - t) / (t2 - t0)) + a2 * ((t - t0) / (t2 - t0));
    const glm::vec2 b2 = a2 * ((t3 - t) / (t3 - t1)) + a3 * ((t - t1) / (t3 - t1));
    return b1 * ((t2 - t) / (t2 - t1)) + b2 * ((t - t1) / (t2 - t1));
}

// The circle's radius is the product of the sides over four times the triangle's area, and cross
// is twice that area. For (0, 0), (1, 1), (2, 0) the product is 4 and cross is -2, so the radius
// is 4 / (2 * 2) = 1.
float circumradius(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float ab = std::hypot(b.x - a.x, b.y - a.y), bc = std::hypot(c.x - b.x, c.y - b.y),
                ca = std::hypot(a.x - c.x, a.y - c.y);
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // Three points in a line, or two that coincide, have no circle. They get the same huge radius
    // a TrackSample starts with, and the division by zero is avoided.
    if (std::abs(cross) < 1e-6f) return 1e9f;
    return std::min(1e9f, ab * bc * ca / (2.0f * std::abs(cross)));
}

// For messages: the checks themselves compare the unrounded values.
float rounded_m(float v) {
    return std::round(v * 10.0f) / 10.0f;
}

// The checks of the shape: no bend too tight, no crossing, the whole road on the ground.
void check_shape(const Reader& r, const TrackDescription& d, const TrackShape& shape) {
    const auto& s = shape.samples;
    for (const TrackSample& p : s) {
        // The barrier on the inside of the bend must keep a radius of at least 1 m of its own. A
        // 10 m road needs 5 + 3.1 + 1 = 9.1 m; a 7 m road would need 7.6, so kTightestBend
        // decides.
        const float tightest = std::max(kTightestBend, p.width / 2 + kBarrierReach + 1.0f);
        if (p.radius < tightest)
            r.fail(point_pointer(p.point),
                   "a bend a car can take: a radius of at least " + number_text(tightest) +
                       " m on the smoothed centreline, found " + number_text(rounded_m(p.radius)) +
                       " m after this point");
    }
    // The ground is centred on the origin, so comparing absolute values with half its size covers
    // all four sides.
    const glm::vec2 half = d.ground / 2.0f;
    for (const TrackSample& p : s)
        for (const float side : {-1.0f, 1.0f}) {
            // The outer face of the barrier, not the asphalt, has to fit: on a 10 m road that is 5
            // + 3.1 = 8.1 m from the centreline.
            const glm::vec2 edge = p.at + right_of(p.dir) * side * (p.width / 2 + kBarrierReach);
            if (std::abs(edge.x) > half.x || std::abs(edge.y) > half.y)
                r.fail(point_pointer(p.point),
                       "the road and its barriers inside the ground area (x from " +
                           number_text(-half.x) + " to " + number_text(half.x) + ", z from " +
                           number_text(-half.y) + " to " + number_text(half.y) +
                           "), found the barrier at [" + number_text(rounded_m(edge.x)) + ", " +
                           number_text(rounded_m(edge.y)) + "] after this point");
        }
    // Two stretches of road far apart along it must keep their barriers apart: a crossing
    // first, else the place the road comes closest to another stretch of itself.
    float worst = 0;
    std::size_t worst_i = 0, worst_j = 0;
    // Taking every other sample, about 2 m apart, quarters the number of pairs. Starting j after i
    // looks at each pair once.
    for (std::size_t i = 0; i < s.size(); i += 2)
        for (std::size_t j = i + 2; j < s.size(); j += 2) {
            const float apart = s[j].s - s[i].s;
            // On a circuit the shorter way round counts: on a 1000 m lap, samples at 10 m and 990
            // m are 20 m apart, not 980.
            const float along = shape.closed ? std::min(apart, shape.length - apart) : apart;
            const float needed = (s[i].width + s[j].width) / 2 + 2 * kBarrierReach;
            // Neighbours along the road are naturally close and must not count as a clash. A half
            // circle whose ends lie `needed` apart is needed * pi / 2 long, so pairs nearer than
            // that along the road, plus 4 m, are skipped. Two 10 m stretches need 16.2 m, which
            // skips pairs less than about 29.4 m apart along the road.
            if (along < needed * kPi / 2 + 4.0f) continue;
            const glm::vec2 gap = s[j].at - s[i].at;
            const float distance = std::hypot(gap.x, gap.y);
            // Samples rarely fall exactly on a crossing, so centrelines nearer than half the
            // narrower road count as one. This fails at once, ahead of the milder message after
            // the loops.
            if (distance < std::min(s[i].width, s[j].width) / 2)
                r.fail(point_pointer(s[i].point),
                       "a centreline that does not cross itself; it crosses the stretch after " +
                           point_pointer(s[j].point));
            // Keeps the pair that falls short by the most, so the message names the worst place
            // instead of the first one met.
            if (needed - distance > worst) {
                worst = needed - distance;
                worst_i = i;
                worst_j = j;
            }
        }
    if (worst > 0) {
        const TrackSample &a = s[worst_i], &b = s[worst_j];
        const glm::vec2 gap = b.at - a.at;
        r.fail(point_pointer(a.point),
               "stretches of road " +
                   number_text(rounded_m((a.width + b.width) / 2 + 2 * kBarrierReach)) +
                   " m apart at least, so their barriers do not meet; the stretch after " +
                   point_pointer(b.point) + " passes " +
                   number_text(rounded_m(std::hypot(gap.x, gap.y))) + " m away");
    }
}

}  // namespace

// Works in three passes: a dense polyline along the spline, even samples along its measured
// length, then direction and radius, which need the neighbouring samples in place. An open road
// needs at least two points, because its ends are extended from the last two on either side;
// parse_track sees to that.
TrackShape smooth_centreline(const TrackDescription& d) {
    const auto& c = d.points;
    const auto n = static_cast<std::ptrdiff_t>(c.size());
    auto at = [&](std::ptrdiff_t i) -> glm::vec2 {
        // In C++ the remainder of a negative number is negative, hence the second step: with 4
        // points, index -1 gives -1 + 4 = 3, the last point.
        if (d.closed) return c[static_cast<std::size_t>(((i % n) + n) % n)].at;
        // The spline needs a neighbour beyond each end of an open road, so the second point is
        // mirrored through the first: x values 0 and 10 give -10. The far end is done the same
        // way.
        if (i < 0) return 2.0f * c[0].at - c[1].at;
        if (i >= n)
            return 2.0f * c[static_cast<std::size_t>(n - 1)].at -
                   c[static_cast<std::size_t>(n - 2)].at;
        return c[static_cast<std::size_t>(i)].at;
    };
    // The wrap serves a circuit's closing span, whose far end is point n. Negative indexes are not
    // handled, and the loop below asks for none.
    auto width = [&](std::ptrdiff_t i) { return c[static_cast<std::size_t>(i % n)].width; };

    // A dense polyline first, then even samples along it.
    struct Dense {
        glm::vec2 at;
        float width;
        std::size_t point;
    };
    std::vector<Dense> dense;
    // A circuit has one more span, from the last point back to the first.
    const std::ptrdiff_t spans = d.closed ? n : n - 1;
    for (std::ptrdiff_t k = 0; k < spans; ++k) {
        const glm::vec2 p1 = at(k), p2 = at(k + 1);
        // Steps of about 0.25 m, measured on the straight line between the points: 10 m gives 40
        // steps. Short spans still get 4.
        const int steps =
            std::max(4, static_cast<int>(std::ceil(std::hypot(p2.x - p1.x, p2.y - p1.y) / 0.25f)));
        // u stops short of 1, because the next span starts with that same point at u = 0. The very
        // last point is added after the loop.
        for (int j = 0; j < steps; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(steps);
            dense.push_back({catmull_rom(at(k - 1), p1, p2, at(k + 2), u),
                             width(k) + (width(k + 1) - width(k)) * u,
                             static_cast<std::size_t>(k)});
        }
    }
    // The end point belongs to the last span, so it carries that span's starting point: n - 1 on a
    // circuit, n - 2 on an open road.
    if (d.closed)
        dense.push_back({dense.front().at, dense.front().width, static_cast<std::size_t>(n - 1)});
    else
        dense.push_back({c.back().at, c.back().width, static_cast<std::size_t>(n - 2)});

    // Metres from the first point to each dense point, never falling, which the search below
    // relies on.
    std::vector<float> along(dense.size(), 0.0f);
    for (std::size_t i = 1; i < dense.size(); ++i) {
        const glm::vec2 g = dense[i].at - dense[i - 1].at;
        along[i] = along[i - 1] + std::hypot(g.x, g.y);
    }
    TrackShape shape;
    shape.closed = d.closed;
    shape.length = along.back();
    // A whole number of steps has to fill the length, so the spacing is close to a metre but
    // seldom exact: 100.4 m gives 100 steps of 1.004 m.
    const auto count = static_cast<std::size_t>(std::max(2.0f, std::round(shape.length)));
    const float spacing = shape.length / static_cast<float>(count);
    // s only grows, so k moves forward and is never reset. It stops one short of the last dense
    // point, since k + 1 is read too.
    std::size_t k = 0;
    // A circuit's end is its first sample again and is left out; an open road needs its end. At
    // 100 m that makes 100 samples against 101.
    for (std::size_t i = 0; i < count + (d.closed ? 0 : 1); ++i) {
        const float s = std::min(static_cast<float>(i) * spacing, shape.length);
        while (k + 2 < dense.size() && along[k + 1] < s) ++k;
        const float span = along[k + 1] - along[k];
        // Two dense points on the same spot give a span of 0, and u must not divide by it.
        const float u = span > 0 ? std::clamp((s - along[k]) / span, 0.0f, 1.0f) : 0.0f;
        TrackSample p;
        p.at = dense[k].at + (dense[k + 1].at - dense[k].at) * u;
        p.width = dense[k].width + (dense[k + 1].width - dense[k].width) * u;
        p.s = s;
        p.point = dense[k].point;
        shape.samples.push_back(p);
    }
    auto& s = shape.samples;
    const auto m = static_cast<std::ptrdiff_t>(s.size());
    // Neighbours wrap round on a circuit and stop at the ends of an open road, where the direction
    // is then taken from one side only.
    auto index = [&](std::ptrdiff_t i) {
        if (d.closed) return static_cast<std::size_t>(((i % m) + m) % m);
        return static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, m - 1));
    };
    for (std::ptrdiff_t i = 0; i < m; ++i) {
        const glm::vec2 g = s[index(i + 1)].at - s[index(i - 1)].at;
        const float l = std::hypot(g.x, g.y);
        s[static_cast<std::size_t>(i)].dir = l > 0 ? g / l : glm::vec2(0, 1);
        const auto reach = static_cast<std::ptrdiff_t>(kRadiusReach);
        // Within four samples of an open road's end there is no sample on one side for the circle,
        // so the radius stays huge and the stretch counts as straight.
        if (!d.closed && (i < reach || i + reach >= m)) continue;
        s[static_cast<std::size_t>(i)].radius = circumradius(
            s[index(i - reach)].at, s[static_cast<std::size_t>(i)].at, s[index(i + reach)].at);
    }
    return shape;
}

// The root gives metres per second and 3.6 turns it into km/h. A 30 m bend allows about 14.9 m/s,
// or 53 km/h; a straight's huge radius leaves the top speed.
float bend_speed(float radius, float top_speed) {
    return std::min(top_speed, std::sqrt(kBendAcceleration * radius) * 3.6f);
}

// With a top speed of 120 a sample counts from 118 km/h down, which is a radius of about 146 m. A
// run is not joined across a circuit's start line, so first never exceeds last; lay_out refuses
// bends that close to the start anyway.
std::vector<Bend> find_bends(const TrackShape& shape, float top_speed) {
    std::vector<Bend> bends;
    const auto& s = shape.samples;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A bend the opponent takes within a little of its top speed is no bend for it.
        if (bend_speed(s[i].radius, top_speed) > top_speed - 2.0f) continue;
        // A run that ended at sample 50 takes in sample 70, while sample 71 starts a new bend.
        if (!bends.empty() && i - bends.back().last <= kBendJoin) {
            bends.back().last = i;
        } else {
            bends.push_back({i, i, 0.0f, 0.0f});
        }
    }
    for (Bend& b : bends) {
        b.radius = 1e9f;
        // The joined stretch may hold straighter samples in the middle; the tightest one sets the
        // speed for the whole of it.
        for (std::size_t i = b.first; i <= b.last; ++i) b.radius = std::min(b.radius, s[i].radius);
        b.speed = std::round(bend_speed(b.radius, top_speed));
    }
    return bends;
}

// The shape is checked before anything is placed on it, so the poses below can take a usable road
// for granted. Throws on the first thing that does not fit.
TrackLayout lay_out(const TrackDescription& d) {
    const Reader r(d.file);
    TrackLayout out;
    out.shape = smooth_centreline(d);
    check_shape(r, d, out.shape);
    const auto& s = out.shape.samples;
    out.bends = find_bends(out.shape, d.top_speed);

    // Dividing by the real spacing turns metres into an index: with samples 1.004 m apart, 8 m is
    // sample 8. Metres past the end give the last sample; they do not wrap round on a circuit.
    auto sample_at = [&](float metres) -> const TrackSample& {
        const auto i = static_cast<std::size_t>(std::clamp(
            std::round(metres /
                       (out.shape.length / static_cast<float>(s.size() - (d.closed ? 0 : 1)))),
            0.0f, static_cast<float>(s.size() - 1)));
        return s[i];
    };
    // The start on a straight: the grid side by side, square to the road.
    for (const Bend& b : out.bends)
        for (std::size_t i = b.first; i <= b.last; ++i) {
            // On a circuit the last metres of the lap lead up to the start as well, so the
            // distance is taken either way round. An open road has nothing before its start.
            const float near_start = std::min(s[i].s, d.closed ? out.shape.length - s[i].s : 1e9f);
            if (near_start < kGridDistance + kStraightStart)
                r.fail(point_pointer(0), "the start on a straight: no bend within " +
                                             number_text(kGridDistance + kStraightStart) +
                                             " m of the first point");
        }
    const TrackSample& grid = sample_at(kGridDistance);
    // The player stands on the left lane and the opponent on the right. A 7 m road puts them 1.75
    // m from the middle; from 10 m up it is 2.5 m.
    const float across = lane_offset(grid.width);
    const glm::vec2 right = right_of(grid.dir);
    out.player = {grid.at - right * across, heading_of(grid.dir)};
    out.opponent = {grid.at + right * across, heading_of(grid.dir)};
    // The intro looks back at the grid from the left of the road ahead of it.
    const TrackSample& ahead = sample_at(kGridDistance + 18.0f);
    // 5 m past the road's edge is beyond the barrier, whose outer face stands 3.1 m out.
    out.intro.at = ahead.at - right_of(ahead.dir) * (ahead.width / 2 + 5.0f);
    out.intro.heading = heading_of(grid.at - out.intro.at);

    // A circuit finishes on its start line. An open road's finish would be negative if the road
    // were shorter than kRunOut; the length check below catches that.
    const float finish_s = d.closed ? 0.0f : out.shape.length - kRunOut;
    const TrackSample& finish = sample_at(finish_s);
    out.finish = {finish.at, heading_of(finish.dir)};
    // The grid is already 8 m past the start line, so a 500 m circuit is a race of 492 m, and a
    // 500 m road one of 470 - 8 = 462 m.
    out.race_length = (d.closed ? out.shape.length : finish_s) - kGridDistance;
    if (out.race_length < kShortestRace)
        r.fail("/centreline", "a race of at least " + number_text(kShortestRace) +
                                  " m from the grid to the finish, found " +
                                  number_text(rounded_m(out.race_length)) + " m");
    // Evenly along the race, the last well before the finish line.
    const int checkpoints = std::max(2, static_cast<int>(std::round(out.race_length / 120.0f)));
    for (int k = 1; k <= checkpoints; ++k) {
        // Dividing by one more than the count leaves the last gap free before the finish: 600 m
        // gives 5 checkpoints, 100 m apart, the last 100 m short of the line.
        const TrackSample& p = sample_at(kGridDistance + out.race_length * static_cast<float>(k) /
                                                             static_cast<float>(checkpoints + 1));
        out.checkpoints.push_back({p.at, heading_of(p.dir)});
    }
    return out;
}

// The fields come first and the layout after them, because traffic and scenery are checked against
// the finished shape. `file` is the name shown in errors; nothing is opened here.
TrackDescription parse_track(const json& j, const std::string& file) {
    const Reader r(file);
    Fields f = r.fields(j, "");
    TrackDescription d;
    d.file = file;
    d.race = r.whole(f.required("race"), f.at("race"), 1, kRaceTracks);
    {
        Fields g = r.fields(f.required("ground"), f.at("ground"));
        d.ground = r.size2(g.required("size"), g.at("size"));
        // Without this field the ground keeps the default from TrackDescription.
        if (const json* m = g.optional("material")) {
            d.ground_material = r.text(*m, g.at("material"));
            if (!known_material(d.ground_material))
                r.fail(g.at("material"), "a material name such as \"grass\" or \"concrete\"");
        }
        g.finish();
    }
    d.width = r.number(f.required("width"), f.at("width"));
    // Shared by the track's own width and the widths given at single points. 7 and 30 themselves
    // are accepted.
    auto check_width = [&](float w, const std::string& at) {
        if (w < 7.0f || w > 30.0f)
            r.fail(at, "a road width from 7 to 30 m, found " + number_text(w));
    };
    check_width(d.width, f.at("width"));
    {
        Fields c = r.fields(f.required("centreline"), f.at("centreline"));
        d.closed = r.boolean(c.required("closed"), c.at("closed"));
        const json& points = r.list(c.required("points"), c.at("points"));
        // An open road can be a single span, and two points are also the fewest smooth_centreline
        // can extend at the ends.
        const std::size_t least = d.closed ? 4 : 2;
        if (points.size() < least)
            r.fail(c.at("points"), "at least " + std::to_string(least) + " points, found " +
                                       std::to_string(points.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::string p = c.at("points") + "/" + std::to_string(i);
            const json& pj = points[i];
            // The size is checked before the elements are read. A third number sets the width from
            // this point on; without it the point takes the track's width.
            if (!pj.is_array() || pj.size() < 2 || pj.size() > 3)
                r.fail(p, "a point [x, z] or [x, z, width]");
            TrackPoint tp;
            tp.at = {r.number(pj[0], p + "/0"), r.number(pj[1], p + "/1")};
            tp.width = d.width;
            if (pj.size() == 3) {
                tp.width = r.number(pj[2], p + "/2");
                check_width(tp.width, p + "/2");
            }
            if (!d.points.empty()) {
                const glm::vec2 g = tp.at - d.points.back().at;
                if (std::hypot(g.x, g.y) < 2.0f)
                    r.fail(p, "a point at least 2 m from the one before");
            }
            d.points.push_back(tp);
        }
        // The closing span is not covered by the loop, which compares each point with the one
        // before it. Repeating the first point at the end is refused here.
        if (d.closed) {
            const glm::vec2 g = d.points.front().at - d.points.back().at;
            if (std::hypot(g.x, g.y) < 2.0f)
                r.fail(c.at("points") + "/" + std::to_string(points.size() - 1),
                       "a last point at least 2 m from the first (a circuit closes by itself)");
        }
        c.finish();
    }
    d.top_speed = r.number(f.required("top_speed"), f.at("top_speed"));
    if (d.top_speed < 30.0f || d.top_speed > 250.0f)
        r.fail(f.at("top_speed"),
               "the opponent's top speed from 30 to 250 km/h, found " + number_text(d.top_speed));
    d.reward = r.whole(f.required("reward"), f.at("reward"), 0, 100000);
    if (const json* items = f.optional("traffic")) {
        r.list(*items, f.at("traffic"));
        for (std::size_t i = 0; i < items->size(); ++i)
            d.traffic.push_back(
                reading::read_traffic(r, (*items)[i], f.at("traffic") + "/" + std::to_string(i)));
    }
    // Set before the section is read, so a track without a dressing section has it false too.
    d.dressing.around_lot = false;
    if (const json* dj = f.optional("dressing")) {
        d.dressing = reading::read_dressing(r, *dj, f.at("dressing"), d.dressing);
        if (d.dressing.around_lot)
            r.fail(f.at("dressing") + "/around_lot",
                   "false: a race track has no lot to dress round");
    }
    f.finish();

    // Throws if the shape is no good, so a description that parse_track returns can be laid out.
    const TrackLayout layout = lay_out(d);
    const glm::vec2 half = d.ground / 2.0f;
    for (const Traffic& t : d.traffic)
        for (std::size_t i = 0; i < t.points.size(); ++i)
            if (std::abs(t.points[i].x) > half.x || std::abs(t.points[i].y) > half.y)
                r.fail(t.pointer + "/points/" + std::to_string(i),
                       "a route point inside the ground area");
    // Scenery stays behind the barriers.
    std::vector<glm::vec2> line;
    float widest = 0;
    for (const TrackSample& p : layout.shape.samples) {
        line.push_back(p.at);
        widest = std::max(widest, p.width);
    }
    // The samples of a circuit stop a step before the start; without this the last gap would not
    // count as road.
    if (d.closed) line.push_back(line.front());
    // One clearance serves the whole track, taken from its widest place: at 10 m it is 5 + 3.1 +
    // 0.3 = 8.4 m, even beside a narrower stretch.
    const float clear = widest / 2 + kBarrierReach + 0.3f;
    for (const DressingItem& item : d.dressing.items) {
        const float gap = distance_to_line(item.at, drawn_footprint(item), item.heading, line);
        if (gap < clear)
            r.fail(item.pointer,
                   dressing_kind(item.kind).what + std::string(" behind the barriers, at least ") +
                       number_text(rounded_m(clear)) + " m from the centreline, found " +
                       number_text(rounded_m(gap)) + " m");
    }
    return d;
}

TrackDescription read_track(const fs::path& path, const std::string& file) {
    return parse_track(reading::read_json_file(path, file), file);
}

std::vector<TrackDescription> read_race_tracks(const fs::path& content) {
    const fs::path folder = content / "race";
    // Errors show the path from the content folder's own name on, not the full path on this
    // machine.
    const std::string shown_folder = (content.filename() / "race").generic_string();
    if (!fs::is_directory(folder))
        throw engine::ContentError(shown_folder, "", "a folder of race tracks");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A directory is listed in no particular order. The two-digit numbers make the order by name
    // the order of the races.
    std::sort(files.begin(), files.end());
    std::vector<TrackDescription> tracks;
    for (const fs::path& path : files) {
        const std::string name = path.filename().string();
        const std::string shown = shown_folder + "/" + name;
        char expected[32];
        // The number of tracks read so far gives the next name: with two read, track_03.json is
        // expected.
        std::snprintf(expected, sizeof expected, "track_%02d.json",
                      static_cast<int>(tracks.size()) + 1);
        if (name != expected)
            throw engine::ContentError(shown_folder, "",
                                       std::string("tracks written from 1 on without a gap, "
                                                   "each named track_NN.json: ") +
                                           expected + " is missing, found " + name);
        // Comes before the file is read, so one track too many is reported as such whatever it
        // holds.
        if (tracks.size() == static_cast<std::size_t>(kRaceTracks))
            throw engine::ContentError(shown, "",
                                       "at most " + std::to_string(kRaceTracks) + " tracks");
        TrackDescription d = read_track(path, shown);
        if (d.race != static_cast<int>(tracks.size()) + 1)
            throw engine::ContentError(shown, "/race",
                                       "race " + std::to_string(tracks.size() + 1) +
                                           ", the number in the file's name, found " +
                                           std::to_string(d.race));
        // The series gets faster: a race's opponent is never slower than the one before.
        if (!tracks.empty() && d.top_speed < tracks.back().top_speed)
            throw engine::ContentError(shown, "/top_speed",
                                       "a top speed no lower than race " +
                                           std::to_string(tracks.back().race) + "'s " +
                                           number_text(tracks.back().top_speed) + " km/h, found " +
                                           number_text(d.top_speed));
        // The next round compares its top speed with this one's; an equal speed is accepted.
        tracks.push_back(std::move(d));
    }
    if (tracks.empty()) throw engine::ContentError(shown_folder, "", "at least track_01.json");
    return tracks;
}

}  // namespace author
