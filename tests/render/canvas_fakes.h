// Texture stand-ins for canvas tests that run without GL: pictures get ids by name, texts a
// made-up size (half the pixel size per byte, one pixel size per line).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/render/canvas_textures.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/world.h"

namespace canvas_test {

class FakeTextures : public engine::render::CanvasTextures {
public:
    static constexpr unsigned kWhite = 1;
    static constexpr unsigned kText = 900;

    unsigned white() override { return kWhite; }
    unsigned picture(const std::string& name) override {
        auto [it, added] = ids_.try_emplace(name, static_cast<unsigned>(ids_.size() + 10));
        return it->second;
    }
    engine::render::TextImage text(const engine::render::TextRequest& r) override {
        texts.push_back({std::string(r.text), r.pixel_size, r.wrap_width, r.align});
        engine::render::TextImage image;
        image.metrics.line_height = r.pixel_size;
        image.metrics.size = {static_cast<int>(r.text.size()) * r.pixel_size / 2, r.pixel_size};
        image.metrics.caret = {image.metrics.size.x, 0};
        if (!r.text.empty()) image.texture = kText;
        return image;
    }
    // The picture a texture id stands for ("" for white and texts).
    std::string name_of(unsigned texture) const {
        for (const auto& [name, id] : ids_)
            if (id == texture) return name;
        return "";
    }

    struct Asked {
        std::string text;
        int pixel_size, wrap_width;
        engine::render::LineAlign align;
    };
    std::vector<Asked> texts;

private:
    std::map<std::string, unsigned> ids_;
};

// A UI object with a Rect (anchors at one point of the parent, pivot at its centre unless
// given) and, when `picture` is not empty, an Image showing it.
inline engine::Object& ui_object(engine::World& world, const std::string& name,
                                 engine::Object* parent, glm::vec2 position, glm::vec2 size,
                                 const std::string& picture = "") {
    engine::Object& o = world.create_object(name, parent);
    auto& rect = o.add_component<engine::ui::Rect>();
    rect.set_anchored_position(position);
    rect.set_size(size);
    if (!picture.empty()) o.add_component<engine::ui::Image>().picture = picture;
    return o;
}

}  // namespace canvas_test
