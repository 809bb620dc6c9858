/*
 * Builds the car models in memory and returns them as named text files, leaving the writing to the
 * caller. Each model gets a fresh builder, which is filled, shaded if it is a car body, and turned
 * into bytes. The shared wheel comes first, then a body and three lamp models per vehicle, then
 * the standing cars, so two vehicles give 1 + 2 * 4 = 9 files before the standing ones.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "app/model-kit/car_model.h"
#include "app/model-kit/vehicle_look.h"
#include "app/quarry-media/media_files.h"

namespace media_gen {

namespace {

MediaFile model_file(const std::string& name, const model_kit::ModelBuilder& b) {
    const std::string text = b.to_text();
    return {name, std::vector<std::uint8_t>(text.begin(), text.end())};
}

// Ambient occlusion near the ground: a car's underside and wheels darker, fading by 1 m up.
constexpr float kFloorShade = 0.55f;
constexpr float kShadeHeight = 1.0f;

}  // namespace

std::vector<MediaFile> make_models(const std::vector<game::VehicleSpec>& vehicles) {
    using namespace model_kit;
    std::vector<MediaFile> out;
    {
        ModelBuilder b;
        build_wheel(b);
        out.push_back(model_file(kWheelModel, b));
    }
    for (const game::VehicleSpec& v : vehicles) {
        const CarLook look = vehicle_look(v);
        const CarLayout layout = car_layout(look);
        ModelBuilder body;
        build_car_body(body, look, false);
        body.shade_by_height(kFloorShade, kShadeHeight);
        out.push_back(model_file(vehicle_body_model(v), body));
        // `pair` refers into `layout`, so the table must not outlive this pass of the loop.
        // Headlights face forward (1) and the other two backward (-1).
        const struct {
            const char* name;
            const LampPair& pair;
            float facing;
            Colour colour;
        } lamps[] = {{"headlights", layout.headlights, 1.0f, kHeadlightLit},
                     {"brake_lights", layout.brake_lights, -1.0f, kBrakeLit},
                     {"reverse_lights", layout.reverse_lights, -1.0f, kReverseLit}};
        for (const auto& l : lamps) {
            // Lamps get a builder and file of their own and skip the height shading, which keeps
            // their lit colour even.
            ModelBuilder b;
            build_lamps(b, l.pair, l.facing, l.colour);
            out.push_back(model_file(vehicle_lamp_model(v, l.name), b));
        }
    }
    // Parked and traffic cars: whole, wheels and all, standing on their collider's middle.
    std::vector<ParkedCar> standing = parked_cars();
    standing.push_back(traffic_car());
    for (const ParkedCar& car : standing) {
        ModelBuilder b;
        b.set_transform(glm::translate(glm::mat4(1.0f), {0, -kStandingCarCentre, 0}));
        build_car_body(b, car.look, true);
        // The shift above puts the ground at -kStandingCarCentre instead of 0, so the shading has
        // to start from there too.
        b.shade_by_height(kFloorShade, kShadeHeight, -kStandingCarCentre);
        out.push_back(model_file("models/" + car.name + ".json", b));
    }
    return out;
}

}  // namespace media_gen
