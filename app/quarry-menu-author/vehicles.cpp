#include "app/quarry-menu-author/vehicles.h"

#include <algorithm>
#include <cmath>

#include "app/model-kit/vehicle_look.h"

namespace menu_author {

namespace {

const std::string kDustMaterial = "materials/fx_dust.json";
const std::string kSparkMaterial = "materials/fx_spark.json";
const std::vector<std::string> kSkidMaterials = {
    "materials/fx_skid_0.json", "materials/fx_skid_1.json", "materials/fx_skid_2.json"};
const std::string kSnowSprayMaterial = "materials/fx_snow_spray.json";
const std::vector<std::string> kSnowTrackMaterials = {"materials/fx_snow_track_0.json",
                                                      "materials/fx_snow_track_1.json",
                                                      "materials/fx_snow_track_2.json"};
// Not a vehicle's, but the snow scene's falling flakes, kept beside the other effects.
const std::string kSnowflakeMaterial = "materials/fx_snowflake.json";

double round2(double v) {
    return std::round(v * 100) / 100;
}

// The part words used in look() must match the ones write_vehicles() passes here, or a box would
// name a material file that is not written.
std::string material_name(const VehicleSpec& v, const char* part) {
    return "materials/vehicle_" + v.name + "_" + part + ".json";
}

Json model_part(const std::string& name, const std::string& model, const std::string& material,
                bool visible = true) {
    Json fields = {{"material", material}, {"shape", "Model"}, {"model", model}};
    if (!visible) fields["visible"] = false;
    return object(name, {component("Renderer", std::move(fields))});
}

constexpr const char* kWheelNames[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr const char* kLitLamps = "materials/vehicle_lamp_lit.json";
constexpr const char* kWheelMaterial = "materials/vehicle_wheel.json";
constexpr const char* kRivalBody = "materials/vehicle_rival_body.json";

// The visible parts, shared by the drivable template and the showroom model: the body (its
// lamps' lit glow inside it, hidden until lit) and the four wheels, all generated models.
std::vector<Json> look(const VehicleSpec& v) {
    const model_kit::CarLook car = model_kit::vehicle_look(v);
    const model_kit::CarLayout layout = model_kit::car_layout(car);
    Json body = model_part("Body", model_kit::vehicle_body_model(v), material_name(v, "body"));
    body["children"] = Json::array({
        model_part("Headlights", model_kit::vehicle_lamp_model(v, "headlights"), kLitLamps, false),
        model_part("BrakeLights", model_kit::vehicle_lamp_model(v, "brake_lights"), kLitLamps,
                   false),
        model_part("ReverseLights", model_kit::vehicle_lamp_model(v, "reverse_lights"), kLitLamps,
                   false),
    });
    std::vector<Json> parts = {std::move(body)};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 c = layout.wheels[static_cast<std::size_t>(i)];
        Json wheel = at_position(model_part(kWheelNames[i], model_kit::kWheelModel, kWheelMaterial),
                                 round2(c.x), round2(c.y), round2(c.z));
        wheel["components"][0]["fields"]["size"] = {
            round2(layout.tyre_width), round2(car.wheel_radius), round2(car.wheel_radius)};
        parts.push_back(std::move(wheel));
    }
    return parts;
}

// What the tyres do on snow: a wide pressed track from each, fading slowly (a long trail in a
// pool of 480 pieces of 0.8 m laid end to end), and the snow they throw, falling back behind
// the rear axle.
void add_snow_effects(const VehicleSpec& v, std::vector<Json>& children) {
    children.push_back(object(
        "SnowTracks", {component("SkidMarks", {{"max_marks", 480},
                                               {"width", round2(std::max(0.3, v.width * 0.17))},
                                               {"piece_length", 0.8},
                                               // End to end: see-through, an overlap
                                               // would show as a darker bead.
                                               {"overlap", 0},
                                               {"fade_seconds", 16},
                                               {"materials", kSnowTrackMaterials}})}));
    children.push_back(at_position(
        object("SnowSpray", {component("ParticleSystem", {{"looping", true},
                                                          {"max_particles", 64},
                                                          {"shape", "Sphere"},
                                                          {"material", kSnowSprayMaterial},
                                                          {"spread", 1.0},
                                                          {"radius", round2(v.width / 2)},
                                                          {"lifetime", 0.7},
                                                          {"gravity", 3},
                                                          {"start_size", 0.2},
                                                          {"end_size", 0.55},
                                                          {"spin", 2}})}),
        0, 0.15, round2(-v.wheel_base / 2)));
}

// Dust at the rear axle, sparks, skid marks and the bump's sound, driven by VehicleEffects;
// tracks and spray on snow.
void add_effects(const VehicleSpec& v, const std::string& root, std::vector<Json>& components,
                 std::vector<Json>& children) {
    components.push_back(
        component("VehicleEffects", {{"skid_marks", root + "/SkidMarks:SkidMarks"},
                                     {"dust", root + "/Dust:ParticleSystem"},
                                     {"sparks", root + "/Sparks:ParticleSystem"},
                                     {"bump_sound", root + "/Bump:AudioSource"},
                                     {"snow_tracks", root + "/SnowTracks:SkidMarks"},
                                     {"snow_spray", root + "/SnowSpray:ParticleSystem"},
                                     {"track", round2(v.width - 0.3)}}));
    add_snow_effects(v, children);
    children.push_back(
        at_position(object("Dust", {component("ParticleSystem", {{"looping", true},
                                                                 {"max_particles", 48},
                                                                 // Low-poly puffs, not blocks.
                                                                 {"shape", "Sphere"},
                                                                 {"material", kDustMaterial},
                                                                 {"velocity", {0, 0.8, 0}},
                                                                 {"spread", 1.2},
                                                                 {"radius", round2(v.width / 2)},
                                                                 {"lifetime", 0.9},
                                                                 {"gravity", -0.4},
                                                                 {"start_size", 0.25},
                                                                 {"end_size", 0.7},
                                                                 {"spin", 2}})}),
                    0, 0.2, round2(-v.wheel_base / 2)));
    children.push_back(object("Sparks", {component("ParticleSystem", {{"play_on_awake", false},
                                                                      {"max_particles", 32},
                                                                      {"material", kSparkMaterial},
                                                                      {"velocity", {0, 2.5, 0}},
                                                                      {"spread", 4},
                                                                      {"lifetime", 0.45},
                                                                      {"gravity", 9.8},
                                                                      {"start_size", 0.09},
                                                                      {"end_size", 0.02},
                                                                      {"spin", 12}})}));
    children.push_back(
        object("SkidMarks", {component("SkidMarks", {{"materials", kSkidMaterials}})}));
    children.push_back(object("Bump", {component("AudioSource", {{"clip", "sounds/bump.wav"},
                                                                 {"volume", 0.8},
                                                                 {"play_on_awake", false}}),
                                       component("AudioPause", {{"is_sound", true}})}));
}

// `on_snow`: the twin the snow scene places, on its packed snow ground.
Json drivable(const VehicleSpec& v, bool on_snow = false) {
    const std::string root = "/" + v.title;
    std::vector<Json> components = {
        component("RigidBody", {{"mass", v.mass}, {"drag", 0.05}}),
        component("BoxCollider", {{"size", {v.width, v.height, v.length}}}),
        component("AudioSource", {{"clip", "sounds/" + v.engine_sound + ".wav"},
                                  {"volume", 0.6},
                                  {"loop", true},
                                  {"play_on_awake", true}}),
        component("CarController", {{"mass", v.mass},
                                    {"max_speed", v.max_speed},
                                    {"acceleration", v.acceleration},
                                    {"brake_deceleration", v.brake},
                                    {"max_steer_angle", v.steer_angle},
                                    {"steer_speed", v.steer_speed},
                                    {"wheel_base", v.wheel_base},
                                    {"grip", v.grip},
                                    {"handbrake_grip", v.handbrake_grip},
                                    {"engine_sound", root + ":AudioSource"},
                                    {"idle_engine_volume", 0.35},
                                    {"min_engine_volume", 0.4},
                                    {"max_engine_volume", 0.9},
                                    {"min_engine_pitch", v.min_pitch},
                                    {"max_engine_pitch", v.max_pitch}}),
        component("PlayerControls"),
        component("EngineVolume"),
        // Turns the wheels and lights the lamps from the controller each frame.
        component("VehicleLook", {{"body", root + "/Body"},
                                  {"front_left", root + "/WheelFL"},
                                  {"front_right", root + "/WheelFR"},
                                  {"rear_left", root + "/WheelRL"},
                                  {"rear_right", root + "/WheelRR"},
                                  {"headlights", root + "/Body/Headlights"},
                                  {"brake_lights", root + "/Body/BrakeLights"},
                                  {"reverse_lights", root + "/Body/ReverseLights"},
                                  {"wheel_radius", round2(v.wheel_radius)}}),
    };
    if (on_snow) {
        Json& fields = components[3]["fields"];
        fields["ground_grip"] = game::kSnowGroundGrip;
        fields["snow_ground"] = true;
    }
    std::vector<Json> children = look(v);
    add_effects(v, root, components, children);
    // Passengers walk to the boarding volume, board at the three targets beside the door and
    // hand bags to the two bag spots (the route components find these by name).
    const double door = -(v.width / 2 + 0.6);
    // A bag handed in rides strapped on the roof, where the player sees it from the chase view.
    const double bag_y = round2(v.height + 0.2);
    auto roof_bag = [](const std::string& name, const std::string& material) {
        return object(name, {component("Renderer", {{"material", material},
                                                    {"shape", "RoundedBox"},
                                                    {"size", {0.55, 0.4, 0.75}}})});
    };
    children.push_back(
        object("Boarding",
               {component("PassengrPath",
                          {{"bags", paths({root + "/Boarding/Bag0", root + "/Boarding/Bag1"})}}),
                component("CircleCollider", {{"is_trigger", true}, {"radius", 3}})},
               {at_position(roof_bag("Bag0", "materials/bag_brown.json"), 0, bag_y, -0.3),
                at_position(roof_bag("Bag1", "materials/bag_red.json"), 0, bag_y, -0.3)}));
    children.push_back(at_position(object("Target"), round2(door), 0, 0));
    children.push_back(at_position(object("Target (1)"), round2(door), 0, 1));
    children.push_back(at_position(object("Target (2)"), round2(door), 0, -1));
    children.push_back(with_tag(
        object("Marker",
               {component("BoxCollider", {{"is_trigger", true}, {"size", {0.5, 0.5, 0.5}}})}),
        "cube"));
    // A soft dark patch on the ground under the car: the sky's light it keeps off the ground.
    children.push_back(at_position(
        object("ContactShadow",
               {component("Renderer",
                          {{"material", "materials/vehicle_shadow.json"},
                           {"shape", "Plane"},
                           {"size", {round2(v.width + 0.5), 1, round2(v.length + 0.6)}}})}),
        0, 0.035, 0));
    children.push_back(
        object("All Audio Sources",
               {component("AudioSource", {{"clip", "sounds/horn.wav"}, {"volume", 0.8}}),
                component("AudioPause", {{"is_sound", true}})}));
    return with_tag(object(v.title, std::move(components), std::move(children)), "Player");
}

// The racing mode's opponent: a drivable car in a rival's red, tagged "AI", driven by the
// computer driver in place of the player's controls (the race start switches the driver on at
// the start; the track's speed volumes set its top speed as it goes), without the passengers'
// volumes and markers. It has `look`'s body and top speed but pulls away and corners no better
// than the least of `all`, so a race can be won in any of the player's vehicles.
Json opponent(const VehicleSpec& look, const std::vector<VehicleSpec>& all) {
    VehicleSpec rival = look;
    rival.title = "Rival";
    for (const VehicleSpec& v : all) {
        rival.acceleration = std::min(rival.acceleration, v.acceleration);
        rival.grip = std::min(rival.grip, v.grip);
    }
    Json car = drivable(rival);
    car["tag"] = "AI";
    Json components = Json::array();
    for (Json& c : car["components"])
        if (c["type"] != "PlayerControls") components.push_back(std::move(c));
    components.push_back(component("AiDriver", {{"max_speed", 60}}));
    car["components"] = std::move(components);
    Json children = Json::array();
    for (Json& c : car["children"]) {
        const std::string name = c["name"];
        if (name == "Boarding" || name == "Marker" || name.starts_with("Target")) continue;
        if (name == "Body") c["components"][0]["fields"]["material"] = kRivalBody;
        children.push_back(std::move(c));
    }
    car["children"] = std::move(children);
    return car;
}

// Only the visible boxes: no physics, sound, controls or boarding objects, so it can be displayed
// without behaving as a car.
Json showroom_model(const VehicleSpec& v) {
    return object(v.title + " Model", {}, look(v));
}

Json record(const VehicleSpec& v) {
    // Every record may be placed: which vehicles the player owns is the vehicle screen's stored
    // count, and the record only has to let the level start place the one on show.
    return Json{{"model", vehicle_model(v)},
                {"Shadow", kShadowTemplate},
                {"IsUnlocked", true},
                {"locked", false},
                {"Price", v.price},
                {"Selected", true},
                {"TopSpeedValue", top_speed_fill(v)},
                {"AccelarationValue", acceleration_fill(v)},
                {"Control", control_fill(v)},
                {"Strength", strength_fill(v)}};
}

}  // namespace

// The four fill functions turn a spec into a bar between 0 and 1, clamped first and then rounded.
// Here 180 is a full bar: the coach's 100 gives 0.56 and the rally's 175 gives 0.97. A faster
// vehicle would simply stay at 1.
double top_speed_fill(const VehicleSpec& v) {
    return round2(std::clamp(v.max_speed / 180.0, 0.0, 1.0));
}
// Full at 5, so the rally's 4.8 shows as 0.96 and the runabout's 3.0 as 0.6.
double acceleration_fill(const VehicleSpec& v) {
    return round2(std::clamp(v.acceleration / 5.0, 0.0, 1.0));
}
double control_fill(const VehicleSpec& v) {
    return round2(std::clamp(v.grip * v.steer_angle / 0.8, 0.0, 1.0));
}
double strength_fill(const VehicleSpec& v) {
    return round2(std::clamp(0.2 + v.mass / 10000.0, 0.0, 1.0));
}

std::vector<std::string> write_vehicles(const std::filesystem::path& root,
                                        const std::vector<VehicleSpec>& vehicles) {
    std::vector<std::string> written;
    auto put = [&](const std::string& relative, const Json& content) {
        write_json(root, relative, content);
        written.push_back(relative);
    };
    for (const VehicleSpec& v : vehicles) {
        put(vehicle_template(v), drivable(v));
        put(game::vehicle_template_on_snow(v), drivable(v, true));
        put(vehicle_model(v), showroom_model(v));
        put(vehicle_record(v), record(v));
        // The model's vertex colours carry the paint, glass and trim; the material is white,
        // kept per vehicle so a paint job can tint one body alone.
        put(material_name(v, "body"), Json{{"color", "#ffffff"}});
    }
    put(kOpponentTemplate,
        opponent(vehicles[std::min<std::size_t>(1, vehicles.size() - 1)], vehicles));
    // Tints the body's paint towards red, whatever the car's own colours.
    put(kRivalBody, Json{{"color", "#ff5a4a"}});
    put(kWheelMaterial, Json{{"color", "#ffffff"}});
    put(kLitLamps, Json{{"color", "#ffffff"}, {"floats", {{"_Emission", 1}}}});
    put(kDustMaterial, Json{{"color", "#c2b8a277"}});
    put(kSparkMaterial, Json{{"color", "#ffc34a"}, {"floats", {{"_Emission", 1}}}});
    // The skid marks fade in three steps.
    const char* skid_colours[] = {"#141414a0", "#14141466", "#14141430"};
    for (std::size_t i = 0; i < kSkidMaterials.size(); ++i)
        put(kSkidMaterials[i], Json{{"color", skid_colours[i]}});
    // Pressed snow: a shaded blue-grey over the white.
    const char* track_colours[] = {"#42556f8c", "#42556f58", "#42556f28"};
    for (std::size_t i = 0; i < kSnowTrackMaterials.size(); ++i)
        put(kSnowTrackMaterials[i], Json{{"color", track_colours[i]}});
    put(kSnowSprayMaterial, Json{{"color", "#f4f8ffc0"}, {"floats", {{"_Emission", 0.3}}}});
    // Round soft flakes, bright even where the sun is behind them.
    put(kSnowflakeMaterial,
        Json{{"color", "#ffffffe0"}, {"floats", {{"_SoftEdge", 1}, {"_Emission", 0.6}}}});
    // Darkest in the middle, fading to nothing over most of the half-width.
    put("materials/vehicle_shadow.json",
        Json{{"color", "#0000008c"}, {"floats", {{"_SoftEdge", 0.7}}}});
    put(kShadowTemplate,
        object("Shadow", {component("Renderer", {{"material", "materials/vehicle_shadow.json"},
                                                 {"shape", "Plane"},
                                                 {"size", {3, 1, 5}}})}));
    return written;
}

}  // namespace menu_author
