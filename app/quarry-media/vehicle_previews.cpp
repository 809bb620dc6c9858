/*
 * Turns the menu author's list of vehicles into PNG files by drawing each in a small scene of its
 * own. The GL context must be current, the modules registered and the asset root set before the
 * first scene loads. Then, for each vehicle, studio text becomes a world, the model is placed in
 * it, and the drawn frame is read back and encoded. One context and one renderer serve the whole
 * list.
 */
#include "app/quarry-media/vehicle_previews.h"

#include <stb/stb_image_write.h>

#include <memory>
#include <stdexcept>

#include "app/quarry-menu-author/vehicles.h"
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
    // The encoder takes a plain function pointer, so this lambda can't capture anything and gets
    // the output vector through the context pointer. It appends, so data in several pieces would
    // work too.
    auto sink = [](void* context, void* data, int bytes) {
        auto* to = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* from = static_cast<const std::uint8_t*>(data);
        to->insert(to->end(), from, from + bytes);
    };
    // The pixels must be tightly packed RGBA, as the row stride is size.x * 4. At 256 by 160 that
    // is 163840 bytes.
    if (!stbi_write_png_to_func(sink, &out, size.x, size.y, 4, rgba.data(), size.x * 4))
        throw std::runtime_error("PNG encoding failed");
    return out;
}

// A studio: pale sky, a floor and a camera looking down at the turntable from the front left.
std::string studio(double length) {
    // Longer vehicles push the camera back along the same line of sight. A length of 4 gives 6.8
    // and a camera near (-4.22, 2.86, 5.1). The minus sign is part of the text below, so the
    // distance must stay positive.
    const double distance = 3.2 + length * 0.9;
    const std::string d = std::to_string(distance * 0.62), h = std::to_string(distance * 0.42),
                      z = std::to_string(distance * 0.75);
    return R"({"name": "Studio", "objects": [
        {"name": "Sky", "components": [{"type": "SkySettings", "fields": {
            "material": "materials/preview_sky.json", "fog_density": 0}}]},
        {"name": "Floor", "components": [{"type": "Renderer", "fields": {
            "material": "materials/preview_floor.json", "shape": "Box", "size": [60, 0.02, 60]}}]},
        {"name": "Camera", "transform": {"position": [-)" +
           d + ", " + h + ", " + z + R"(], "rotation": [22, 140, 0]},
         "components": [{"type": "Camera", "fields": {"main": true, "field_of_view": 40}}]}]})";
}

}  // namespace

std::vector<MediaFile> render_vehicle_previews(const std::filesystem::path& assets_root,
                                               std::string& why) {
    const glm::ivec2 size{kPreviewWidth, kPreviewHeight};
    auto context = engine::render::OffscreenContext::create(size, why);
    if (!context) return {};
    context->make_current();
    engine::register_modules();
    engine::assets().set_root(assets_root);
    std::vector<MediaFile> out;
    {
        engine::render::FrameRenderer renderer;
        for (const menu_author::VehicleSpec& v : menu_author::vehicles()) {
            // A new world for each vehicle keeps the previous model out of the picture.
            engine::World world;
            world.scenes().load_scene_from_text(studio(v.length), "preview " + v.name);
            auto model = engine::assets().get<engine::Template>(menu_author::vehicle_model(v));
            world.instantiate(*model, glm::vec3(0), glm::quat(1, 0, 0, 0));
            world.tick(1.0 / 60);
            // The read-back is given only a size, so it must follow this draw before the next
            // vehicle is drawn.
            renderer.draw(world, size);
            out.push_back({"pictures/vehicle_" + v.name + ".png",
                           png_of(engine::render::read_rgba(size), size)});
        }
    }
    return out;
}

}  // namespace media_gen
