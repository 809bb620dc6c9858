/*
 * Writes the generated files of one race: a JSON template holding the tree of game objects, and
 * the four models it draws, for ground, road, paint and trim. track_files is the way in; it lays
 * the track out once and passes the same layout to each builder. kerbed and barrier_pieces feed
 * both the drawn trim and the solid colliders, which is why the two agree. Much of the code uses a
 * sample's index as its distance in metres, which holds because smooth_centreline spaces the
 * samples about a metre apart.
 */
#include "app/quarry-author/race_track_template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "app/model-kit/model_builder.h"
#include "app/quarry-author/dressing.h"
#include "app/quarry-author/flat_mesh.h"
#include "app/quarry-author/level_template.h"
#include "app/quarry-author/materials.h"
#include "app/quarry-media/decal_atlas.h"

namespace author {

namespace {

constexpr float kPi = 3.14159265358979f;
// Heights of the flat layers: the road over the ground, the kerbs and the paint over the road.
constexpr float kRoadLift = 0.01f;
// Kept between the road at 0.01 and the paint at 0.03: flat layers at the same height would
// flicker through each other.
constexpr float kKerbLift = 0.025f;
constexpr float kPaintLift = 0.03f;
// The width of the painted lines, used for the road's edges and the grid slots alike.
constexpr float kEdgeLine = 0.2f;
constexpr float kStartLine = 0.5f;
constexpr float kChequer = 1.0f;
// Width across the road, then length along it.
constexpr glm::vec2 kSlot{2.8f, 5.2f};
// Route points every this many metres of the smoothed centreline.
constexpr std::size_t kRouteStep = 4;
// Counted in samples, so about 8 m.
constexpr std::size_t kRouteShort = 8;
// Kerbs run on bends this tight and a few metres either side of them.
constexpr float kKerbRadius = 70.0f;
constexpr std::size_t kKerbRunOn = 4;
// A barrier piece runs straight while the road's edge strays less than this from it.
constexpr float kBarrierSag = 0.15f;
// Caps a piece on a straight, where the sag alone would let it run on.
constexpr float kLongestBarrier = 24.0f;
// Depths are measured along the road, centred on the sample the volume stands at.
constexpr float kVolumeDepth = 3.0f;
constexpr float kBrakeDepth = 8.0f;

using Colour = glm::vec3;

// The pattern must hold exactly one integer conversion: "Track%02d" with race 3 gives Track03.
// Names over 63 characters are cut short.
std::string numbered(const char* pattern, int race) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, race);
    return name;
}

std::string material(const std::string& name) {
    return "materials/" + name + ".json";
}

glm::vec2 right_of(glm::vec2 dir) {
    return {dir.y, -dir.x};
}

// The reverse of heading_of: 0 degrees gives (0, 1) and 90 gives (1, 0).
glm::vec2 along_of(float heading) {
    const float r = heading * kPi / 180.0f;
    return {std::sin(r), std::cos(r)};
}

float heading_of(glm::vec2 dir) {
    return std::atan2(dir.x, dir.y) * 180.0f / kPi;
}

constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
constexpr Colour kBlack{0.06f, 0.06f, 0.07f};
const Colour kKerbRed = model_kit::colour_from_hex("#c8322b");
const Colour kKerbWhite = model_kit::colour_from_hex("#efede6");
const Colour kConcrete = model_kit::colour_from_hex("#c9c5b8");

// The samples in driving order, the first again after the last on a circuit.
std::vector<std::size_t> strip_order(const TrackShape& shape) {
    // A circuit of 100 samples gives 101 entries, the last of them 0, so strips built from the
    // order close without a special case.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < shape.samples.size(); ++i) order.push_back(i);
    if (shape.closed) order.push_back(0);
    return order;
}

// A point `metres` beyond `share` of the half width right of the centreline (negative: left).
glm::vec2 band_point(const TrackSample& p, float share, float metres) {
    // Only the half width is scaled by share; metres is added as it is. On a 10 m road (1, 0.9)
    // lies 5.9 m to the right, and the same place on the left needs both negative, (-1, -0.9).
    return p.at + right_of(p.dir) * (share * p.width / 2 + metres);
}

// One rectangle centred on the origin, with the picture's coordinates counted in tiles from the
// middle: with 4 m tiles, a 200 m side runs from -25 to 25.
std::string ground_model(const TrackDescription& d) {
    const float tile = material_tile(d.ground_material);
    FlatMesh m;
    const glm::vec2 h = d.ground / 2.0f;
    m.rect({0, 0}, 0, d.ground, {-h.x / tile, -h.y / tile, h.x / tile, h.y / tile}, kWhite, 0.0f);
    return m.text();
}

// The asphalt out to the kerbs' outer edge, its picture repeating by the metre along the road.
std::string road_model(const TrackLayout& layout) {
    const float tile = material_tile("asphalt");
    FlatMesh m;
    const auto order = strip_order(layout.shape);
    // Hold the previous cross-section, whose vertices the next quad shares. They mean nothing
    // until the first round has set them.
    std::uint32_t last_l = 0, last_r = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const TrackSample& p = layout.shape.samples[order[k]];
        // The closing entry is sample 0 again, whose s is 0. Taking the lap's length instead keeps
        // the picture running forward; otherwise the whole lap's worth would be squeezed backwards
        // into the last metre.
        const float s = k + 1 == order.size() && layout.shape.closed ? layout.shape.length : p.s;
        // Half of the asphalt, which runs on under the kerbs: 5.9 m on a 10 m road.
        const float half = p.width / 2 + kKerbWidth;
        const std::uint32_t l =
            m.vertex(band_point(p, -1, -kKerbWidth), kRoadLift, -half / tile, s / tile, kWhite);
        const std::uint32_t r =
            m.vertex(band_point(p, 1, kKerbWidth), kRoadLift, half / tile, s / tile, kWhite);
        if (k > 0) m.quad(last_l, last_r, r, l);
        last_l = l;
        last_r = r;
    }
    return m.text();
}

// The white lines along both edges, the start grid's slots, the start line of a road and the
// chequered finish line.
std::string paint_model(const TrackDescription& d, const TrackLayout& layout) {
    FlatMesh m;
    // All the paint uses this one cell of the atlas; the vertex colour makes the black squares.
    const decal_atlas::Rect line = decal_atlas::cell_rect(decal_atlas::kLine);
    const auto order = strip_order(layout.shape);
    for (const float side : {-1.0f, 1.0f}) {
        std::uint32_t last_in = 0, last_out = 0;
        for (std::size_t k = 0; k < order.size(); ++k) {
            const TrackSample& p = layout.shape.samples[order[k]];
            // A single cell of an atlas cannot repeat the way a whole picture can, so v swings
            // between the cell's two ends and each segment shows it once, every second one
            // mirrored.
            const float v = k % 2 == 0 ? line.v0 : line.v1;
            // The sign of metres is against the side, which moves the line inwards: it lies from
            // 0.4 m to 0.2 m inside the road's edge on both sides.
            const std::uint32_t in = m.vertex(band_point(p, side, -side * (kEdgeLine + 0.2f)),
                                              kPaintLift, line.u0, v, kWhite);
            const std::uint32_t out =
                m.vertex(band_point(p, side, -side * 0.2f), kPaintLift, line.u1, v, kWhite);
            if (k > 0) m.quad(last_in, last_out, out, in);
            last_in = in;
            last_out = out;
        }
    }
    // Each slot's sides and its front line.
    for (const TrackPose& slot : {layout.player, layout.opponent}) {
        const glm::vec2 along = along_of(slot.heading), right = right_of(along);
        const glm::vec2 h = kSlot / 2.0f;
        m.rect(slot.at - right * h.x, slot.heading, {kEdgeLine, kSlot.y}, line, kWhite, kPaintLift);
        m.rect(slot.at + right * h.x, slot.heading, {kEdgeLine, kSlot.y}, line, kWhite, kPaintLift);
        m.rect(slot.at + along * h.y, slot.heading, {kSlot.x, kEdgeLine}, line, kWhite, kPaintLift);
    }
    // A circuit's finish line is its start line too, so only an open road gets this one. 8 + 2.6 +
    // 2 = 12.6 rounds to sample 13, a little ahead of the slots' front lines at 10.6 m. Taking 0.8
    // m off the width ends it at the inner side of the edge lines.
    if (!d.closed) {
        const TrackSample& p =
            layout.shape
                .samples[static_cast<std::size_t>(std::round(kGridDistance + kSlot.y / 2 + 2.0f))];
        m.rect(p.at, heading_of(p.dir), {p.width - 0.8f, kStartLine}, line, kWhite, kPaintLift);
    }
    // Two rows of squares across the road.
    const glm::vec2 along = along_of(layout.finish.heading), right = right_of(along);
    // A pose carries no width, so it is looked up again from the samples within a metre of the
    // finish, the last match counting.
    float width = 0;
    for (const TrackSample& p : layout.shape.samples)
        if (glm::vec2 g = p.at - layout.finish.at; std::hypot(g.x, g.y) < 1.0f) width = p.width;
    if (width == 0) width = d.width;
    // Whole squares only, leaving at least 0.2 m free at each edge: a 10 m road takes 9.
    const int squares = static_cast<int>(std::floor((width - 0.4f) / kChequer));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i) {
            // Centres the row on the road: 9 squares sit at -4 to 4 m.
            const float x =
                (static_cast<float>(i) - static_cast<float>(squares - 1) / 2) * kChequer;
            // The rows are centred half a metre before and after the line, so together they cover
            // a metre either side of it.
            const float z = (static_cast<float>(row) - 0.5f) * kChequer;
            m.rect(layout.finish.at + right * x + along * z, layout.finish.heading,
                   {kChequer, kChequer}, line, (i + row) % 2 == 0 ? kWhite : kBlack, kPaintLift);
        }
    return m.text();
}

// Whether each sample carries kerbs: on the tight bends and a little either side.
std::vector<bool> kerbed(const TrackShape& shape) {
    // One flag for each sample, by the same index. A single tight sample marks nine: itself and
    // four on either side.
    const auto& s = shape.samples;
    std::vector<bool> out(s.size(), false);
    const auto m = static_cast<std::ptrdiff_t>(s.size());
    for (std::ptrdiff_t i = 0; i < m; ++i) {
        if (s[static_cast<std::size_t>(i)].radius >= kKerbRadius) continue;
        const auto reach = static_cast<std::ptrdiff_t>(kKerbRunOn);
        for (std::ptrdiff_t k = i - reach; k <= i + reach; ++k) {
            if (!shape.closed && (k < 0 || k >= m)) continue;
            // The wrap carries kerbs over a circuit's start line, and the added m turns negative
            // indexes positive. On an open road the line above has already skipped them.
            out[static_cast<std::size_t>(((k % m) + m) % m)] = true;
        }
    }
    return out;
}

// One straight piece of barrier, from one point of its line to another.
struct BarrierPiece {
    // The ends lie on the middle of the barrier's thickness, not on a face. Neighbouring pieces
    // share an end.
    glm::vec2 from, to;
    bool on_bend;
};

// The barrier line on one side, cut into straight pieces that keep within kBarrierSag of it.
std::vector<BarrierPiece> barrier_pieces(const TrackShape& shape, float side,
                                         const std::vector<bool>& bend) {
    // Greedy: each piece grows sample by sample until it would be longer than kLongestBarrier or a
    // point it skips would stray too far, and the next piece starts where it ended. line and order
    // run in step, so the same k serves both.
    const auto order = strip_order(shape);
    std::vector<glm::vec2> line;
    for (std::size_t i : order) {
        const TrackSample& p = shape.samples[i];
        // The middle of the barrier, 3.1 - 0.3 = 2.8 m beyond the road's edge.
        line.push_back(band_point(p, side, side * (kBarrierReach - kBarrierThickness / 2)));
    }
    std::vector<BarrierPiece> pieces;
    std::size_t start = 0;
    while (start + 1 < line.size()) {
        // The next point is taken without a test, so each piece moves on by at least one and the
        // loop ends.
        std::size_t end = start + 1;
        for (std::size_t next = start + 2; next < line.size(); ++next) {
            const glm::vec2 a = line[start], b = line[next];
            const glm::vec2 ab = b - a;
            const float length = std::hypot(ab.x, ab.y);
            if (length > kLongestBarrier) break;
            bool straight = true;
            for (std::size_t k = start + 1; k < next && straight; ++k) {
                const glm::vec2 ak = line[k] - a;
                // The cross product over the chord's length is the point's distance from the
                // chord, whichever side it lies on.
                straight = std::abs(ak.x * ab.y - ak.y * ab.x) / length < kBarrierSag;
            }
            if (!straight) break;
            end = next;
        }
        bool on_bend = false;
        // One kerbed sample is enough to colour the whole piece as a bend.
        for (std::size_t k = start; k <= end; ++k) on_bend = on_bend || bend[order[k]];
        pieces.push_back({line[start], line[end], on_bend});
        start = end;
    }
    return pieces;
}

// The kerbs and barriers as drawn, in their own colours.
std::string trim_model(const TrackLayout& layout, const std::vector<bool>& bend,
                       const std::vector<std::vector<BarrierPiece>>& sides) {
    model_kit::ModelBuilder b;
    const auto& s = layout.shape.samples;
    const auto order = strip_order(layout.shape);
    const glm::vec3 up{0, 1, 0};
    // Kerb blocks two metres long, red and white in turn.
    for (const float side : {-1.0f, 1.0f})
        for (std::size_t k = 0; k + 2 < order.size() + 1 && k + 1 < order.size(); k += 2) {
            // Two samples on, or the last entry where fewer are left, so the final block can be a
            // metre long.
            const std::size_t i = order[k], j = order[std::min(k + 2, order.size() - 1)];
            // Both ends must be kerbed, so a block does not stick out past the kerbed stretch.
            if (!bend[i] || !bend[j]) continue;
            auto at = [&](const TrackSample& p, float metres) {
                const glm::vec2 g = band_point(p, side, side * metres);
                return glm::vec3(g.x, kKerbLift, g.y);
            };
            // The colour goes by the block's place along the road, counting the skipped ones, so
            // both sides show the same colour at the same place.
            b.face({at(s[i], 0), at(s[i], kKerbWidth), at(s[j], kKerbWidth), at(s[j], 0)}, up,
                   (k / 2) % 2 == 0 ? kKerbRed : kKerbWhite);
        }
    // The barriers: top and both faces; red and white on the bends, concrete elsewhere.
    int n = 0;
    for (const auto& pieces : sides)
        for (const BarrierPiece& p : pieces) {
            const glm::vec2 d = p.to - p.from;
            const float length = std::hypot(d.x, d.y);
            // Two points on the same spot have no direction, and d / length would divide by zero.
            if (length <= 0) continue;
            const glm::vec2 dir = d / length, across = right_of(dir) * (kBarrierThickness / 2);
            // Each piece reaches half a thickness past its ends, so the joins show no gap.
            const glm::vec2 a = p.from - dir * (kBarrierThickness / 2),
                            c = p.to + dir * (kBarrierThickness / 2);
            auto v = [](glm::vec2 g, float y) { return glm::vec3(g.x, y, g.y); };
            const Colour colour = !p.on_bend ? kConcrete : (n % 2 == 0 ? kKerbRed : kKerbWhite);
            // Concrete pieces count as well, so two bend pieces in a row differ in colour.
            ++n;
            const float h = kBarrierHeight;
            b.face({v(a - across, h), v(a + across, h), v(c + across, h), v(c - across, h)}, up,
                   colour);
            for (const float side : {-1.0f, 1.0f}) {
                const glm::vec2 off = across * side;
                // off points from the barrier's middle to this face, so it serves as the face's
                // outward direction too.
                b.face({v(a + off, 0), v(c + off, 0), v(c + off, h), v(a + off, h)},
                       glm::vec3(off.x, 0, off.y), colour);
            }
        }
    b.shade_by_height(0.7f, kBarrierHeight);
    return b.to_text();
}

Json placed(const std::string& name, glm::vec2 at, float heading, float y = 0.0f) {
    Json o = object(name);
    o["transform"] = {{"position", ground(at, y)}, {"rotation", yaw(heading)}};
    return o;
}

// The size is x across the road, y up and z along it, once the object is turned to the road's
// heading.
Json trigger(glm::vec3 size) {
    return component("BoxCollider", {{"is_trigger", true}, {"size", vec3(size)}});
}

// No transform is set: the models' vertices are already in the track's own coordinates.
Json model_object(const std::string& name, const std::string& model, const std::string& mat) {
    Json o = object(name);
    o["components"] = Json::array({component(
        "Renderer", {{"material", material(mat)}, {"shape", "Model"}, {"model", model}})});
    return o;
}

Json group(const std::string& name, Json children) {
    Json o = object(name);
    o["children"] = std::move(children);
    return o;
}

// The width a volume across the road spans: from barrier to barrier.
float across_road(float width) {
    // Measured between the barriers' inner faces, so the thickness is left out: 10 + 2 * 2.5 = 15
    // m for a 10 m road.
    return width + 2 * (kKerbWidth + kBarrierGap);
}

// The kind goes into the pattern first and the number after it: "road" and 3 give
// models/race_road_03.json. The template and track_files both take their names from here, so the
// references match the files.
std::string model_name(const char* kind, int race) {
    return numbered((std::string("models/race_") + kind + "_%02d.json").c_str(), race);
}

}  // namespace

std::string track_root_name(int race) {
    return numbered("Track%02d", race);
}

// Race 3 gives templates/race_track_03.json, the key track_files stores the template under.
std::string track_template_name(int race) {
    return numbered("templates/race_track_%02d.json", race);
}

// The layout must be the one worked out from this same description, as track_files passes it:
// widths, bends and indexes are read from both.
Json build_track_template(const TrackDescription& d, const TrackLayout& layout) {
    const std::string root = track_root_name(d.race);
    // Components refer to other objects by their path from the root, so the names below, such as
    // PlayerPos or Finish/FinishCam, must change in both places together.
    const std::string at = "/" + root + "/";
    const auto& s = layout.shape.samples;
    Json children = Json::array();

    // Each car's line: the smoothed centreline moved over to its own lane, the opponent's on
    // the right and the player's on the left, so two computer drivers side by side (a race
    // played by the autoplay) keep apart. A driver takes the route nearest to it: its own.
    for (const auto& [name, side] : {std::pair{"Route", 1.0f}, std::pair{"PlayerRoute", -1.0f}}) {
        Json route = Json::array();
        // Before C++20 a lambda cannot capture a structured binding directly, hence side = side.
        auto lane_point = [&, side = side](const TrackSample& p) {
            return ground(p.at + right_of(p.dir) * (side * lane_offset(p.width)));
        };
        // A road's route ends short of the barrier across its end: a driver stops with its car's
        // middle on the last point.
        const std::size_t last = d.closed ? s.size() : s.size() - 1 - kRouteShort;
        // A point about every 4 m. A circuit's first point is not repeated at the end; the closed
        // flag marks the loop.
        for (std::size_t i = 0; i < last; i += kRouteStep) route.push_back(lane_point(s[i]));
        if (!d.closed && last % kRouteStep != 0) route.push_back(lane_point(s[last]));
        Json o = object(name);
        o["components"] = Json::array(
            {component("WaypointRoute", {{"closed", d.closed}, {"points", std::move(route)}})});
        children.push_back(o);
    }
    children.push_back(placed("PlayerPos", layout.player.at, layout.player.heading));
    children.push_back(placed("AIPos", layout.opponent.at, layout.opponent.heading));
    {
        // A little up and looking a little down at the grid.
        Json intro = object("IntroPoint");
        intro["transform"] = {{"position", ground(layout.intro.at, 2.5f)},
                              {"rotation", Json::array({8, rounded(layout.intro.heading), 0})}};
        children.push_back(intro);
    }
    children.push_back(model_object("Ground", model_name("ground", d.race), d.ground_material));
    children.push_back(model_object("Road", model_name("road", d.race), "asphalt"));
    children.push_back(model_object("Paint", model_name("paint", d.race), "paint"));
    children.push_back(model_object("Trim", model_name("trim", d.race), "prop"));

    {
        // Solid both sides, so no car leaves the road; a road's ends are closed too.
        const std::vector<bool> bend = kerbed(layout.shape);
        Json barriers = Json::array();
        int n = 0;
        // Places a box midway between the two points, its long side along the heading and its
        // centre at half the barrier's height, so it stands on the ground. The counter runs on
        // over both sides and the ends, which keeps the names distinct.
        auto wall = [&](glm::vec2 from, glm::vec2 to) {
            const glm::vec2 g = to - from;
            const float length = std::hypot(g.x, g.y);
            Json o = placed("Barrier" + std::to_string(n++), (from + to) / 2.0f, heading_of(g),
                            kBarrierHeight / 2);
            // The extra thickness matches the half thickness trim_model adds at each end: a 10 m
            // piece is 10.6 m long, and the joins leave no gap.
            o["components"] = Json::array(
                {component("BoxCollider", {{"size", vec3({kBarrierThickness, kBarrierHeight,
                                                          length + kBarrierThickness})}})});
            barriers.push_back(o);
        };
        for (const float side : {-1.0f, 1.0f})
            for (const auto& p : barrier_pieces(layout.shape, side, bend)) wall(p.from, p.to);
        if (!d.closed)
            for (const TrackSample* p : {&s.front(), &s.back()}) {
                // Reaches to the outer faces of the side barriers, so the corners are closed.
                const float half = p->width / 2 + kBarrierReach;
                // Points out of the road at either end, against the driving direction at the start
                // and with it at the end. dir has length 1, so the wall stands a metre beyond the
                // last sample.
                const glm::vec2 r = right_of(p->dir),
                                back = p->dir * (p == &s.front() ? -1.0f : 1.0f);
                wall(p->at - r * half + back, p->at + r * half + back);
            }
        children.push_back(group("Barriers", std::move(barriers)));
    }
    {
        Json finish = placed("Finish", layout.finish.at, layout.finish.heading);
        finish["components"] =
            Json::array({component("FinishTrigger", {{"particles", at + "Finish/Particles"},
                                                     {"cam", at + "Finish/FinishCam"}}),
                         trigger({across_road(d.width), 1, 2})});
        // Positions of the finish's children are relative to it: x across the road, z along the
        // driving direction.
        Json particles = object("Particles");
        particles["transform"] = {{"position", vec3({0, 0.5f, 0})}};
        particles["components"] =
            Json::array({component("ParticleSystem", {{"play_on_awake", true},
                                                      {"duration", 4.0f},
                                                      {"looping", false},
                                                      {"max_particles", 60},
                                                      {"material", material("confetti_gold")},
                                                      {"shape_size", vec3({d.width, 0.2f, 1.0f})},
                                                      {"burst", 60},
                                                      {"velocity", vec3({0, 7.0f, 0})},
                                                      {"spread", 3.0f},
                                                      {"lifetime", 2.6f},
                                                      {"gravity", 5.5f},
                                                      {"start_size", 0.25f},
                                                      {"end_size", 0.12f},
                                                      {"spin", 9}})});
        // Beside the line, ahead of it, looking back across it at the cars coming in.
        const float side = d.width / 2 + 7.0f;
        Json cam = object("FinishCam");
        // Starts switched off; the FinishTrigger above is given its path.
        cam["active"] = false;
        // On a 10 m road side is 12, so the camera stands 12 m to the left and 6 m past the line.
        // Its heading is that of (12, -6), about 117 degrees, which points back at the middle of
        // the line.
        cam["transform"] = {{"position", vec3({-side, 2.5f, 6.0f})},
                            {"rotation", Json::array({10, rounded(heading_of({side, -6.0f})), 0})}};
        cam["components"] = Json::array({component("Camera")});
        finish["children"] = Json::array({particles, cam});
        children.push_back(finish);
    }
    {
        Json checkpoints = Json::array();
        // Numbered from 0 in the order the cars reach them, as lay_out lists them.
        for (std::size_t i = 0; i < layout.checkpoints.size(); ++i) {
            const TrackPose& p = layout.checkpoints[i];
            Json o = placed("Checkpoint" + std::to_string(i), p.at, p.heading);
            o["components"] =
                Json::array({trigger({across_road(d.width), 1, 4}), component("CheckPoints")});
            checkpoints.push_back(o);
        }
        children.push_back(group("Checkpoints", std::move(checkpoints)));
    }
    {
        // Before each bend the opponent brakes to the bend's speed, holds it through the bend
        // and is let go to the top speed after it; the first volume sets the top speed for the
        // race.
        Json brakes = Json::array(), volumes = Json::array();
        // Named by the number of volumes so far, so the names follow the order of the calls.
        auto volume = [&](const TrackSample& p, float speed) {
            Json o = placed("Speed" + std::to_string(volumes.size()), p.at, heading_of(p.dir));
            o["components"] = Json::array({trigger({across_road(p.width), 1, kVolumeDepth}),
                                           component("AISpeed", {{"Speed", rounded(speed)}})});
            volumes.push_back(o);
        };
        // 8 + 5.2 is cut to sample 13. The volume is 3 m deep and so starts at about 11.5 m, just
        // ahead of the slots' front lines at 10.6 m: the opponent drives into it right after the
        // start.
        const std::size_t launch = static_cast<std::size_t>(kGridDistance + kSlot.y);
        volume(s[launch], d.top_speed);
        for (const Bend& b : layout.bends) {
            const std::size_t entry = b.first;
            // The zone is centred half its depth before the bend, so it ends where the bend
            // begins: for entry 100 the centre is 96 and it covers 92 to 100. The indexes are
            // unsigned, so a circuit adds the sample count before subtracting, and a road takes
            // off no more than entry.
            const std::size_t before =
                d.closed ? (entry + s.size() - static_cast<std::size_t>(kBrakeDepth / 2)) % s.size()
                         : entry - std::min(entry, static_cast<std::size_t>(kBrakeDepth / 2));
            const TrackSample& p = s[before];
            Json zone = placed("Brake" + std::to_string(brakes.size()), p.at, heading_of(p.dir));
            zone["components"] =
                Json::array({trigger({across_road(p.width), 1, kBrakeDepth}),
                             component("BrakeZone", {{"target_speed", rounded(b.speed)}})});
            brakes.push_back(zone);
            volume(s[entry], b.speed);
            // The first sample after the bend, wrapped round on a circuit and held at the last
            // sample on a road.
            const std::size_t exit =
                d.closed ? (b.last + 1) % s.size() : std::min(b.last + 1, s.size() - 1);
            volume(s[exit], d.top_speed);
        }
        children.push_back(group("BrakeZones", std::move(brakes)));
        children.push_back(group("SpeedVolumes", std::move(volumes)));
    }
    if (!d.traffic.empty()) children.push_back(traffic_group(d.traffic, at));
    {
        // build_dressing takes a whole level, so an otherwise empty one carries the track's
        // scenery to it. A null result means there is nothing to add.
        LevelDescription scenery;
        scenery.dressing = d.dressing;
        if (Json dressing = build_dressing(scenery); !dressing.is_null())
            children.push_back(dressing);
    }

    Json track = object(root);
    track["components"] =
        Json::array({component("RacingLevelHandling", {{"Player_Pos", at + "PlayerPos"},
                                                       {"AI_Start_Pos", at + "AIPos"},
                                                       {"CutsenePoint", at + "IntroPoint"}})});
    // The children are moved out here, so new objects have to be added above this line.
    track["children"] = std::move(children);
    return track;
}

// Returns the text of each file under its path and writes nothing to disk. lay_out runs its checks
// again here and throws for a shape that fails them.
std::map<std::string, std::string> track_files(const TrackDescription& d) {
    const TrackLayout layout = lay_out(d);
    std::map<std::string, std::string> out;
    out[track_template_name(d.race)] = write_json(build_track_template(d, layout));
    out[model_name("ground", d.race)] = ground_model(d);
    out[model_name("road", d.race)] = road_model(layout);
    out[model_name("paint", d.race)] = paint_model(d, layout);
    // build_track_template works out the same flags and pieces from the same layout for its
    // colliders. Both must go on calling kerbed and barrier_pieces alike, or the drawn barriers
    // would drift from the solid ones.
    const std::vector<bool> bend = kerbed(layout.shape);
    out[model_name("trim", d.race)] =
        trim_model(layout, bend,
                   {barrier_pieces(layout.shape, -1, bend), barrier_pieces(layout.shape, 1, bend)});
    return out;
}

}  // namespace author
