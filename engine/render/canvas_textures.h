// Where the canvas's draw list gets its textures from: pictures by name, the white texture for
// flat colours, and texts made into textures. The GL side implements it; tests of the draw
// list stand in for it without a GL context.
#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/text_rasterizer.h"

namespace engine::render {

// One text as the canvas asks for it; the same request gets the same texture back.
struct TextRequest {
    std::string_view text;
    int pixel_size = 0;
    // 0: lines break only at line breaks.
    int wrap_width = 0;
    LineAlign align = LineAlign::Left;
};

// A text's texture (0 when there is nothing to draw) with its size and caret place.
struct TextImage {
    unsigned texture = 0;
    TextMetrics metrics;
};

class CanvasTextures {
public:
    virtual ~CanvasTextures() = default;
    virtual unsigned white() = 0;
    virtual unsigned picture(const std::string& name) = 0;
    // The picture's size in pixels; 0 by 0 when it is not known (it is then drawn whole).
    virtual glm::ivec2 picture_size(const std::string& /*name*/) { return {0, 0}; }
    virtual TextImage text(const TextRequest& request) = 0;
};

}  // namespace engine::render
