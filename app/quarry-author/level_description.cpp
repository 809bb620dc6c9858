/*
 * Turns the JSON of one level into a LevelDescription and refuses a level that breaks the rules of
 * its mode. parse_level reads the mode first, because the level range, the defaults and the blocks
 * it looks for depend on it, then fills the description block by block through Reader and Fields.
 * Once the fields are read, a second pass compares the parts with each other: positions against
 * the lot, dressing against the driver's legs, route points and bays against what stands in their
 * way. Items keep a JSON pointer from the first pass so that the second can name the entry at
 * fault. The geometry works on flat rectangles whose vec2 y is the world's z.
 */
#include "app/quarry-author/level_description.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <tuple>

#include "app/quarry-author/description_reader.h"
#include "app/quarry-author/dressing.h"
#include "app/quarry-author/materials.h"
#include "engine/content_error.h"

namespace author {

namespace {

using nlohmann::json;
using reading::Fields;
using reading::number_text;
using reading::Reader;

// The corners of a rectangle on the ground.
std::array<glm::vec2, 4> corners(const Area& a) {
    // Heading 0 points along +z and heading 90 along +x, so size.x is the width across the heading
    // and size.y the length along it. The corners come out in order round the rectangle; overlap
    // depends on this, as it takes neighbouring entries to be edges.
    const float r = a.heading * 3.14159265358979f / 180.0f;
    const glm::vec2 along(std::sin(r), std::cos(r));
    const glm::vec2 across(along.y, -along.x);
    const glm::vec2 hx = across * (a.size.x / 2), hz = along * (a.size.y / 2);
    return {a.at + hx + hz, a.at - hx + hz, a.at - hx - hz, a.at + hx - hz};
}

// Separating axes: two rectangles overlap unless one of their four edge directions parts them.
bool overlap(const Area& a, const Area& b) {
    // Opposite edges of a rectangle are parallel, so the first two edges of each one give all the
    // directions worth testing. Rectangles that only touch count as apart. One with a side of zero
    // gives a zero axis, on which both projections shrink to 0, so it overlaps nothing.
    const auto ca = corners(a), cb = corners(b);
    for (const auto* poly : {&ca, &cb})
        for (int e = 0; e < 2; ++e) {
            const glm::vec2 edge = (*poly)[e + 1] - (*poly)[e];
            // The axis is left at the edge's length: both rectangles are projected on the same
            // axis, so its scale does not change which interval comes first.
            const glm::vec2 axis(-edge.y, edge.x);
            auto project = [&](const std::array<glm::vec2, 4>& c) {
                float lo = 1e30f, hi = -1e30f;
                for (const glm::vec2& p : c) {
                    const float d = axis.x * p.x + axis.y * p.y;
                    lo = std::min(lo, d);
                    hi = std::max(hi, d);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = project(ca);
            const auto [blo, bhi] = project(cb);
            if (ahi <= blo || bhi <= alo) return false;
        }
    return true;
}

// Holds a reference to the reader, so it must not outlive it. half is half the lot's size, as the
// lot is centred on the origin: a 40 by 60 lot accepts x from -20 to 20 and z from -30 to 30,
// edges included. Only the point itself is tested, not the extent of what stands there.
struct LotCheck {
    const Reader& reader;
    glm::vec2 half;
    void inside(glm::vec2 p, const std::string& pointer, const char* what) const {
        if (std::abs(p.x) <= half.x && std::abs(p.y) <= half.y) return;
        reader.fail(pointer, std::string(what) + " inside the lot (x from " + number_text(-half.x) +
                                 " to " + number_text(half.x) + ", z from " + number_text(-half.y) +
                                 " to " + number_text(half.y) + "), found [" + number_text(p.x) +
                                 ", " + number_text(p.y) + "]");
    }
};

// {"passengers": n, "route": [{"pickup": {...}} or {"drop": {...}}, ...]}: a pickup's area with
// the spot its passengers wait at, a drop's area with one spot per passenger.
void read_route(const Reader& r, Fields& f, LevelDescription& d) {
    // The passenger count has to be read before the stops, because each drop's list of spots is
    // measured against it. d.bags must already be set by the caller for the same reason: it
    // decides whether a drop may have spots.
    d.passengers = r.whole(f.required("passengers"), f.at("passengers"), 1, kMaxPassengers);
    const json& stops = r.list(f.required("route"), f.at("route"));
    if (stops.empty()) r.fail(f.at("route"), "a route of at least a pickup and a drop point");
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // The pointers grow with the nesting. The second stop, if it is a drop, has p as /route/1
        // and at as /route/1/drop, and check_route later adds /at or /spots/0 to the latter.
        const std::string p = f.at("route") + "/" + std::to_string(i);
        Fields sf = r.fields(stops[i], p);
        const json* pickup = sf.optional("pickup");
        const json* drop = sf.optional("drop");
        // Two null pointers or two set ones make the negations equal, so this refuses both an
        // empty stop and one that names both kinds. After it exactly one pointer is set, which the
        // choice of pf below relies on.
        if (!pickup == !drop) r.fail(p, "either \"pickup\" or \"drop\", one of them");
        const std::string kind = pickup ? "pickup" : "drop";
        const std::string at = sf.at(kind.c_str());
        Fields pf = r.fields(*(pickup ? pickup : drop), at);
        RouteStop stop;
        stop.pickup = pickup != nullptr;
        stop.pointer = at;
        stop.at = r.point(pf.required("at"), pf.at("at"));
        stop.size = kDefaultRouteStopSize;
        if (const json* s = pf.optional("size")) stop.size = r.size2(*s, pf.at("size"));
        if (const json* h = pf.optional("heading")) stop.heading = r.number(*h, pf.at("heading"));
        if (stop.pickup) {
            stop.wait = r.point(pf.required("wait"), pf.at("wait"));
        } else if (d.bags) {
            // The passengers come to the held car's door for the bag; the tool places them.
            if (pf.optional("spots"))
                r.fail(pf.at("spots"),
                       "no spots at a bag level's drop: its passengers come to the car's door");
        } else {
            stop.spots = r.points(pf.required("spots"), pf.at("spots"), 1);
            if (stop.spots.size() != static_cast<std::size_t>(d.passengers))
                r.fail(pf.at("spots"), "one spot for each of the level's " +
                                           std::to_string(d.passengers) + " passengers, found " +
                                           std::to_string(stop.spots.size()));
        }
        pf.finish();
        sf.finish();
        // Even indexes must be pickups and odd ones drops. Together with the check after the loop
        // that the last stop is a drop, this leaves routes of 2, 4, 6 and so on stops.
        const bool expect_pickup = i % 2 == 0;
        if (stop.pickup != expect_pickup)
            r.fail(p, expect_pickup ? "a pickup: pickups and drops take turns, a pickup first"
                                    : "a drop: pickups and drops take turns, a pickup first");
        d.route.push_back(std::move(stop));
    }
    // back() has an element here because an empty route was refused before the loop.
    if (d.route.back().pickup)
        r.fail(f.at("route") + "/" + std::to_string(stops.size() - 1),
               "a drop last: the passengers picked up here are never dropped");
    // At a bag level only the bag's carrier is sent back from the car: the others keep walking
    // after the car's door, marked or not, and a marked one reaching the car takes the bag
    // straight back.
    if (d.bags && d.passengers != 1)
        r.fail(f.at("passengers"),
               "1 passenger at a bag level (the one who carries the bag), found " +
                   std::to_string(d.passengers));
}

// {"ice": [...], "cleared": [...]}: areas with an optional "grip" of their own.
void read_surfaces(const Reader& r, Fields& f, LevelDescription& d) {
    for (const auto& [key, kind, typical] :
         {std::tuple{"ice", SurfaceKind::Ice, kIceGrip},
          std::tuple{"cleared", SurfaceKind::Cleared, kClearedGrip}}) {
        const json* items = f.optional(key);
        if (!items) continue;
        r.list(*items, f.at(key));
        for (std::size_t i = 0; i < items->size(); ++i) {
            const std::string p = f.at(key) + "/" + std::to_string(i);
            // A copy, so that grip can be taken out of it before r.area reads the entry, which
            // then sees just the keys of an area. The caller's JSON stays as it was.
            json area = (*items)[i];
            SurfacePatch patch;
            patch.kind = kind;
            patch.grip = typical;
            if (area.is_object() && area.contains("grip")) {
                patch.grip = r.number(area["grip"], p + "/grip");
                // The limits apply to a grip given in the file; a patch without one keeps the
                // typical value of its list.
                if (patch.grip < 0.05f || patch.grip > 1.0f)
                    r.fail(p + "/grip", "a grip from 0.05 to 1 (asphalt is 1), found " +
                                            number_text(patch.grip));
                area.erase("grip");
            }
            // Assigns only the Area part of the patch, so the kind and grip set above survive.
            static_cast<Area&>(patch) = r.area(area, p, {0, 0});
            d.surfaces.push_back(patch);
        }
    }
}

// The ground a wall covers, as a rectangle.
Area wall_area(const Wall& w, const std::string& pointer) {
    // The wall's length becomes size.y and its thickness size.x, matching the way corners reads a
    // heading. A wall from (0, 0) to (10, 0) gets its centre at (5, 0), a heading of atan2(10, 0)
    // = 90 degrees and a size of thickness by 10.
    const glm::vec2 d = w.to - w.from;
    Area a;
    a.at = (w.from + w.to) / 2.0f;
    a.size = {w.thickness, std::hypot(d.x, d.y)};
    a.heading = std::atan2(d.x, d.y) * 180.0f / 3.14159265358979f;
    a.pointer = pointer;
    return a;
}

// Gives a standing passenger a square of 0.6 m so that a spot can go through the same overlap test
// as the larger areas. The pointer stays unset, since clear is handed the spot's pointer
// separately.
Area spot_area(glm::vec2 at) {
    Area a;
    a.at = at;
    a.size = {0.6f, 0.6f};
    return a;
}

// How far a point lies outside a rectangle on the ground (0 inside it).
float distance_outside(glm::vec2 p, const Area& a) {
    // Turns the point into the rectangle's own axes and measures how far it passes the half size
    // on each, with negative excess cut to 0. For a 4 by 6 area at the origin with heading 0, the
    // point (5, 7) is 3 past the side and 4 past the end, which gives 5.
    const float r = a.heading * 3.14159265358979f / 180.0f;
    const glm::vec2 along(std::sin(r), std::cos(r));
    const glm::vec2 across(along.y, -along.x);
    const glm::vec2 d = p - a.at;
    const float x = std::max(std::abs(d.x * across.x + d.y * across.y) - a.size.x / 2, 0.0f);
    const float z = std::max(std::abs(d.x * along.x + d.y * along.y) - a.size.y / 2, 0.0f);
    return std::hypot(x, z);
}

// Every point of the route where the car and the passengers can get to it: inside the lot and
// clear of the walls, parked cars and end zones.
void check_route(const Reader& r, const LotCheck& lot, const LevelDescription& d) {
    std::vector<Area> solid;
    for (std::size_t i = 0; i < d.walls.size(); ++i)
        solid.push_back(wall_area(d.walls[i], "/walls/" + std::to_string(i)));
    // Parked cars carry a placement but no size, so each is copied into an Area with the common
    // parked-car size. The copied pointer lets a message name the car that is in the way.
    std::vector<Area> cars;
    for (const Placed& p : d.parked_cars) {
        Area a;
        static_cast<Placed&>(a) = p;
        a.size = kParkedCarSize;
        cars.push_back(a);
    }
    // Tests one rectangle against walls, then parked cars, then end zones, and reports the first
    // hit. pointer names the entry to correct, while the message names what it runs into.
    auto clear = [&](const Area& a, const std::string& pointer, const std::string& what) {
        for (const Area& w : solid)
            if (overlap(a, w))
                r.fail(pointer,
                       what + " clear of every wall; it lies inside the wall " + w.pointer);
        for (const Area& c : cars)
            if (overlap(a, c))
                r.fail(pointer, what + " clear of every parked car; it overlaps " + c.pointer);
        for (const Area& z : d.end_zones)
            if (overlap(a, z))
                r.fail(pointer, what + " clear of every end zone; it overlaps " + z.pointer);
    };
    for (const RouteStop& s : d.route) {
        const std::string what = s.pickup ? "a pickup point" : "a drop point";
        lot.inside(s.at, s.pointer + "/at", what.c_str());
        clear(s, s.pointer, what);
        if (s.pickup) {
            lot.inside(s.wait, s.pointer + "/wait", "a waiting spot");
            clear(spot_area(s.wait), s.pointer + "/wait", "a waiting spot");
        }
        // Pickups and the drops of bag levels have no spots, so this loop does nothing for them.
        for (std::size_t i = 0; i < s.spots.size(); ++i) {
            const std::string p = s.pointer + "/spots/" + std::to_string(i);
            lot.inside(s.spots[i], p, "a passenger's spot");
            clear(spot_area(s.spots[i]), p, "a passenger's spot");
            // The passenger the drop waits for is marked a second into its walk and must come
            // to its spot after that, or the car is held for good.
            const float away = distance_outside(s.spots[i], s);
            if (away < kDropWalk)
                r.fail(p, "a passenger's spot at least " + number_text(kDropWalk) +
                              " m from its drop area, found " +
                              number_text(std::round(away * 100.0f) / 100.0f) + " m");
        }
    }
    // A night level has exactly one bay and a snow level none, so the front bay is the only one
    // there is to test.
    if (!d.bays.empty()) clear(d.bays.front(), d.bays.front().pointer, "a night bay");
}

}  // namespace

namespace reading {

// {"around_lot", "lit", "snow", and a list per kind}: fences from one end to the other in
// panels, buildings at a size, the other kinds placed as copies like cones.
DressingDescription read_dressing(const Reader& r, const json& j, const std::string& pointer,
                                  DressingDescription out) {
    // out arrives holding the caller's defaults and is returned with the keys found in the JSON
    // laid over it. A key that is absent therefore leaves the mode's own choice for lit or snow in
    // place.
    Fields f = r.fields(j, pointer);
    if (const json* v = f.optional("around_lot"))
        out.around_lot = r.boolean(*v, f.at("around_lot"));
    if (const json* v = f.optional("lit")) out.lit = r.boolean(*v, f.at("lit"));
    if (const json* v = f.optional("snow")) out.snow = r.boolean(*v, f.at("snow"));
    for (const DressingKind& kind : kDressingKinds) {
        const json* items = f.optional(kind.block);
        if (!items) continue;
        r.list(*items, f.at(kind.block));
        for (std::size_t i = 0; i < items->size(); ++i) {
            const std::string p = f.at(kind.block) + "/" + std::to_string(i);
            DressingItem item;
            item.kind = kind.kind;
            item.pointer = p;
            if (kind.kind == Dressing::Fence) {
                Fields ff = r.fields((*items)[i], p);
                const glm::vec2 from = r.point(ff.required("from"), ff.at("from"));
                const glm::vec2 to = r.point(ff.required("to"), ff.at("to"));
                ff.finish();
                const glm::vec2 d = to - from;
                const float length = std::hypot(d.x, d.y);
                // Written as a negated comparison so that a length that is not a number is refused
                // as well as 0. The panel count and the scale below need a positive length.
                if (!(length > 0.0f)) r.fail(p, "a fence whose ends are apart");
                // Rounds the panel count up and then shrinks the panels to fit exactly. With
                // panels 2 m long, a 5 m fence takes 3, each scaled by 5 / 3 / 2 = 0.833. The
                // small subtraction keeps float error from adding a panel: 4.0001 m still gives 2.
                const int panels =
                    std::max(1, static_cast<int>(std::ceil(length / kind.size.x - 1e-4f)));
                // The panel's length runs across its heading.
                item.heading = std::atan2(-d.y, d.x) * 180.0f / 3.14159265358979f;
                item.scale.x = length / static_cast<float>(panels) / kind.size.x;
                // Places each panel by its centre, half a panel in from its end of the share.
                // Three panels over 5 m stand at about 0.83, 2.5 and 4.17 m from the start. The
                // same item is pushed each time with only its position changed, so the panels
                // share one heading, scale and pointer.
                for (int k = 0; k < panels; ++k) {
                    item.at =
                        from + d * ((static_cast<float>(k) + 0.5f) / static_cast<float>(panels));
                    out.items.push_back(item);
                }
            } else if (kind.kind == Dressing::Building) {
                Fields bf = r.fields((*items)[i], p);
                // A building's size is stored as a ratio to its kind's own size on each axis, so
                // one twice as wide as the model gets an x scale of 2.
                item.at = r.point(bf.required("at"), bf.at("at"));
                if (const json* s = bf.optional("size"))
                    item.scale = r.size3(*s, bf.at("size")) / kind.size;
                if (const json* h = bf.optional("heading"))
                    item.heading = r.number(*h, bf.at("heading"));
                bf.finish();
                out.items.push_back(item);
            } else {
                std::vector<Placed> placed;
                // One entry can expand into several placements. Each overwrites just the Placed
                // part of item, so the kind set above carries over to the copies.
                r.repeated((*items)[i], p, placed);
                for (const Placed& at : placed) {
                    static_cast<Placed&>(item) = at;
                    out.items.push_back(item);
                }
            }
        }
    }
    f.finish();
    return out;
}

// {"points": [...], "speed": m/s, "loop": bool, "police": bool}
Traffic read_traffic(const Reader& r, const json& j, const std::string& p) {
    Fields t = r.fields(j, p);
    Traffic traffic;
    traffic.pointer = p;
    traffic.points = r.points(t.required("points"), t.at("points"), 2);
    if (const json* s = t.optional("speed")) traffic.speed = r.positive(*s, t.at("speed"));
    if (const json* l = t.optional("loop")) traffic.loop = r.boolean(*l, t.at("loop"));
    if (const json* c = t.optional("police")) traffic.police = r.boolean(*c, t.at("police"));
    t.finish();
    return traffic;
}

}  // namespace reading

// Offers the file's own rectangle test to other code, with the same rule that touching edges do
// not overlap.
bool areas_overlap(const Area& a, const Area& b) {
    return overlap(a, b);
}

// Starts from packed snow, so patches can only lower the result: a cleared patch with more grip
// does not raise it, and a level without patches gives kPackedSnowGrip. The level's mode and
// ground are not looked at.
float lowest_grip(const LevelDescription& d) {
    float grip = kPackedSnowGrip;
    for (const SurfacePatch& a : d.surfaces) grip = std::min(grip, a.grip);
    return grip;
}

LevelDescription parse_level(const json& j, const std::string& file) {
    const Reader r(file);
    Fields f = r.fields(j, "");
    LevelDescription d;
    d.file = file;
    d.mode = r.whole(f.required("mode"), f.at("mode"), 1, 4);
    if (d.mode == 2)
        r.fail(f.at("mode"),
               "4, the parking mode, 1, the night parking mode, or 3, the snow mode (the racing "
               "mode is not authored here)");
    // The upper limit comes from d.mode, which is why the mode has to be stored first.
    d.level = r.whole(f.required("level"), f.at("level"), 1,
                      is_night(d)  ? kNightLevels
                      : is_snow(d) ? kSnowLevels
                                   : kParkingLevels);
    // A snow level lies on packed snow unless it says otherwise.
    if (is_snow(d)) d.ground = "snow";
    {
        Fields lot = r.fields(f.required("lot"), f.at("lot"));
        d.lot = r.size2(lot.required("size"), lot.at("size"));
        // Comes after the snow default is set, so a ground named in the lot replaces it.
        if (const json* g = lot.optional("ground")) {
            d.ground = r.text(*g, lot.at("ground"));
            if (!known_material(d.ground))
                r.fail(lot.at("ground"), "a material name such as \"asphalt\" or \"concrete\"");
        }
        lot.finish();
    }
    {
        Fields s = r.fields(f.required("start"), f.at("start"));
        d.start.at = r.point(s.required("at"), s.at("at"));
        if (const json* h = s.optional("heading")) d.start.heading = r.number(*h, s.at("heading"));
        d.start.pointer = f.at("start");
        s.finish();
    }
    if (const json* walls = f.optional("walls")) {
        r.list(*walls, f.at("walls"));
        for (std::size_t i = 0; i < walls->size(); ++i) {
            const std::string p = f.at("walls") + "/" + std::to_string(i);
            Fields w = r.fields((*walls)[i], p);
            Wall wall;
            wall.from = r.point(w.required("from"), w.at("from"));
            wall.to = r.point(w.required("to"), w.at("to"));
            if (const json* t = w.optional("thickness"))
                wall.thickness = r.positive(*t, w.at("thickness"));
            w.finish();
            // Only identical ends are refused. With both ends in one place wall_area would have no
            // direction to take a heading from.
            if (wall.from == wall.to) r.fail(p, "a wall whose ends are apart");
            d.walls.push_back(wall);
        }
    }
    // Appends the placements of each entry to out, so the result can be longer than the JSON list
    // when an entry repeats.
    auto repeated_list = [&](const char* key, std::vector<Placed>& out) {
        if (const json* items = f.optional(key)) {
            r.list(*items, f.at(key));
            for (std::size_t i = 0; i < items->size(); ++i)
                r.repeated((*items)[i], f.at(key) + "/" + std::to_string(i), out);
        }
    };
    repeated_list("parked_cars", d.parked_cars);
    repeated_list("cones", d.cones);
    auto areas = [&](const char* key, glm::vec2 default_size, std::vector<Area>& out) {
        if (const json* items = f.optional(key)) {
            r.list(*items, f.at(key));
            for (std::size_t i = 0; i < items->size(); ++i)
                out.push_back(
                    r.area((*items)[i], f.at(key) + "/" + std::to_string(i), default_size));
        }
    };
    // Each mode fills the bays in its own way. A night level needs its single night_bay, a snow
    // level gets no bay at all, and a parking level reads a list that may be missing here, since
    // an empty one is refused further down.
    if (is_night(d)) {
        const json* bay = f.optional("night_bay");
        if (!bay) r.fail(f.at("night_bay"), "a night bay: a night level ends in its night bay");
        d.bays.push_back(r.area(*bay, f.at("night_bay"), kDefaultBaySize));
        read_route(r, f, d);
    } else if (is_snow(d)) {
        // Must be read before the route: read_route looks at d.bags to choose between spots and
        // the car's door.
        if (const json* b = f.optional("bags")) d.bags = r.boolean(*b, f.at("bags"));
        read_route(r, f, d);
        read_surfaces(r, f, d);
    } else {
        areas("bays", kDefaultBaySize, d.bays);
    }
    areas("end_zones", {0, 0}, d.end_zones);
    areas("extra_time", kDefaultStopSize, d.extra_time);
    repeated_list("arrows", d.arrows);
    areas("crossings", kDefaultCrossingSize, d.crossings);
    if (const json* items = f.optional("traffic")) {
        r.list(*items, f.at("traffic"));
        for (std::size_t i = 0; i < items->size(); ++i) {
            d.traffic.push_back(
                reading::read_traffic(r, (*items)[i], f.at("traffic") + "/" + std::to_string(i)));
        }
    }
    if (const json* items = f.optional("props")) {
        r.list(*items, f.at("props"));
        for (std::size_t i = 0; i < items->size(); ++i) {
            const std::string p = f.at("props") + "/" + std::to_string(i);
            Fields pf = r.fields((*items)[i], p);
            Prop prop;
            prop.pointer = p;
            const std::string shape = r.text(pf.required("shape"), pf.at("shape"));
            if (shape == "Box")
                prop.shape = PropShape::Box;
            else if (shape == "Circle")
                prop.shape = PropShape::Circle;
            else
                r.fail(pf.at("shape"), "\"Box\" or \"Circle\", found \"" + shape + "\"");
            prop.at = r.point(pf.required("at"), pf.at("at"));
            prop.size = r.size3(pf.required("size"), pf.at("size"));
            if (const json* h = pf.optional("heading"))
                prop.heading = r.number(*h, pf.at("heading"));
            prop.material = r.text(pf.required("material"), pf.at("material"));
            if (!known_material(prop.material)) {
                // Joins the known material names with commas, leaving the comma out before the
                // first, so that the message shows what may be written.
                std::string names;
                for (const auto& m : kMaterials)
                    names += std::string(names.empty() ? "" : ", ") + m.name;
                r.fail(pf.at("material"),
                       "one of the materials " + names + ", found \"" + prop.material + "\"");
            }
            if (const json* s = pf.optional("solid")) prop.solid = r.boolean(*s, pf.at("solid"));
            pf.finish();
            d.props.push_back(std::move(prop));
        }
    }
    // A night or snow level may leave its legs to the planner; a parking level brings its own.
    if (const json* given = has_route(d) ? f.optional("autoplay") : &f.required("autoplay")) {
        const json& legs = r.list(*given, f.at("autoplay"));
        // An autoplay block that is present but empty is refused even where the block itself may
        // be left out. Leaving it out keeps d.autoplay empty.
        if (legs.empty()) r.fail(f.at("autoplay"), "at least one leg for the computer driver");
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const std::string p = f.at("autoplay") + "/" + std::to_string(i);
            Fields lf = r.fields(legs[i], p);
            Leg leg;
            leg.pointer = p;
            if (const json* rv = lf.optional("reverse"))
                leg.reverse = r.boolean(*rv, lf.at("reverse"));
            leg.points = r.points(lf.required("points"), lf.at("points"), 2);
            lf.finish();
            d.autoplay.push_back(std::move(leg));
        }
    }
    // Tight bays may need the planner to keep less room round the car than it does by default.
    if (const json* room = has_route(d) ? f.optional("plan_room") : nullptr) {
        d.plan_room = r.number(*room, f.at("plan_room"));
        if (d.plan_room < 0.15f || d.plan_room > 1.0f)
            r.fail(f.at("plan_room"),
                   "metres of room from 0.15 to 1, found " + number_text(d.plan_room));
    }
    // The street lamps of a night level shine unless its dressing says otherwise.
    d.dressing.lit = is_night(d);
    // A snow level's dressing is snow-capped unless it says otherwise.
    d.dressing.snow = is_snow(d);
    // The defaults for lit and snow are set before this call because read_dressing takes the
    // dressing by value and changes only what the JSON names. Set afterwards, they would overwrite
    // the file's choice.
    if (const json* dj = f.optional("dressing"))
        d.dressing = reading::read_dressing(r, *dj, f.at("dressing"), d.dressing);
    d.time = r.whole(f.required("time"), f.at("time"), 1, 3600);
    d.reward = r.whole(f.required("reward"), f.at("reward"), 0, 100000);
    f.finish();

    // What the level must be to be playable.
    const LotCheck lot{r, d.lot / 2.0f};
    // These checks use the lot's half size and look at centres only, so a long parked car near the
    // edge may reach past it.
    lot.inside(d.start.at, f.at("start") + "/at", "a start");
    for (const Placed& p : d.parked_cars) lot.inside(p.at, p.pointer, "a parked car");
    for (const Placed& p : d.cones) lot.inside(p.at, p.pointer, "a cone");
    for (const Prop& p : d.props) lot.inside(p.at, p.pointer + "/at", "a prop");
    for (const Area& a : d.bays) lot.inside(a.at, a.pointer + "/at", "a bay");
    for (const Area& a : d.end_zones) lot.inside(a.at, a.pointer + "/at", "an end zone");
    for (const Area& a : d.extra_time) lot.inside(a.at, a.pointer + "/at", "an extra-time stop");
    for (const Placed& p : d.arrows) lot.inside(p.at, p.pointer, "an arrow");
    for (const Area& a : d.crossings) lot.inside(a.at, a.pointer + "/at", "a crossing");
    for (const Traffic& t : d.traffic)
        for (std::size_t i = 0; i < t.points.size(); ++i)
            lot.inside(t.points[i], t.pointer + "/points/" + std::to_string(i), "a route point");
    for (const Leg& leg : d.autoplay)
        for (std::size_t i = 0; i < leg.points.size(); ++i)
            lot.inside(leg.points[i], leg.pointer + "/points/" + std::to_string(i),
                       "a route point");
    // Dressing the car can reach is solid, so it must stay off the computer driver's way.
    for (DressingItem& item : d.dressing.items) {
        // A round footprint is tested as the square around it: a radius of 0.5 m becomes a 1 by 1
        // m box. Its corners lie about 0.71 m from the centre, so a leg passing on the diagonal is
        // refused a little earlier than the circle alone would require.
        const DressingFootprint solid = solid_footprint(item);
        const glm::vec2 box = solid.round ? glm::vec2(2 * solid.radius) : solid.size;
        // Scenery that stays outside the lot skips both clearance tests and is not marked solid
        // here. For the rest, item is a reference, so the mark stays in the returned description.
        if (!reaches_lot(item.at, box, item.heading, d.lot)) continue;
        item.solid = true;
        const std::string what = dressing_kind(item.kind).what;
        const std::string clear = what + " inside the lot kept " + number_text(kLegClearance) +
                                  " m clear of the start and the computer driver's legs; ";
        if (distance_to_line(item.at, box, item.heading, {d.start.at}) < kLegClearance)
            r.fail(item.pointer, clear + "it is at the start");
        // When the legs are left to the planner this loop has nothing to test, and only the
        // distance to the start is checked.
        for (const Leg& leg : d.autoplay) {
            // The comparison uses the exact gap and only the message is rounded to centimetres, so
            // 0.847 is shown as 0.85.
            const float gap = distance_to_line(item.at, box, item.heading, leg.points);
            if (gap < kLegClearance)
                r.fail(item.pointer, clear + leg.pointer + " passes " +
                                         number_text(std::round(gap * 100.0f) / 100.0f) +
                                         " m from it");
        }
    }
    for (const SurfacePatch& a : d.surfaces) lot.inside(a.at, a.pointer + "/at", "a patch");
    // A night level has its bay by now, so in practice this stops a parking level whose bays list
    // is missing or empty.
    if (d.bays.empty() && !is_snow(d))
        r.fail(f.at("bays"), "at least one bay: a parking level is won in a bay");
    if (has_route(d)) check_route(r, lot, d);
    // check_route has already compared a night level's bay with the end zones, so this pass
    // matters for the bays of a parking level.
    for (const Area& bay : d.bays)
        for (const Area& zone : d.end_zones)
            if (overlap(bay, zone))
                r.fail(bay.pointer, "a bay clear of every end zone; it overlaps " + zone.pointer);
    return d;
}

// path is what gets opened, while file is the name that goes into messages and into the
// description's file field.
LevelDescription read_level(const std::filesystem::path& path, const std::string& file) {
    return parse_level(reading::read_json_file(path, file), file);
}

}  // namespace author
