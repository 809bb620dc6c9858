#include "app/quarry-author/level_template.h"

#include <cmath>
#include <cstdio>

#include "app/quarry-author/dressing.h"

namespace author {

namespace {

constexpr float kWallHeight = 1.0f;
constexpr float kParkedCarHeight = 1.5f;
constexpr float kConeHeight = 0.8f;
constexpr float kPaintHeight = 0.02f;
// The bay is won by contact; its volume is a strip just inside the far end (the bay's heading
// points from the open end to the far one), so the car touches it only once it is in the bay
// from end to end, not when it merely brushes the lines.
constexpr float kBayStripDepth = 0.4f;
constexpr float kBayStripInset = 0.3f;
// The white paint on the bay that shows the rule: the win line over the strip, a little above
// the bay's yellow so the two never fight, and the arrow in the bay's open half pointing at it.
constexpr float kBayLineLift = 0.012f;
constexpr float kArrowLength = 2.0f;
constexpr float kArrowWidth = 0.25f;
constexpr float kArrowHeadLength = 0.9f;
constexpr float kCelebrationSeconds = 5.0f;
// The marker floating over each bay, high above any car's roof so a car parking under it never
// passes through it; drawn only, so it changes nothing in play.
constexpr float kMarkerTipHeight = 3.6f;
constexpr float kMarkerTipSize = 1.3f;
constexpr float kMarkerPostHeight = 2.6f;
constexpr float kMarkerBeaconSize = 1.3f;

const char* const kParkedColours[] = {"parked_red", "parked_blue", "parked_white", "parked_black"};

std::string material(const std::string& name) {
    return "materials/" + name + ".json";
}

Json renderer(const char* shape, glm::vec3 size, const std::string& mat) {
    return component("Renderer",
                     {{"material", material(mat)}, {"shape", shape}, {"size", vec3(size)}});
}

Json box_collider(glm::vec3 size, bool trigger = false) {
    Json fields = Json::object();
    if (trigger) fields["is_trigger"] = true;
    fields["size"] = vec3(size);
    return component("BoxCollider", std::move(fields));
}

Json placed(const std::string& name, glm::vec2 at, float heading, float y = 0.0f) {
    Json o = object(name);
    o["transform"] = {{"position", ground(at, y)}, {"rotation", yaw(heading)}};
    return o;
}

Json group(const std::string& name, Json children) {
    Json o = object(name);
    o["children"] = std::move(children);
    return o;
}

Json wall(const std::string& name, glm::vec2 from, glm::vec2 to, float thickness) {
    const glm::vec2 d = to - from;
    const float length = std::hypot(d.x, d.y);
    const float heading = std::atan2(d.x, d.y) * 180.0f / 3.14159265358979f;
    Json o = placed(name, (from + to) / 2.0f, heading, kWallHeight / 2);
    const glm::vec3 size{thickness, kWallHeight, length};
    o["components"] = Json::array({box_collider(size), renderer("Box", size, "kerb")});
    return o;
}

Json drawn(const std::string& name, const char* shape, glm::vec3 size, const std::string& mat,
           float y) {
    Json o = object(name);
    o["transform"] = {{"position", vec3({0, y, 0})}};
    o["components"] = Json::array({renderer(shape, size, mat)});
    return o;
}

// A bright post with a diamond pointing down at the bay, seen from across the lot.
Json bay_marker(const std::string& name, const Area& bay) {
    Json marker = placed(name, bay.at, bay.heading);
    const float post_y = kMarkerTipHeight + kMarkerTipSize * 0.5f + kMarkerPostHeight / 2;
    Json tip = drawn("Tip", "RoundedBox", {kMarkerTipSize, kMarkerTipSize, 0.4f}, "marker_tip",
                     kMarkerTipHeight);
    tip["transform"]["rotation"] = Json::array({0, 0, 45});
    marker["children"] = Json::array({
        tip,
        drawn("Post", "Cylinder", {0.4f, kMarkerPostHeight, 0.4f}, "marker", post_y),
        drawn("Beacon", "Sphere", glm::vec3(kMarkerBeaconSize), "marker",
              post_y + kMarkerPostHeight / 2 + kMarkerBeaconSize * 0.4f),
    });
    return marker;
}

Json ground_paint(const std::string& name, const Area& a, const std::string& mat) {
    Json o = placed(name, a.at, a.heading);
    o["components"] = Json::array({renderer("Box", {a.size.x, kPaintHeight, a.size.y}, mat)});
    return o;
}

// A flat white mark on a bay, in the bay's own frame.
Json bay_line(const std::string& name, glm::vec2 at, glm::vec2 size, float heading = 0) {
    Json o = object(name);
    o["transform"] = {{"position", vec3({at.x, kBayLineLift, at.y})}, {"rotation", yaw(heading)}};
    o["components"] = Json::array({renderer("Box", {size.x, kPaintHeight, size.y}, "bay_line")});
    return o;
}

// The arrow painted in a bay's open half, from the way in towards the win line: a shaft and a
// chevron head of two bars slanting back from the tip at 45 degrees.
Json bay_arrow(float bay_depth) {
    const float tail = -bay_depth / 2 + 0.8f;
    const float tip = tail + kArrowLength;
    const float shaft = kArrowLength - kArrowWidth / 2;
    const float back = kArrowHeadLength / 2 * 0.7071f;
    Json arrow = object("Arrow");
    arrow["children"] = Json::array({
        bay_line("Shaft", {0, tail + shaft / 2}, {kArrowWidth, shaft}),
        bay_line("HeadLeft", {-back, tip - back}, {kArrowWidth, kArrowHeadLength}, 45),
        bay_line("HeadRight", {back, tip - back}, {kArrowWidth, kArrowHeadLength}, -45),
    });
    return arrow;
}

// Objects stand on the ground: their centre is half their height up. Physics reads x and z only.
Json points_json(const std::vector<glm::vec2>& points, float y = 0.0f) {
    Json list = Json::array();
    for (glm::vec2 p : points) list.push_back(ground(p, y));
    return list;
}

// Two lamps on the roof that take turns, and the siren, on a traffic car at `path`.
void add_police_lights(Json& car, const std::string& path) {
    const glm::vec3 lamp{0.5f, 0.25f, 0.5f};
    const float roof = kParkedCarHeight / 2 + lamp.y / 2;
    Json lamps = Json::array();
    for (const auto& [name, x] : {std::pair{"Red", -0.45f}, std::pair{"Blue", 0.45f}}) {
        Json o = object(name);
        o["transform"] = {{"position", vec3({x, roof, 0})}};
        o["components"] =
            Json::array({renderer("Box", lamp, name[0] == 'R' ? "police_red" : "police_blue")});
        lamps.push_back(o);
    }
    car["children"] = std::move(lamps);
    car["components"].push_back(
        component("AudioSource", {{"clip", "sounds/siren.wav"}, {"loop", true}, {"volume", 0.7}}));
    car["components"].push_back(
        component("police_siran", {{"red", path + "Red"}, {"blue", path + "Blue"}}));
}

}  // namespace

std::string level_root_name(int level) {
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", level);
    return name;
}

std::string level_template_name(int level) {
    char name[48];
    std::snprintf(name, sizeof name, "templates/parking_level_%02d.json", level);
    return name;
}

Json build_level_template(const LevelDescription& d) {
    const std::string root = level_root_name(d.level);
    const std::string at = "/" + root + "/";
    Json children = Json::array();

    Json layout = object("Layout");
    layout["components"] =
        Json::array({component("LevelHandle", {{"start_position", at + "Start"}})});
    children.push_back(layout);
    children.push_back(placed("Start", d.start.at, d.start.heading));

    Json ground_object = object("Ground");
    ground_object["transform"] = {{"position", vec3({0, -0.05f, 0})}};
    ground_object["components"] =
        Json::array({renderer("Box", {d.lot.x, 0.1f, d.lot.y}, d.ground)});
    children.push_back(ground_object);

    {
        const glm::vec2 h = d.lot / 2.0f + kLotWall / 2.0f;
        Json walls = Json::array({
            wall("LotNorth", {-h.x - kLotWall / 2, h.y}, {h.x + kLotWall / 2, h.y}, kLotWall),
            wall("LotSouth", {-h.x - kLotWall / 2, -h.y}, {h.x + kLotWall / 2, -h.y}, kLotWall),
            wall("LotEast", {h.x, -h.y}, {h.x, h.y}, kLotWall),
            wall("LotWest", {-h.x, -h.y}, {-h.x, h.y}, kLotWall),
        });
        for (std::size_t i = 0; i < d.walls.size(); ++i)
            walls.push_back(wall("Wall" + std::to_string(i), d.walls[i].from, d.walls[i].to,
                                 d.walls[i].thickness));
        children.push_back(group("Walls", std::move(walls)));
    }
    if (!d.parked_cars.empty()) {
        Json cars = Json::array();
        for (std::size_t i = 0; i < d.parked_cars.size(); ++i) {
            const Placed& p = d.parked_cars[i];
            Json car = placed("Car" + std::to_string(i), p.at, p.heading, kParkedCarHeight / 2);
            const glm::vec3 size{kParkedCarSize.x, kParkedCarHeight, kParkedCarSize.y};
            car["components"] =
                Json::array({box_collider(size), renderer("Box", size, kParkedColours[i % 4])});
            cars.push_back(car);
        }
        children.push_back(group("ParkedCars", std::move(cars)));
    }
    if (!d.cones.empty()) {
        Json cones = Json::array();
        for (std::size_t i = 0; i < d.cones.size(); ++i) {
            Json cone = placed("Cone" + std::to_string(i), d.cones[i].at, 0, kConeHeight / 2);
            cone["components"] = Json::array(
                {component("CircleCollider", {{"radius", rounded(kConeRadius)}}),
                 renderer("Cylinder", {2 * kConeRadius, kConeHeight, 2 * kConeRadius}, "cone")});
            cones.push_back(cone);
        }
        children.push_back(group("Cones", std::move(cones)));
    }
    {
        Json bays = Json::array();
        for (std::size_t i = 0; i < d.bays.size(); ++i) {
            const std::string name = "Bay" + std::to_string(i);
            const Area& a = d.bays[i];
            Json bay = ground_paint(name, a, "bay_paint");
            bay["components"].push_back(
                component("Parklevels", {{"cutscence", at + "Bays/" + name + "/Cutscene"}}));
            const glm::vec2 strip_size{a.size.x - 2 * kBayStripInset, kBayStripDepth};
            const float strip_z = a.size.y / 2 - kBayStripInset - kBayStripDepth / 2;
            Json strip = box_collider({strip_size.x, 1, strip_size.y}, true);
            strip["fields"]["center"] = vec3({0, 0, strip_z});
            bay["components"].push_back(strip);
            Json cutscene = object("Cutscene");
            cutscene["active"] = false;
            cutscene["components"] = Json::array({component(
                "ParticleSystem",
                {{"play_on_awake", true}, {"duration", kCelebrationSeconds}, {"looping", false}})});
            bay["children"] = Json::array(
                {cutscene, bay_line("WinLine", {0, strip_z}, strip_size), bay_arrow(a.size.y)});
            bays.push_back(bay);
        }
        children.push_back(group("Bays", std::move(bays)));
        Json markers = Json::array();
        for (std::size_t i = 0; i < d.bays.size(); ++i)
            markers.push_back(bay_marker("Marker" + std::to_string(i), d.bays[i]));
        children.push_back(group("BayMarkers", std::move(markers)));
    }
    if (!d.end_zones.empty()) {
        Json zones = Json::array();
        for (std::size_t i = 0; i < d.end_zones.size(); ++i) {
            const Area& a = d.end_zones[i];
            Json zone = ground_paint("Zone" + std::to_string(i), a, "end_zone");
            zone["components"].push_back(component("ParkingLevelEnd"));
            zone["components"].push_back(box_collider({a.size.x, 1, a.size.y}, true));
            zones.push_back(zone);
        }
        children.push_back(group("EndZones", std::move(zones)));
    }
    if (!d.extra_time.empty()) {
        Json stops = Json::array();
        for (std::size_t i = 0; i < d.extra_time.size(); ++i) {
            const Area& a = d.extra_time[i];
            Json stop = ground_paint("Stop" + std::to_string(i), a, "extra_time");
            stop["components"].push_back(component("Parking"));
            stop["components"].push_back(box_collider({a.size.x, 1, a.size.y}, true));
            stops.push_back(stop);
        }
        children.push_back(group("ExtraTime", std::move(stops)));
    }
    if (!d.traffic.empty()) {
        Json cars = Json::array();
        for (std::size_t i = 0; i < d.traffic.size(); ++i) {
            const Traffic& t = d.traffic[i];
            Json car = placed("Car" + std::to_string(i), t.points.front(), 0, kParkedCarHeight / 2);
            const glm::vec3 size{kParkedCarSize.x, kParkedCarHeight, kParkedCarSize.y};
            car["components"] = Json::array({
                component("RigidBody", {{"is_kinematic", true}, {"mass", 1200}}),
                box_collider(size),
                renderer("Box", size, "traffic"),
                component("PathMover", {{"points", points_json(t.points, kParkedCarHeight / 2)},
                                        {"speed", rounded(t.speed)},
                                        {"loop", t.loop}}),
            });
            if (t.police) add_police_lights(car, at + "Traffic/Car" + std::to_string(i) + "/");
            cars.push_back(car);
        }
        children.push_back(group("Traffic", std::move(cars)));
    }
    if (!d.props.empty()) {
        Json props = Json::array();
        for (std::size_t i = 0; i < d.props.size(); ++i) {
            const Prop& p = d.props[i];
            Json prop = placed("Prop" + std::to_string(i), p.at, p.heading, p.size.y / 2);
            Json components = Json::array();
            const bool box = p.shape == PropShape::Box;
            if (p.solid)
                components.push_back(
                    box ? box_collider(p.size)
                        : component("CircleCollider", {{"radius", rounded(p.size.x / 2)}}));
            // A round prop stands upright (a pillar, a tree); the renderer's Circle is flat.
            components.push_back(renderer(box ? "Box" : "Cylinder", p.size, p.material));
            prop["components"] = std::move(components);
            props.push_back(prop);
        }
        children.push_back(group("Props", std::move(props)));
    }
    if (Json dressing = build_dressing(d); !dressing.is_null()) children.push_back(dressing);
    {
        Json legs = Json::array();
        for (std::size_t i = 0; i < d.autoplay.size(); ++i) {
            const Leg& leg = d.autoplay[i];
            Json o = object("Leg" + std::to_string(i));
            o["components"] =
                Json::array({component("WaypointRoute", {{"points", points_json(leg.points)},
                                                         {"closed", false},
                                                         {"reverse", leg.reverse}})});
            legs.push_back(o);
        }
        children.push_back(group(kAutoplayObject, std::move(legs)));
    }

    Json level = object(root);
    level["children"] = std::move(children);
    return level;
}

}  // namespace author
