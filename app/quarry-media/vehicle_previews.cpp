/*
 * Makes one PNG per vehicle by writing a small scene as JSON text, loading it into a fresh world,
 * adding the vehicle's model and drawing a single frame offscreen. The camera is worked out from
 * the vehicle's own measurements, so its distance differs with the size of the box. One context
 * and one renderer serve the whole list, and the pixels are read back straight after each draw,
 * before the next vehicle replaces them.
 */
#include "app/quarry-media/vehicle_previews.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <stdexcept>

#include "engine/asset_store.h"
#include "engine/modules/register_modules.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/pixels.h"
#include "engine/scene_manager.h"
#include "engine/template.h"
#include "engine/world.h"

namespace media_gen {

namespace {

std::vector<std::uint8_t> png_of(const std::vector<std::uint8_t>& rgba, glm::ivec2 size) {
    std::vector<std::uint8_t> out;
    auto sink = [](void* context, void* data, int bytes) {
        auto* to = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* from = static_cast<const std::uint8_t*>(data);
        to->insert(to->end(), from, from + bytes);
    };
    // The last argument is the row stride in bytes: four per pixel, no padding. stb returns 0 on
    // failure, and the exception then ends the whole batch, losing the pictures already made.
    if (!stbi_write_png_to_func(sink, &out, size.x, size.y, 4, rgba.data(), size.x * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

// A studio: pale sky, a floor and a camera looking down at the turntable from the front left,
// aimed at the middle of the vehicle's box (a roof sign's height on top) and just far enough
// back that every corner of the box falls inside the picture with a margin, across and up, so
// no tall or long vehicle is cut off.
std::string studio(const game::VehicleSpec& v) {
    constexpr double kPitch = 22, kYaw = 140, kFieldOfView = 40, kMargin = 0.86;
    // With the centre at half.y the box stands on y = 0, so the extra 0.3 is all added above the
    // roof.
    const glm::dvec3 half{v.width / 2, (v.height + 0.3) / 2, v.length / 2};
    const glm::dvec3 centre{0, half.y, 0};
    const glm::dvec3 forward{std::sin(glm::radians(kYaw)) * std::cos(glm::radians(kPitch)),
                             -std::sin(glm::radians(kPitch)),
                             std::cos(glm::radians(kYaw)) * std::cos(glm::radians(kPitch))};
    // This product is shorter than 1 because forward slopes down, hence the normalize; up comes
    // from two perpendicular unit vectors and needs none. A pitch of 90 would leave nothing to
    // normalize.
    const glm::dvec3 right = glm::normalize(glm::cross(glm::dvec3(0, 1, 0), forward));
    const glm::dvec3 up = glm::cross(forward, right);
    // tan(20 degrees) is 0.364, times the margin 0.313; across, 0.313 * 256 / 160 gives 0.501.
    const double tan_up = std::tan(glm::radians(kFieldOfView / 2)) * kMargin;
    const double tan_across = tan_up * kPreviewWidth / kPreviewHeight;
    double distance = 0;
    // The three bits of the index pick the signs: corner 5 is +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::dvec3 offset{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                corner & 4 ? half.z : -half.z};
        const double depth = glm::dot(offset, forward);
        // A corner lies distance + depth ahead of the camera, so it fits when its offset is at
        // most tan times that sum. One that is 1 up and 1 nearer than the centre (depth -1) needs
        // 1 / 0.313 + 1, about 4.2. The largest need wins.
        distance = std::max({distance, std::abs(glm::dot(offset, up)) / tan_up - depth,
                             std::abs(glm::dot(offset, right)) / tan_across - depth});
    }
    const glm::dvec3 at = centre - forward * distance;
    const auto number = [](double x) { return std::to_string(x); };
    return R"({"name": "Studio", "objects": [
        {"name": "Sky", "components": [{"type": "SkySettings", "fields": {
            "material": "materials/preview_sky.json", "fog_density": 0,
            "shadow_strength": 0.4}}]},
        {"name": "Floor", "components": [{"type": "Renderer", "fields": {
            "material": "materials/preview_floor.json", "shape": "Box", "size": [60, 0.02, 60]}}]},
        {"name": "Camera", "transform": {"position": [)" +
           number(at.x) + ", " + number(at.y) + ", " + number(at.z) + R"(], "rotation": [)" +
           number(kPitch) + ", " + number(kYaw) + R"(, 0]},
         "components": [{"type": "Camera", "fields": {"main": true, "field_of_view": )" +
           number(kFieldOfView) + "}}]}]}";
}

}  // namespace

std::vector<MediaFile> render_vehicle_previews(const std::filesystem::path& assets_root,
                                               std::string& why,
                                               const std::vector<game::VehicleSpec>& vehicles) {
    const glm::ivec2 size{kPreviewWidth, kPreviewHeight};
    auto context = engine::render::OffscreenContext::create(size, why);
    if (!context) return {};
    context->make_current();
    engine::register_modules();
    engine::assets().set_root(assets_root);
    std::vector<MediaFile> out;
    {
        // The block destroys the renderer while the context still exists.
        engine::render::FrameRenderer renderer;
        for (const game::VehicleSpec& v : vehicles) {
            engine::World world;
            world.scenes().load_scene_from_text(studio(v), "preview " + v.name);
            auto model = engine::assets().get<engine::Template>(game::vehicle_model(v));
            // The identity rotation (w first) at the origin matches the box studio() frames,
            // centred on x and z.
            world.instantiate(*model, glm::vec3(0), glm::quat(1, 0, 0, 0));
            world.tick(1.0 / 60);
            renderer.draw(world, size);
            out.push_back({"pictures/vehicle_" + v.name + ".png",
                           png_of(engine::render::read_rgba(size), size)});
        }
    }
    return out;
}

}  // namespace media_gen
