#include "app/model-kit/car_model.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace model_kit {

namespace {

constexpr Colour kGlass{0.13f, 0.17f, 0.22f};
constexpr Colour kArch{0.05f, 0.05f, 0.06f};
constexpr Colour kGrille{0.09f, 0.09f, 0.1f};
constexpr Colour kPlate{0.92f, 0.9f, 0.8f};
constexpr Colour kHeadlightLens{0.78f, 0.8f, 0.82f};
constexpr Colour kBrakeLens{0.42f, 0.05f, 0.05f};
constexpr Colour kReverseLens{0.72f, 0.72f, 0.72f};
constexpr Colour kSign{1.0f, 0.93f, 0.55f};
// How far decals (windows, arches, plates) stand off the face they lie on.
constexpr float kLift = 0.012f;

// The numbers a style's silhouette is made of.
struct Silhouette {
    float belt;    // the window line, as a share of the height
    float bonnet;  // the run from the nose to the windscreen's foot, as a share of the length
    float boot;    // the run from the tail to the rear window's foot, as a share of the length
    float screen;  // the windscreen's run along the car, metres
    float back;    // the rear window's run, metres
    float roof;    // the roof's width, as a share of the width
    int panes;     // side windows a side
};

Silhouette silhouette(CarStyle style) {
    switch (style) {
        case CarStyle::Hatch:
            return {0.55f, 0.22f, 0.02f, 0.6f, 0.25f, 0.82f, 2};
        case CarStyle::Saloon:
            return {0.55f, 0.25f, 0.2f, 0.62f, 0.45f, 0.82f, 2};
        case CarStyle::Estate:
            return {0.55f, 0.24f, 0.02f, 0.6f, 0.12f, 0.84f, 3};
        case CarStyle::Van:
            return {0.45f, 0.14f, 0.01f, 0.55f, 0.06f, 0.9f, 3};
        case CarStyle::Coupe:
            return {0.56f, 0.3f, 0.15f, 0.68f, 0.6f, 0.78f, 1};
        case CarStyle::Bus:
            return {0.36f, 0.02f, 0.01f, 0.12f, 0.04f, 0.96f, 5};
    }
    return {0.55f, 0.22f, 0.02f, 0.6f, 0.25f, 0.82f, 2};
}

// The heights the layout and the body share.
struct Levels {
    float sill;   // the body's underside
    float belt;   // the top of the lower body
    float nose;   // the top of the nose, where the bonnet starts to slope back
    float lamps;  // the lamps' centre height, front and back
};

Levels levels(const CarLook& look) {
    const Silhouette s = silhouette(look.style);
    Levels l{};
    l.sill = look.wheel_radius * 0.8f;
    l.belt = look.size.y * s.belt;
    const bool bus = look.style == CarStyle::Bus;
    l.nose = l.belt - (bus ? 0.04f : std::min(0.18f, (l.belt - l.sill) * 0.3f));
    l.lamps = bus ? l.sill + 0.4f : l.nose - 0.1f;
    return l;
}

glm::vec3 mirrored(const glm::vec3& p) {
    return {-p.x, p.y, p.z};
}

glm::vec3 lerp3(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * t;
}

// A quad decal on a planar quad given by its corners (a b at the bottom, d c above them): the
// part from u0 to u1 across and v0 to v1 up, lifted off the face.
void decal(ModelBuilder& b, const std::array<glm::vec3, 4>& q, float u0, float u1, float v0,
           float v1, const glm::vec3& outward, const Colour& colour) {
    auto at = [&](float u, float v) {
        return lerp3(lerp3(q[0], q[1], u), lerp3(q[3], q[2], u), v) + outward * kLift;
    };
    b.face({at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}, outward, colour);
}

glm::vec3 normal_of(const std::array<glm::vec3, 4>& q, const glm::vec3& towards) {
    glm::vec3 n = glm::normalize(glm::cross(q[1] - q[0], q[3] - q[0]));
    return glm::dot(n, towards) < 0.0f ? -n : n;
}

void add_lens(ModelBuilder& b, const LampPair& pair, const Colour& colour) {
    for (const glm::vec3& c : {pair.left, mirrored(pair.left)}) b.box(c, pair.size, colour, 0.012f);
}

}  // namespace

CarLayout car_layout(const CarLook& look) {
    const Levels l = levels(look);
    const float hw = look.size.x / 2, hl = look.size.z / 2;
    CarLayout out;
    out.tyre_width = look.style == CarStyle::Bus ? 0.3f : 0.22f;
    const float x = hw - out.tyre_width / 2 + 0.04f;
    const float z = look.wheel_base / 2;
    out.wheels = {glm::vec3(-x, look.wheel_radius, z), glm::vec3(x, look.wheel_radius, z),
                  glm::vec3(-x, look.wheel_radius, -z), glm::vec3(x, look.wheel_radius, -z)};
    const float rear_y = look.style == CarStyle::Bus ? l.sill + 0.5f : l.belt - 0.2f;
    out.headlights = {{-(hw - 0.3f), l.lamps, hl}, {0.34f, 0.12f, 0.04f}};
    out.brake_lights = {{-(hw - 0.22f), rear_y, -hl}, {0.26f, 0.14f, 0.04f}};
    out.reverse_lights = {{-(hw - 0.44f), rear_y, -hl}, {0.12f, 0.1f, 0.04f}};
    return out;
}

void build_car_body(ModelBuilder& b, const CarLook& look, bool with_wheels) {
    const Silhouette s = silhouette(look.style);
    const Levels l = levels(look);
    const CarLayout layout = car_layout(look);
    const bool bus = look.style == CarStyle::Bus;
    const float W = look.size.x, H = look.size.y, L = look.size.z;
    const float hw = W / 2, hl = L / 2;
    const float slope = (l.belt - l.nose) * 1.6f;

    // The lower body from the side, nose at +z.
    b.prism({{-hl + 0.12f, l.sill},
             {hl - 0.12f, l.sill},
             {hl, l.sill + 0.14f},
             {hl, l.nose},
             {hl - slope, l.belt},
             {-hl + 0.08f, l.belt},
             {-hl, l.belt - 0.1f},
             {-hl, l.sill + 0.12f}},
            W, look.paint, bus ? 0.08f : 0.05f);

    // The cabin: a block narrowing to the roof, its feet just inside the body's top.
    const float zb0 = -hl + s.boot * L, zb1 = hl - s.bonnet * L;
    const float zt0 = zb0 + s.back, zt1 = zb1 - s.screen;
    const float xb = hw * 0.94f, xt = hw * s.roof;
    const float yb = l.belt - 0.01f;
    const glm::vec3 br{-xb, yb, zb0}, bf{-xb, yb, zb1}, tr{-xt, H, zt0}, tf{-xt, H, zt1};
    b.block({br, mirrored(br), mirrored(bf), bf, tr, mirrored(tr), mirrored(tf), tf}, look.roof);

    // Windows: the windscreen, the rear window and the panes of each side.
    const std::array<glm::vec3, 4> screen{bf, mirrored(bf), mirrored(tf), tf};
    decal(b, screen, 0.06f, 0.94f, 0.1f, 0.92f, normal_of(screen, {0, 0, 1}), kGlass);
    const std::array<glm::vec3, 4> rear{mirrored(br), br, tr, mirrored(tr)};
    decal(b, rear, 0.08f, 0.92f, 0.14f, 0.9f, normal_of(rear, {0, 0, -1}), kGlass);
    for (float side : {-1.0f, 1.0f}) {
        auto put = [&](const glm::vec3& p) { return side < 0 ? p : mirrored(p); };
        const std::array<glm::vec3, 4> q{put(br), put(bf), put(tf), put(tr)};
        const glm::vec3 out = normal_of(q, {side, 0, 0});
        const float run = (zb1 - zb0 + zt1 - zt0) / 2;
        const float pillar = std::min(0.1f / run, 0.2f / static_cast<float>(s.panes));
        const float share = (1.0f - pillar) / static_cast<float>(s.panes);
        for (int k = 0; k < s.panes; ++k) {
            const float u0 = pillar + share * static_cast<float>(k);
            decal(b, q, u0, u0 + share - pillar, 0.12f, 0.88f, out, kGlass);
        }
        // The arches round the wheels, the side stripe of long bodies and a bus's door.
        for (int w = 0; w < 4; w += 2) {
            const float z = layout.wheels[static_cast<std::size_t>(w)].z;
            const float r = look.wheel_radius, R = r * 1.2f;
            std::vector<glm::vec3> arch{{side * (hw + 0.004f), l.sill, z - R},
                                        {side * (hw + 0.004f), l.sill, z + R}};
            for (int a = 0; a <= 6; ++a) {
                const float t = std::numbers::pi_v<float> * static_cast<float>(a) / 6.0f;
                arch.push_back({side * (hw + 0.004f), r + R * std::sin(t), z + R * std::cos(t)});
            }
            b.face(arch, {side, 0, 0}, kArch);
        }
        if (bus || look.style == CarStyle::Van)
            b.face({{side * (hw + 0.004f), l.belt - 0.26f, -hl + 0.15f},
                    {side * (hw + 0.004f), l.belt - 0.26f, hl - 0.15f},
                    {side * (hw + 0.004f), l.belt - 0.14f, hl - 0.15f},
                    {side * (hw + 0.004f), l.belt - 0.14f, -hl + 0.15f}},
                   {side, 0, 0}, look.trim);
        if (bus && side > 0)
            b.face({{hw + 0.006f, l.sill + 0.08f, hl - 1.2f},
                    {hw + 0.006f, l.sill + 0.08f, hl - 0.45f},
                    {hw + 0.006f, l.belt - 0.3f, hl - 0.45f},
                    {hw + 0.006f, l.belt - 0.3f, hl - 1.2f}},
                   {1, 0, 0}, kGrille);
        // Mirrors by the windscreen's foot.
        if (!bus)
            b.box({side * (hw + 0.05f), l.belt + 0.1f, zb1 - 0.12f}, {0.12f, 0.09f, 0.1f},
                  look.paint, 0.02f);
    }

    // Bumpers, the grille between the headlights and the number plate at the back.
    for (float end : {-1.0f, 1.0f})
        b.box({0, l.sill + 0.1f, end * (hl - 0.04f)}, {W + 0.04f, 0.2f, 0.16f}, look.trim, 0.04f);
    const float gy = layout.headlights.left.y;
    b.face({{-(hw - 0.52f), gy - 0.07f, hl + 0.004f},
            {hw - 0.52f, gy - 0.07f, hl + 0.004f},
            {hw - 0.52f, gy + 0.05f, hl + 0.004f},
            {-(hw - 0.52f), gy + 0.05f, hl + 0.004f}},
           {0, 0, 1}, kGrille);
    const float py = l.sill + 0.28f;
    b.face({{-0.26f, py - 0.06f, -hl - 0.004f},
            {0.26f, py - 0.06f, -hl - 0.004f},
            {0.26f, py + 0.06f, -hl - 0.004f},
            {-0.26f, py + 0.06f, -hl - 0.004f}},
           {0, 0, -1}, kPlate);
    add_lens(b, layout.headlights, kHeadlightLens);
    add_lens(b, layout.brake_lights, kBrakeLens);
    add_lens(b, layout.reverse_lights, kReverseLens);

    // The style's extras.
    if (look.roof_sign) b.box({0, H + 0.09f, (zt0 + zt1) / 2}, {0.62f, 0.18f, 0.26f}, kSign, 0.03f);
    if (look.stripes)
        for (float x : {-0.14f, 0.14f}) {
            const float h = 0.06f;
            b.face({{x - h, H + 0.004f, zt0},
                    {x + h, H + 0.004f, zt0},
                    {x + h, H + 0.004f, zt1},
                    {x - h, H + 0.004f, zt1}},
                   {0, 1, 0}, look.trim);
            b.face({{x - h, l.belt + 0.004f, zb1},
                    {x + h, l.belt + 0.004f, zb1},
                    {x + h, l.belt + 0.004f, hl - slope},
                    {x - h, l.belt + 0.004f, hl - slope}},
                   {0, 1, 0}, look.trim);
        }
    if (look.spoiler) {
        b.box({0, l.belt + 0.2f, -hl + 0.14f}, {W * 0.92f, 0.05f, 0.24f}, look.trim, 0.015f);
        for (float x : {-0.5f, 0.5f})
            b.box({x, l.belt + 0.09f, -hl + 0.16f}, {0.06f, 0.18f, 0.1f}, look.trim);
    }

    if (with_wheels) {
        const glm::mat4 outer = b.transform();
        for (const glm::vec3& c : layout.wheels) {
            b.set_transform(outer * glm::translate(glm::mat4(1.0f), c) *
                            glm::scale(glm::mat4(1.0f),
                                       {layout.tyre_width, look.wheel_radius, look.wheel_radius}));
            build_wheel(b);
        }
        b.set_transform(outer);
    }
}

void build_wheel(ModelBuilder& b) {
    const glm::mat4 outer = b.transform();
    b.cylinder({0, 0, 0}, 0, 1.0f, 1.0f, 14, {0.1f, 0.1f, 0.11f});
    b.cylinder({0, 0, 0}, 0, 0.62f, 1.04f, 14, {0.72f, 0.73f, 0.75f});
    for (int k = 0; k < 3; ++k) {
        b.set_transform(outer * glm::rotate(glm::mat4(1.0f),
                                            static_cast<float>(k) * std::numbers::pi_v<float> / 3,
                                            glm::vec3(1, 0, 0)));
        b.box({0, 0, 0}, {1.07f, 0.16f, 1.1f}, {0.42f, 0.42f, 0.45f});
    }
    b.set_transform(outer);
    b.cylinder({0, 0, 0}, 0, 0.2f, 1.1f, 8, {0.32f, 0.32f, 0.34f});
}

void build_lamps(ModelBuilder& b, const LampPair& pair, float facing, const Colour& colour) {
    const glm::vec3 glow = pair.size + glm::vec3(0.01f, 0.01f, 0.0f);
    for (const glm::vec3& c : {pair.left, mirrored(pair.left)})
        b.box(c + glm::vec3(0, 0, facing * 0.008f), glow, colour, 0.012f);
}

const std::vector<ParkedCar>& parked_cars() {
    auto car = [](const char* name, CarStyle style, glm::vec3 size, float wheel_base,
                  const char* paint) {
        CarLook look;
        look.style = style;
        look.size = size;
        look.wheel_base = wheel_base;
        look.paint = look.roof = colour_from_hex(paint);
        return ParkedCar{name, look};
    };
    static const std::vector<ParkedCar> all = {
        car("parked_hatch_red", CarStyle::Hatch, {1.75f, 1.48f, 3.9f}, 2.45f, "#a8322d"),
        car("parked_saloon_blue", CarStyle::Saloon, {1.82f, 1.42f, 4.4f}, 2.7f, "#2d4fa8"),
        car("parked_estate_white", CarStyle::Estate, {1.84f, 1.5f, 4.35f}, 2.7f, "#d8d8d4"),
        car("parked_hatch_black", CarStyle::Hatch, {1.75f, 1.48f, 3.9f}, 2.45f, "#22252a"),
        car("parked_saloon_silver", CarStyle::Saloon, {1.82f, 1.42f, 4.4f}, 2.7f, "#9aa1a8"),
        car("parked_estate_green", CarStyle::Estate, {1.84f, 1.5f, 4.35f}, 2.7f, "#3f6e4a"),
    };
    return all;
}

const ParkedCar& traffic_car() {
    static const ParkedCar car = [] {
        CarLook look;
        look.style = CarStyle::Saloon;
        look.size = {1.84f, 1.46f, 4.4f};
        look.wheel_base = 2.7f;
        look.paint = look.roof = colour_from_hex("#2f6fd6");
        return ParkedCar{"traffic_car", look};
    }();
    return car;
}

}  // namespace model_kit
