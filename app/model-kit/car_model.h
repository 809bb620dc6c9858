// Low-poly cars from a few numbers: the body (bevelled lower body, cabin with its windows,
// bumpers, arches, lamp lenses, mirrors and a style's extras), the shared wheel, and the lit
// lamps drawn over the lenses. The layout gives the places the templates put the wheels and
// lamps at, so the models and the objects that move them agree. Depends on the model builder.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/model-kit/model_builder.h"

namespace model_kit {

enum class CarStyle { Hatch, Saloon, Estate, Van, Coupe, Bus };

struct CarLook {
    CarStyle style = CarStyle::Hatch;
    // Outer size in metres: x width, y height, z length (the front is +z, the ground y = 0).
    glm::vec3 size{1.7f, 1.5f, 3.8f};
    float wheel_radius = 0.3f;
    float wheel_base = 2.4f;
    Colour paint{0.8f, 0.2f, 0.2f};
    // The roof and pillars (the paint for most cars).
    Colour roof{0.8f, 0.2f, 0.2f};
    // Bumpers, sills and the style's extras.
    Colour trim{0.15f, 0.15f, 0.16f};
    bool roof_sign = false;  // a taxi's lit box on the roof
    bool stripes = false;    // two stripes over the bonnet and roof, in the trim colour
    bool spoiler = false;
};

// A lamp pair's lenses: centres of the left (-x) one (the right one mirrors it) and size.
struct LampPair {
    glm::vec3 left{0.0f};
    glm::vec3 size{0.0f};
};

struct CarLayout {
    // Wheel centres: front left, front right, rear left, rear right.
    std::array<glm::vec3, 4> wheels{};
    float tyre_width = 0.22f;
    LampPair headlights, brake_lights, reverse_lights;
};

CarLayout car_layout(const CarLook& look);

// The body with its lenses unlit; `with_wheels` bakes the four wheels in too (for cars that
// stand or are carried along, whose wheels never turn on their own). Shaded by height.
void build_car_body(ModelBuilder& b, const CarLook& look, bool with_wheels);
// A wheel of radius 1 and width 1 across x, centred on the origin, the same from both sides:
// a tyre, a rim and spokes that show it turning. Renderers scale it to (width, radius, radius).
void build_wheel(ModelBuilder& b);
// One pair of lit lamps of `colour` (a lens-sized glow just in front of each lens).
void build_lamps(ModelBuilder& b, const LampPair& pair, float facing, const Colour& colour);

// The lit colours of the three lamp kinds.
inline constexpr Colour kHeadlightLit{1.0f, 0.97f, 0.86f};
inline constexpr Colour kBrakeLit{1.0f, 0.1f, 0.06f};
inline constexpr Colour kReverseLit{1.0f, 1.0f, 1.0f};

// The parked cars' looks: a few bodies in a few colours, all within the footprint the level
// tool's colliders give a parked car, with their model files' stems (models/<name>.json).
struct ParkedCar {
    std::string name;
    CarLook look;
};
const std::vector<ParkedCar>& parked_cars();
// Parked and traffic cars stand on the middle of their 1.5 m collider box: their models have
// the ground this far below the origin.
inline constexpr float kStandingCarCentre = 0.75f;
// The car the traffic drives (and the police with its lamps on the roof).
const ParkedCar& traffic_car();

}  // namespace model_kit
