// Texts made into pictures with SDL2_ttf and the DejaVu Sans font: white glyphs whose alpha is
// the coverage, so the canvas tints them with the text's colour. No GL here.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/text_layout.h"

typedef struct _TTF_Font TTF_Font;

namespace engine::render {

// Where the lines of a text sit within the width of the widest one.
enum class LineAlign { Left, Centre, Right };

// RGBA8, top row first.
struct RgbaImage {
    glm::ivec2 size{0};
    std::vector<std::uint8_t> pixels;
};

// What the canvas needs to know of a text picture besides its pixels.
struct TextMetrics {
    glm::ivec2 size{0};
    // One line's height in pixels (the font's line spacing).
    int line_height = 0;
    // Where a caret after the text goes: x from the picture's left, y of the last line's top
    // from the picture's top.
    glm::ivec2 caret{0};
};

inline constexpr const char* kUiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextRasterizer {
public:
    explicit TextRasterizer(std::filesystem::path font_file = kUiFontPath);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // Draws `text` at a font size of `pixel_size`, wrapped at `wrap_width` pixels (0: only at
    // line breaks), into `out`. False when the font cannot be opened (logged once) or the text
    // cannot be drawn (logged); `out` is then empty. An empty text gives an empty picture
    // with the metrics of one line.
    bool rasterize(std::string_view text, int pixel_size, int wrap_width, LineAlign align,
                   RgbaImage& out, TextMetrics& metrics);

private:
    TTF_Font* font(int pixel_size);
    int width_of(TTF_Font* font, std::string_view piece);
    bool draw_line(TTF_Font* font, std::string_view line, glm::ivec2 at, RgbaImage& out);

    std::filesystem::path font_file_;
    bool ttf_ready_ = false;
    bool font_missing_ = false;
    std::vector<std::pair<int, TTF_Font*>> fonts_;
    std::vector<TextLine> lines_;
    // SDL_ttf wants NUL-terminated text.
    std::string piece_;
};

}  // namespace engine::render
