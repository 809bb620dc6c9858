#include "app/quarry-author/level_template.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/model-kit/car_model.h"
#include "app/quarry-author/dressing.h"
#include "app/quarry-author/level_paint.h"
#include "engine/content_error.h"

namespace author {

namespace {

constexpr float kWallHeight = 1.0f;
constexpr float kParkedCarHeight = 1.5f;
constexpr float kConeHeight = 0.8f;
constexpr float kCelebrationSeconds = 5.0f;
// The bay's flash lies over its paint and lines.
constexpr float kFlashLift = 0.04f;
// The marker floating over each bay, high above any car's roof so a car parking under it never
// passes through it; drawn only, so it changes nothing in play.
constexpr float kMarkerTipHeight = 3.6f;
constexpr float kMarkerTipSize = 1.3f;
constexpr float kMarkerPostHeight = 2.6f;
constexpr float kMarkerBeaconSize = 1.3f;

std::string material(const std::string& name) {
    return "materials/" + name + ".json";
}

Json renderer(const char* shape, glm::vec3 size, const std::string& mat) {
    return component("Renderer",
                     {{"material", material(mat)}, {"shape", shape}, {"size", vec3(size)}});
}

// A generated car model standing on the middle of its collider (app/model-kit/car_model.h).
Json car_renderer(const std::string& model) {
    return component("Renderer", {{"material", material("standing_car")},
                                  {"shape", "Model"},
                                  {"model", "models/" + model + ".json"}});
}

Json box_collider(glm::vec3 size, bool trigger = false) {
    Json fields = Json::object();
    // Written for triggers only; a solid collider carries no is_trigger field and leaves it to the
    // loader's default.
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
    // The arguments are x, then z, because heading 0 faces +z and 90 faces +x. From (0, 0) to (3,
    // 4) the wall is 5 long, centred on (1.5, 2), with a heading of about 36.9. The length is the
    // box's z size, so this turn lines it up with both ends.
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

// A bright post with a diamond pointing down at the place, seen from across the lot: the
// post and beacon in `body`, the diamond in `tip`.
Json marker_parts(const char* tip_material, const char* body) {
    const float post_y = kMarkerTipHeight + kMarkerTipSize * 0.5f + kMarkerPostHeight / 2;
    Json tip = drawn("Tip", "RoundedBox", {kMarkerTipSize, kMarkerTipSize, 0.4f}, tip_material,
                     kMarkerTipHeight);
    tip["transform"]["rotation"] = Json::array({0, 0, 45});
    return Json::array({
        tip,
        drawn("Post", "Cylinder", {0.4f, kMarkerPostHeight, 0.4f}, body, post_y),
        drawn("Beacon", "Sphere", glm::vec3(kMarkerBeaconSize), body,
              post_y + kMarkerPostHeight / 2 + kMarkerBeaconSize * 0.4f),
    });
}

Json bay_marker(const std::string& name, const Area& bay) {
    Json marker = placed(name, bay.at, bay.heading);
    marker["children"] = marker_parts("marker_tip", "marker");
    return marker;
}

// A generated model at its own size: the ground, the paint.
Json model_renderer(const std::string& model, const std::string& mat) {
    return component("Renderer",
                     {{"material", material(mat)}, {"shape", "Model"}, {"model", model}});
}

// Confetti thrown up from a bay, on real time like the wait it fills.
Json confetti(const std::string& mat, int count, float radius) {
    return component("ParticleSystem", {{"play_on_awake", true},
                                        {"duration", kCelebrationSeconds},
                                        {"looping", false},
                                        {"real_time", true},
                                        {"max_particles", count},
                                        {"material", material(mat)},
                                        {"shape_size", vec3({1, 0.15f, 0.6f})},
                                        {"burst", count},
                                        {"velocity", vec3({0, 6.5f, 0})},
                                        {"spread", 3.0f},
                                        {"radius", rounded(radius)},
                                        {"lifetime", 2.6f},
                                        {"gravity", 5.5f},
                                        {"start_size", 0.22f},
                                        {"end_size", 0.12f},
                                        {"spin", 9}});
}

// What a reached bay shows (hidden until then): confetti in two colours, the bay flashing and
// the win sound.
Json celebration(const Area& bay) {
    Json cutscene = object("Cutscene");
    cutscene["active"] = false;
    const float radius = std::min(bay.size.x, bay.size.y) / 2;
    cutscene["components"] = Json::array({
        confetti("confetti_gold", 36, radius),
        component("AudioSource", {{"clip", "sounds/win.wav"}, {"play_on_awake", true}}),
        component("AudioPause", {{"is_sound", true}}),
    });
    Json flash = drawn("Flash", "Plane", {bay.size.x, 0, bay.size.y}, "bay_flash", kFlashLift);
    flash["components"].push_back(component("Flash", {{"count", 3}, {"seconds", 1.2f}}));
    Json white = object("Confetti");
    white["components"] = Json::array({confetti("confetti_white", 28, radius)});
    cutscene["children"] = Json::array({flash, white});
    return cutscene;
}

// A named place in a bay's frame with nothing on it: where the paint shows the win line and the
// arrow, for whoever needs to find them.
Json mark(const std::string& name, float z) {
    Json o = object(name);
    o["transform"] = {{"position", vec3({0, 0, z})}};
    return o;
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

// ---- A night level's route ----------------------------------------------------------------

constexpr float kPassengerRadius = 0.3f;
// Small, so the chosen passenger, who walks fastest and is only marked a second into the walk,
// comes into it after being marked (a spot at least kDropWalk from the drop point).
constexpr float kStopVolume = 0.6f;
// Side by side, a little apart, where passengers wait.
constexpr float kPassengerGap = 0.7f;
// How far left of the car's middle its door is (the boarding spots' side), for a car of middling
// width; well inside the car's 3 m boarding volume for every vehicle.
constexpr float kDoorSide = 1.5f;
// A snow level's patches lie just over the ground, under the paint.
constexpr float kSurfaceLift = 0.008f;
constexpr float kSlushEdge = 0.35f;

// `world` in the frame of a place at `at` turned by `heading` (the frame `placed` gives).
glm::vec2 local_of(glm::vec2 world, glm::vec2 at, float heading) {
    const float r = heading * 3.14159265358979f / 180.0f;
    const glm::vec2 along(std::sin(r), std::cos(r));
    const glm::vec2 across(along.y, -along.x);
    const glm::vec2 d = world - at;
    return {d.x * across.x + d.y * across.y, d.x * along.x + d.y * along.y};
}

// A person as drawn: a coat and a head, standing on the object's origin.
Json figure_parts() {
    return Json::array({
        drawn("Coat", "Cylinder", {0.55f, 1.2f, 0.55f}, "passenger_coat", 0.6f),
        drawn("Head", "Sphere", glm::vec3(0.34f), "passenger", 1.42f),
    });
}

// A bag a passenger carries at a bag level: two looks, one chosen per level, held at the side.
Json carried_bag(int n) {
    Json bag = object("Bag" + std::to_string(n));
    bag["active"] = false;
    bag["transform"] = {{"position", vec3({0.4f, 0.45f, 0})}};
    bag["components"] =
        Json::array({renderer("RoundedBox", {0.3f, 0.4f, 0.5f}, n == 0 ? "bag_brown" : "bag_red")});
    return bag;
}

// A passenger character: walks to the car and into it (the boarding volume on the car), and
// to its spot at a drop (the stop volume there). Passenger 0 is the first to board. At a bag
// level it carries its bags (`path` is its own object path).
Json passenger(int i, glm::vec2 at, bool bags = false, const std::string& path = "") {
    Json o = placed("P" + std::to_string(i), at, 0);
    o["tag"] = i == 0 ? "Passenger" : "Untagged";
    o["components"] = Json::array({
        component("Animator",
                  {{"parameters",
                    Json::array({{{"name", "idle"}, {"kind", "bool"}, {"value", false}},
                                 {{"name", "walking"}, {"kind", "bool"}, {"value", false}}})}}),
        component("passangerMovement",
                  {{"bag", bags ? Json::array({path + "/Bag0", path + "/Bag1"}) : Json::array()}}),
        component("RigidBody", {{"is_kinematic", true}}),
        component("CircleCollider", {{"is_trigger", true}, {"radius", kPassengerRadius}}),
    });
    o["children"] = figure_parts();
    if (bags) {
        o["children"].push_back(carried_bag(0));
        o["children"].push_back(carried_bag(1));
    }
    return o;
}

glm::vec2 waiting_spot(glm::vec2 wait, int i, int count) {
    return wait +
           glm::vec2((static_cast<float>(i) - static_cast<float>(count - 1) / 2) * kPassengerGap,
                     0);
}

// What shows the current point: a marker over it and a glow on the ground under it, both
// children of the point, so they show exactly while it does.
void add_point_look(Json& point, glm::vec2 size, const char* tip_material) {
    Json marker = object("Marker");
    marker["children"] = marker_parts(tip_material, "marker");
    point["children"].push_back(marker);
    point["children"].push_back(
        drawn("Glow", "Plane", {size.x, 0, size.y}, "point_glow", kFlashLift));
}

// Where a bag level's passengers come to a drop: beside the held car's door (on its left, as the
// car's boarding spots are), inside the car's boarding volume, so the bag is fetched the moment
// they appear there; the others step a little further out.
std::vector<glm::vec2> bag_drop_spots(const CarPose& held) {
    const float r = held.heading * 3.14159265358979f / 180.0f;
    const glm::vec2 along(std::sin(r), std::cos(r));
    const glm::vec2 across(along.y, -along.x);
    const glm::vec2 door = held.at - across * kDoorSide;
    return {door, door - across * 1.2f + along * 0.8f, door - across * 1.2f - along * 0.8f};
}

Json route_point(const std::string& name, const RouteStop& stop, const std::string& path,
                 int passengers, const std::vector<glm::vec2>& spots) {
    Json point = placed(name, stop.at, stop.heading);
    point["children"] = Json::array();
    Json controller = Json::object();
    if (stop.pickup) {
        controller = {{"pickup", true}, {"dropposition", path + "/Wait"}};
        Json wait = object("Wait");
        wait["transform"] = {{"position", ground(local_of(stop.wait, stop.at, stop.heading))},
                             {"rotation", yaw(-stop.heading)}};
        // Drawn only: the people waiting, until the car comes and the passengers walk to it.
        wait["children"] = Json::array();
        for (int i = 0; i < passengers; ++i) {
            Json f = placed("Waiting" + std::to_string(i), waiting_spot({0, 0}, i, passengers), 0);
            f["children"] = figure_parts();
            wait["children"].push_back(f);
        }
        point["children"].push_back(wait);
    } else {
        controller = {{"dropup", true},
                      {"dropposition", path + "/Spot0"},
                      {"dropposition1", path + "/Spot1"},
                      {"dropposition2", path + "/Spot2"}};
        for (int i = 0; i < kMaxPassengers; ++i) {
            const glm::vec2 spot = spots[static_cast<std::size_t>(
                std::min<int>(i, static_cast<int>(spots.size()) - 1))];
            Json o = object("Spot" + std::to_string(i));
            o["transform"] = {{"position", ground(local_of(spot, stop.at, stop.heading))}};
            // Where the passenger's walk ends the drop: the chosen passenger reaching it frees
            // the car.
            if (i < passengers)
                o["components"] = Json::array({component("PassengerStop"),
                                               box_collider({kStopVolume, 2, kStopVolume}, true)});
            point["children"].push_back(o);
        }
    }
    point["components"] = Json::array({component("passangercontroller", controller),
                                       box_collider({stop.size.x, 2, stop.size.y}, true)});
    add_point_look(point, stop.size, stop.pickup ? "marker_pickup" : "marker_drop");
    return point;
}

// The bay that ends the route, shown once the last passenger is dropped: reaching its far
// strip celebrates and wins the level.
Json night_bay(const Area& a, const std::string& path) {
    Json bay = placed("NightBay", a.at, a.heading);
    bay["components"] =
        Json::array({component("ParkingNightLevel", {{"cam", path + "/Cutscene"},
                                                     {"particles", path + "/Cutscene/Confetti"},
                                                     {"arrow", path + "/Marker"}})});
    const BayStrip win = bay_strip(a);
    Json strip = box_collider({win.size.x, 1, win.size.y}, true);
    strip["fields"]["center"] = vec3({0, 0, win.z});
    bay["components"].push_back(strip);
    bay["children"] =
        Json::array({celebration(a), mark("WinLine", win.z), mark("Arrow", bay_arrow_z(a))});
    add_point_look(bay, a.size, "marker_tip");
    return bay;
}

// The passengers, the first pickup (outside the route list: its pickup step shows the route's
// point 1; the route's point 0 is a stand-in nobody sees), the route and a night level's night
// bay, and the layout that runs them. A snow level's route ends with its last drop.
void add_route(Json& children, const LevelDescription& d, const std::string& at) {
    const RouteStop& first = d.route.front();
    Json passengers = Json::array(), passenger_paths = Json::array();
    for (int i = 0; i < d.passengers; ++i) {
        const std::string path = at + "Passengers/P" + std::to_string(i);
        passengers.push_back(passenger(i, waiting_spot(first.wait, i, d.passengers), d.bags, path));
        passenger_paths.push_back(path);
    }
    if (d.bags) {
        // Before the layout: when it starts it shows the bag of the passenger who came last.
        children.insert(children.begin(), group("Passengers", std::move(passengers)));
    } else {
        children.push_back(group("Passengers", std::move(passengers)));
    }
    children.push_back(route_point("Pickup", first, at + "Pickup", d.passengers, {}));

    Json points = Json::array(), paths = Json::array();
    Json stand_in = object("Point0");
    stand_in["active"] = false;
    if (d.bags) {
        // The bag is handed in at the first pickup while the route already stands on point 1:
        // the boarding volume asks the point before it whether it was a pickup, and sends the
        // carrier back to its waiting spot.
        stand_in = placed("Point0", first.at, first.heading);
        stand_in["active"] = false;
        Json wait = object("Wait");
        wait["transform"] = {{"position", ground(local_of(first.wait, first.at, first.heading))}};
        stand_in["children"] = Json::array({wait});
        stand_in["components"] = Json::array(
            {component("passangercontroller",
                       {{"pickup", true}, {"dropposition", at + "Route/Point0/Wait"}})});
    }
    points.push_back(stand_in);
    paths.push_back(at + "Route/Point0");
    const std::vector<CarPose> held = d.bags ? held_at_drops(d) : std::vector<CarPose>{};
    std::size_t drops = 0;
    for (std::size_t i = 1; i < d.route.size(); ++i) {
        const std::string name = "Point" + std::to_string(i);
        const RouteStop& stop = d.route[i];
        const std::vector<glm::vec2> spots = stop.pickup ? std::vector<glm::vec2>{}
                                             : d.bags    ? bag_drop_spots(held[drops++])
                                                         : stop.spots;
        points.push_back(route_point(name, stop, at + "Route/" + name, d.passengers, spots));
        paths.push_back(at + "Route/" + name);
    }
    children.push_back(group("Route", std::move(points)));
    if (is_night(d)) {
        children.push_back(night_bay(d.bays.front(), at + "NightBay"));
        paths.push_back(at + "NightBay");
    }

    int pickups = 0;
    for (const RouteStop& stop : d.route) pickups += stop.pickup ? 1 : 0;
    for (auto& c : children)
        if (c["name"] == "Layout")
            c["components"][0]["fields"].update({{"passangers", std::move(passenger_paths)},
                                                 {"no_of_Bags", d.bags ? pickups : 0},
                                                 {"is_packages", d.bags},
                                                 {"picksanddroppoints", std::move(paths)}});
}

// A snow level's ice patches and cleared roads: the trigger volume the car drives on, drawn as
// glossy blue-white ice, or dark wet asphalt edged with grey slush.
Json surfaces(const LevelDescription& d) {
    Json out = Json::array();
    int ice = 0, cleared = 0;
    for (const SurfacePatch& a : d.surfaces) {
        const bool is_ice = a.kind == SurfaceKind::Ice;
        Json o =
            placed(is_ice ? "Ice" + std::to_string(ice++) : "Cleared" + std::to_string(cleared++),
                   a.at, a.heading);
        o["components"] =
            Json::array({component("SurfaceArea", {{"grip", rounded(a.grip)}, {"snow", false}}),
                         box_collider({a.size.x, 1, a.size.y}, true)});
        if (is_ice) {
            o["children"] = Json::array(
                {drawn("Sheet", "Plane", {a.size.x, 0, a.size.y}, "ice", kSurfaceLift)});
        } else {
            o["children"] = Json::array({
                drawn("Slush", "Plane", {a.size.x + 2 * kSlushEdge, 0, a.size.y + 2 * kSlushEdge},
                      "slush", kSurfaceLift),
                drawn("Road", "Plane", {a.size.x, 0, a.size.y}, "cleared_road",
                      kSurfaceLift + 0.004f),
            });
        }
        out.push_back(o);
    }
    return group("Surfaces", std::move(out));
}

}  // namespace

std::string level_root_name(int level) {
    char name[16];
    // Pads to two digits, so 7 gives "Level07" and 12 gives "Level12". The absolute paths inside
    // the template start with this name, which is why they are built from this function and not
    // spelled out again.
    std::snprintf(name, sizeof name, "Level%02d", level);
    return name;
}

std::string level_template_name(int level) {
    char name[48];
    std::snprintf(name, sizeof name, "templates/parking_level_%02d.json", level);
    return name;
}

std::string level_root_name(const LevelDescription& d) {
    if (!has_route(d)) return level_root_name(d.level);
    char name[16];
    std::snprintf(name, sizeof name, is_night(d) ? "Night%02d" : "Snow%02d", d.level);
    return name;
}

std::string level_template_name(const LevelDescription& d) {
    if (!has_route(d)) return level_template_name(d.level);
    char name[48];
    std::snprintf(
        name, sizeof name,
        is_night(d) ? "templates/night_level_%02d.json" : "templates/snow_level_%02d.json",
        d.level);
    return name;
}

std::vector<CarPose> held_at_drops(const LevelDescription& d) {
    // The planned path, point by point, each with the way the car faces along it.
    std::vector<CarPose> path;
    for (const Leg& leg : d.autoplay)
        for (std::size_t i = 1; i < leg.points.size(); ++i) {
            const glm::vec2 a = leg.points[i - 1], b = leg.points[i], step = b - a;
            const float length = std::hypot(step.x, step.y);
            if (length <= 0.0f) continue;
            float heading = std::atan2(step.x, step.y) * 180.0f / 3.14159265358979f;
            if (leg.reverse) heading += 180.0f;
            const int n = std::max(1, static_cast<int>(std::ceil(length / 0.05f)));
            for (int k = 1; k <= n; ++k)
                path.push_back(
                    {a + step * (static_cast<float>(k) / static_cast<float>(n)), heading});
        }
    std::vector<CarPose> held;
    std::size_t from = 0;
    for (const RouteStop& stop : d.route) {
        // The car is held the moment its body touches the point's area; a pickup only moves the
        // search on, as the car drives on from it.
        Area car;
        car.size = kHeldCarSize;
        std::size_t k = from;
        for (; k < path.size(); ++k) {
            car.at = path[k].at;
            car.heading = path[k].heading;
            if (areas_overlap(car, stop)) break;
        }
        if (k == path.size())
            throw engine::ContentError(d.file, stop.pointer,
                                       "expected the computer driver's legs to reach this point");
        if (!stop.pickup) held.push_back(path[k]);
        // On past the point: the next one is met after the car has left this one's middle.
        float best = 1e30f;
        std::size_t nearest = k;
        for (std::size_t j = k; j < path.size() && j < k + 400; ++j) {
            const glm::vec2 gap = path[j].at - stop.at;
            if (const float g = gap.x * gap.x + gap.y * gap.y; g < best) {
                best = g;
                nearest = j;
            }
        }
        from = nearest;
    }
    return held;
}

Json traffic_group(const std::vector<Traffic>& traffic, const std::string& at) {
    Json cars = Json::array();
    for (std::size_t i = 0; i < traffic.size(); ++i) {
        const Traffic& t = traffic[i];
        Json car = placed("Car" + std::to_string(i), t.points.front(), 0, kParkedCarHeight / 2);
        const glm::vec3 size{kParkedCarSize.x, kParkedCarHeight, kParkedCarSize.y};
        car["components"] = Json::array({
            component("RigidBody", {{"is_kinematic", true}, {"mass", 1200}}),
            box_collider(size),
            car_renderer(model_kit::traffic_car().name),
            component("PathMover", {{"points", points_json(t.points, kParkedCarHeight / 2)},
                                    {"speed", rounded(t.speed)},
                                    {"loop", t.loop}}),
        });
        if (t.police) add_police_lights(car, at + "Traffic/Car" + std::to_string(i) + "/");
        cars.push_back(car);
    }
    return group("Traffic", std::move(cars));
}

Json build_level_template(const LevelDescription& d) {
    const std::string root = level_root_name(d);
    const std::string at = "/" + root + "/";
    Json children = Json::array();

    Json layout = object("Layout");
    layout["components"] =
        Json::array({component("LevelHandle", {{"start_position", at + "Start"}})});
    children.push_back(layout);
    children.push_back(placed("Start", d.start.at, d.start.heading));

    Json ground_object = object("Ground");
    ground_object["components"] = Json::array({model_renderer(ground_model_name(d), d.ground)});
    children.push_back(ground_object);
    // Every mark on the ground, the bays', end zones' and stops' included, as one mesh.
    if (has_paint(d)) {
        Json paint = object("Paint");
        paint["components"] = Json::array({model_renderer(
            paint_model_name(d), is_night(d) ? kNightPaintMaterial : kPaintMaterial)});
        children.push_back(paint);
    }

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
        // Neighbours differ in body and colour; each look is drawn as one batch.
        const auto& parked = model_kit::parked_cars();
        for (std::size_t i = 0; i < d.parked_cars.size(); ++i) {
            const Placed& p = d.parked_cars[i];
            Json car = placed("Car" + std::to_string(i), p.at, p.heading, kParkedCarHeight / 2);
            const glm::vec3 size{kParkedCarSize.x, kParkedCarHeight, kParkedCarSize.y};
            car["components"] =
                Json::array({box_collider(size), car_renderer(parked[i % parked.size()].name)});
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
    if (has_route(d)) {
        add_route(children, d, at);
    } else {
        Json bays = Json::array();
        for (std::size_t i = 0; i < d.bays.size(); ++i) {
            const std::string name = "Bay" + std::to_string(i);
            const Area& a = d.bays[i];
            Json bay = placed(name, a.at, a.heading);
            bay["components"] = Json::array(
                {component("Parklevels", {{"cutscence", at + "Bays/" + name + "/Cutscene"}})});
            const BayStrip win = bay_strip(a);
            Json strip = box_collider({win.size.x, 1, win.size.y}, true);
            strip["fields"]["center"] = vec3({0, 0, win.z});
            bay["components"].push_back(strip);
            bay["children"] = Json::array(
                {celebration(a), mark("WinLine", win.z), mark("Arrow", bay_arrow_z(a))});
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
            Json zone = placed("Zone" + std::to_string(i), a.at, a.heading);
            zone["components"] = Json::array({component("ParkingLevelEnd")});
            zone["components"].push_back(box_collider({a.size.x, 1, a.size.y}, true));
            zones.push_back(zone);
        }
        children.push_back(group("EndZones", std::move(zones)));
    }
    if (!d.extra_time.empty()) {
        Json stops = Json::array();
        for (std::size_t i = 0; i < d.extra_time.size(); ++i) {
            const Area& a = d.extra_time[i];
            Json stop = placed("Stop" + std::to_string(i), a.at, a.heading);
            stop["components"] = Json::array({component("Parking")});
            stop["components"].push_back(box_collider({a.size.x, 1, a.size.y}, true));
            stops.push_back(stop);
        }
        children.push_back(group("ExtraTime", std::move(stops)));
    }
    if (!d.traffic.empty()) children.push_back(traffic_group(d.traffic, at));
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
    if (!d.surfaces.empty()) children.push_back(surfaces(d));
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
