#include "app/quarry-media/prop_models.h"

#include <cmath>
#include <glm/ext/matrix_transform.hpp>

#include "app/model-kit/model_builder.h"
#include "app/quarry-author/dressing_kinds.h"

namespace media_gen {

namespace {

using model_kit::Colour;
using model_kit::ModelBuilder;

Colour hex(unsigned rgb) {
    auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xffu) / 255.0f; };
    return Colour(channel(16), channel(8), channel(0));
}

const Colour kConcrete = hex(0x9c9a92);
const Colour kSteel = hex(0x6a7077);
const Colour kDarkSteel = hex(0x3a3e44);
const Colour kSnow = hex(0xeef3f8);

// Posts and rails: a base plinth, a tapering pole, an arm reaching forward to a flat head whose
// underside is the warm lens.
void lamp_post(ModelBuilder& b) {
    const glm::vec3 head = author::kLampHead;
    b.box({0, 0.25f, 0}, {0.5f, 0.5f, 0.5f}, kConcrete, 0.06f);
    b.cone({0, 0.5f, 0}, 0.12f, 0.08f, head.y - 0.35f, 8, kSteel);
    b.box({0, head.y + 0.1f, head.z * 0.5f}, {0.1f, 0.1f, head.z + 0.1f}, kSteel, 0.02f);
    b.box({0, head.y + 0.12f, head.z}, {0.36f, 0.16f, 0.8f}, kDarkSteel, 0.04f);
    b.face({{-0.15f, head.y + 0.035f, head.z - 0.33f},
            {0.15f, head.y + 0.035f, head.z - 0.33f},
            {0.15f, head.y + 0.035f, head.z + 0.33f},
            {-0.15f, head.y + 0.035f, head.z + 0.33f}},
           {0, -1, 0}, hex(0xffe3a0));
}

// A pine: a short trunk under three stacked, turned tiers of needles.
void tree(ModelBuilder& b) {
    b.cylinder({0, 0.8f, 0}, 1, author::kTrunkRadius, 1.6f, 6, hex(0x6b4a2e));
    const struct {
        float y, r0, r1, h;
        unsigned colour;
    } tiers[] = {{1.2f, 1.8f, 0.7f, 2.0f, 0x2f6b2c},
                 {2.7f, 1.45f, 0.45f, 1.9f, 0x3a7d33},
                 {4.1f, 1.05f, 0.0f, 2.0f, 0x4a8f3c}};
    for (std::size_t i = 0; i < std::size(tiers); ++i) {
        b.set_transform(glm::rotate(glm::mat4(1.0f), 0.4f * static_cast<float>(i), {0, 1, 0}));
        b.cone({0, tiers[i].y, 0}, tiers[i].r0, tiers[i].r1, tiers[i].h, 7, hex(tiers[i].colour));
    }
    b.set_transform(glm::mat4(1.0f));
}

// Three squat, overlapping clumps.
void bush(ModelBuilder& b) {
    b.cone({0, 0, 0}, 0.75f, 0.45f, 0.9f, 7, hex(0x3f7f35));
    b.cone({0, 0.9f, 0}, 0.45f, 0.15f, 0.2f, 7, hex(0x4b8e3e));
    b.cone({0.45f, 0, 0.25f}, 0.45f, 0.2f, 0.65f, 6, hex(0x47883a));
    b.cone({-0.4f, 0, -0.3f}, 0.4f, 0.18f, 0.55f, 6, hex(0x356f2e));
}

// A picket panel 6 m long along x: a post at each end and one in the middle, two rails,
// pickets between; long panels keep a fence round a lot to a few dozen pieces.
void fence(ModelBuilder& b) {
    const Colour wood = hex(0x9a744a), dark = hex(0x7a5a38);
    for (float x : {-2.94f, 0.0f, 2.94f}) b.box({x, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, dark, 0.02f);
    for (float y : {0.35f, 0.85f}) b.box({0, y, -0.03f}, {5.8f, 0.09f, 0.05f}, wood);
    for (int i = 0; i < 19; ++i) {
        const float x = -2.7f + 0.3f * static_cast<float>(i);
        if (std::abs(x) < 0.1f) continue;  // the middle post stands there
        b.box({x, 0.53f, 0.015f}, {0.1f, 1.06f, 0.03f}, wood);
    }
}

// An office block of three floors: walls, a window band round each floor, a plinth and a roof
// with a parapet. The bands are faces a hair outside the walls.
void building(ModelBuilder& b) {
    const glm::vec3 s = author::dressing_kind(author::Dressing::Building).size;
    const Colour wall = hex(0xd8c9ac), glass = hex(0x3c5a7a), frame = hex(0xb9ab90);
    b.box({0, 0.3f, 0}, {s.x + 0.2f, 0.6f, s.z + 0.2f}, hex(0x8f8a80), 0.05f);
    b.box({0, s.y / 2, 0}, {s.x, s.y, s.z}, wall);
    b.box({0, s.y + 0.25f, 0}, {s.x + 0.3f, 0.5f, s.z + 0.3f}, frame, 0.08f);
    b.box({0, s.y + 0.05f, 0}, {s.x - 0.6f, 0.2f, s.z - 0.6f}, hex(0x6f7378));
    const float floor = s.y / 3;
    const float lift = 0.01f;
    for (int f = 0; f < 3; ++f) {
        const float y0 = floor * static_cast<float>(f) + floor * 0.35f;
        const float y1 = y0 + floor * 0.4f;
        const float hx = s.x / 2 + lift, hz = s.z / 2 + lift;
        const float ix = s.x / 2 - 0.7f, iz = s.z / 2 - 0.7f;
        b.face({{-ix, y0, hz}, {ix, y0, hz}, {ix, y1, hz}, {-ix, y1, hz}}, {0, 0, 1}, glass);
        b.face({{-ix, y0, -hz}, {ix, y0, -hz}, {ix, y1, -hz}, {-ix, y1, -hz}}, {0, 0, -1}, glass);
        b.face({{hx, y0, -iz}, {hx, y0, iz}, {hx, y1, iz}, {hx, y1, -iz}}, {1, 0, 0}, glass);
        b.face({{-hx, y0, -iz}, {-hx, y0, iz}, {-hx, y1, iz}, {-hx, y1, -iz}}, {-1, 0, 0}, glass);
    }
}

// A 2 m board striped red and white on two splayed feet, 1 m high.
void barrier(ModelBuilder& b) {
    const Colour red = hex(0xc8302c), white = hex(0xf2f0ea);
    for (float x : {-0.8f, 0.8f}) {
        b.box({x, 0.06f, 0}, {0.16f, 0.12f, 0.5f}, kDarkSteel, 0.03f);
        b.box({x, 0.45f, 0}, {0.08f, 0.8f, 0.08f}, kSteel);
    }
    for (int i = 0; i < 5; ++i) {
        const float x = -0.8f + 0.4f * static_cast<float>(i);
        b.box({x, 0.85f, 0}, {0.4f, 0.3f, 0.08f}, i % 2 ? white : red, 0.015f);
    }
}

// A yellow post with a dark band and a rounded top.
void bollard(ModelBuilder& b) {
    const Colour yellow = hex(0xf0c020);
    b.cylinder({0, 0.3f, 0}, 1, 0.12f, 0.6f, 8, yellow);
    b.cylinder({0, 0.67f, 0}, 1, 0.121f, 0.14f, 8, hex(0x26282c));
    b.cylinder({0, 0.79f, 0}, 1, 0.12f, 0.1f, 8, yellow);
    b.cone({0, 0.84f, 0}, 0.12f, 0.05f, 0.06f, 8, yellow);
}

// A parking sign: a post with a blue board, a white P on both faces.
void sign(ModelBuilder& b) {
    const Colour white = hex(0xf6f6f0);
    b.cylinder({0, 1.2f, 0}, 1, 0.05f, 2.4f, 6, kSteel);
    b.box({0, 2.4f, 0.06f}, {0.8f, 0.8f, 0.06f}, hex(0x1f5fbf), 0.02f);
    for (float side : {1.0f, -1.0f}) {
        const float z = 0.06f + side * 0.031f;
        auto bar = [&](float x0, float y0, float x1, float y1) {
            b.face({{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}}, {0, 0, side}, white);
        };
        bar(-0.2f, 2.1f, -0.1f, 2.7f);  // the stem
        bar(-0.1f, 2.6f, 0.12f, 2.7f);  // the bowl's top, side and foot
        bar(0.12f, 2.4f, 0.2f, 2.7f);
        bar(-0.1f, 2.4f, 0.12f, 2.5f);
    }
}

void build(ModelBuilder& b, author::Dressing kind) {
    switch (kind) {
        case author::Dressing::LampPost:
            return lamp_post(b);
        case author::Dressing::Tree:
            return tree(b);
        case author::Dressing::Bush:
            return bush(b);
        case author::Dressing::Fence:
            return fence(b);
        case author::Dressing::Building:
            return building(b);
        case author::Dressing::Barrier:
            return barrier(b);
        case author::Dressing::Bollard:
            return bollard(b);
        case author::Dressing::Sign:
            return sign(b);
    }
}

}  // namespace

std::string prop_model_text(const std::string& model, bool snow) {
    for (const auto& k : author::kDressingKinds) {
        if (model != k.model) continue;
        ModelBuilder b;
        build(b, k.kind);
        // Snow lies on whatever faces the sky, flat or gently sloped.
        if (snow) b.recolour_facing({0, 1, 0}, 0.4f, kSnow);
        // Ground contact darkens the foot of each prop, over a height in scale with it.
        b.shade_by_height(0.62f, std::min(k.size.y * 0.3f, 2.0f));
        return b.to_text();
    }
    return {};
}

std::vector<MediaFile> make_prop_models() {
    std::vector<MediaFile> out;
    for (const auto& k : author::kDressingKinds)
        for (bool snow : {false, true}) {
            const std::string text = prop_model_text(k.model, snow);
            out.push_back({"models/" + std::string(k.model) + (snow ? "_snow" : "") + ".json",
                           std::vector<std::uint8_t>(text.begin(), text.end())});
        }
    return out;
}

}  // namespace media_gen
