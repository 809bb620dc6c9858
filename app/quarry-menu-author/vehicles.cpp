#include "app/quarry-menu-author/vehicles.h"

#include <algorithm>
#include <cmath>

namespace menu_author {

namespace {

const std::string kDustMaterial = "materials/fx_dust.json";
const std::string kSparkMaterial = "materials/fx_spark.json";
const std::vector<std::string> kSkidMaterials = {
    "materials/fx_skid_0.json", "materials/fx_skid_1.json", "materials/fx_skid_2.json"};

double round2(double v) {
    return std::round(v * 100) / 100;
}

std::string material_name(const VehicleSpec& v, const char* part) {
    return "materials/vehicle_" + v.name + "_" + part + ".json";
}

Json box_part(const std::string& name, const std::string& material, double w, double h, double l,
              double y, double z) {
    return at_position(
        object(name, {component("Renderer", {{"material", material},
                                             {"shape", "Box"},
                                             {"size", {round2(w), round2(h), round2(l)}}})}),
        0, round2(y), round2(z));
}

// The visible parts, shared by the drivable template and the showroom model.
std::vector<Json> look(const VehicleSpec& v) {
    const double ride = 0.35;
    const double body_h = v.height * 0.5;
    const double cabin_l = v.length * v.cabin_share;
    std::vector<Json> parts = {
        box_part("Body", material_name(v, "body"), v.width, body_h, v.length, ride + body_h / 2, 0),
        box_part("Cabin", material_name(v, "cabin"), v.width * 0.9, v.height - body_h, cabin_l,
                 ride + body_h + (v.height - body_h) / 2, -(v.length - cabin_l) / 2 * 0.4),
        box_part("Windows", "materials/vehicle_glass.json", v.width * 0.92,
                 (v.height - body_h) * 0.55, cabin_l * 0.9,
                 ride + body_h + (v.height - body_h) * 0.55, -(v.length - cabin_l) / 2 * 0.4),
        box_part("Windscreen", "materials/vehicle_glass.json", v.width * 0.8,
                 (v.height - body_h) * 0.6, 0.05, ride + body_h + (v.height - body_h) * 0.5,
                 -(v.length - cabin_l) / 2 * 0.4 + cabin_l / 2 + 0.01),
        box_part("Bumper", material_name(v, "trim"), v.width * 1.02, 0.25, 0.2, ride + 0.15,
                 v.length / 2),
        box_part("Lights", material_name(v, "lights"), v.width * 0.8, 0.15, 0.05,
                 ride + body_h * 0.7, v.length / 2 + 0.03),
    };
    const double axle = v.wheel_base / 2;
    const double side = v.width / 2 - 0.1;
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (int i = 0; i < 4; ++i) {
        Json wheel = box_part(names[i], "materials/vehicle_tyre.json", 0.3, 0.7, 0.7, 0.35,
                              i < 2 ? axle : -axle);
        wheel["transform"]["position"][0] = i % 2 == 0 ? -side : side;
        parts.push_back(std::move(wheel));
    }
    return parts;
}

// Dust at the rear axle, sparks, skid marks and the bump's sound, driven by VehicleEffects.
void add_effects(const VehicleSpec& v, const std::string& root, std::vector<Json>& components,
                 std::vector<Json>& children) {
    components.push_back(component("VehicleEffects", {{"skid_marks", root + "/SkidMarks:SkidMarks"},
                                                      {"dust", root + "/Dust:ParticleSystem"},
                                                      {"sparks", root + "/Sparks:ParticleSystem"},
                                                      {"bump_sound", root + "/Bump:AudioSource"},
                                                      {"track", round2(v.width - 0.3)}}));
    children.push_back(
        at_position(object("Dust", {component("ParticleSystem", {{"looping", true},
                                                                 {"max_particles", 48},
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

Json drivable(const VehicleSpec& v) {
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
    };
    std::vector<Json> children = look(v);
    add_effects(v, root, components, children);
    // Passengers walk to the boarding volume, board at the three targets beside the door and
    // hand bags to the two bag spots (the route components find these by name).
    const double door = -(v.width / 2 + 0.6);
    children.push_back(
        object("Boarding",
               {component("PassengrPath",
                          {{"bags", paths({root + "/Boarding/Bag0", root + "/Boarding/Bag1"})}}),
                component("CircleCollider", {{"is_trigger", true}, {"radius", 3}})},
               {at_position(object("Bag0"), 0, 0.5, -v.length / 2 + 0.5),
                at_position(object("Bag1"), 0, 0.5, -v.length / 2 + 1.0)}));
    children.push_back(at_position(object("Target"), round2(door), 0, 0));
    children.push_back(at_position(object("Target (1)"), round2(door), 0, 1));
    children.push_back(at_position(object("Target (2)"), round2(door), 0, -1));
    children.push_back(with_tag(
        object("Marker",
               {component("BoxCollider", {{"is_trigger", true}, {"size", {0.5, 0.5, 0.5}}})}),
        "cube"));
    children.push_back(
        object("All Audio Sources",
               {component("AudioSource", {{"clip", "sounds/horn.wav"}, {"volume", 0.8}}),
                component("AudioPause", {{"is_sound", true}})}));
    return with_tag(object(v.title, std::move(components), std::move(children)), "Player");
}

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

double top_speed_fill(const VehicleSpec& v) {
    return round2(std::clamp(v.max_speed / 180.0, 0.0, 1.0));
}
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
        put(vehicle_model(v), showroom_model(v));
        put(vehicle_record(v), record(v));
        put(material_name(v, "body"), Json{{"color", v.body_color}});
        put(material_name(v, "cabin"), Json{{"color", v.cabin_color}});
        put(material_name(v, "trim"), Json{{"color", v.trim_color}});
        put(material_name(v, "lights"), Json{{"color", "#fff59d"}});
    }
    put("materials/vehicle_tyre.json", Json{{"color", "#212121"}});
    put(kDustMaterial, Json{{"color", "#b8ab9299"}});
    put(kSparkMaterial, Json{{"color", "#ffc34a"}, {"floats", {{"_Emission", 1}}}});
    // The skid marks fade in three steps.
    const char* skid_colours[] = {"#141414a0", "#14141466", "#14141430"};
    for (std::size_t i = 0; i < kSkidMaterials.size(); ++i)
        put(kSkidMaterials[i], Json{{"color", skid_colours[i]}});
    put("materials/vehicle_glass.json", Json{{"color", "#37474f"}});
    put("materials/vehicle_shadow.json", Json{{"color", "#00000066"}});
    put(kShadowTemplate,
        object("Shadow", {component("Renderer", {{"material", "materials/vehicle_shadow.json"},
                                                 {"shape", "Box"},
                                                 {"size", {3, 0.02, 5}}})}));
    return written;
}

}  // namespace menu_author
