/*
 * Turns a string into a white RGBA picture whose alpha holds the glyphs. The text is first broken
 * into lines using the font's own measurements, then the picture is sized to the widest line, and
 * each line is rendered and merged into it. Fonts stay open per pixel size until destruction. The
 * line list and string buffer are members reused by each call, so one instance must not be used
 * from two threads at once.
 */
#include "engine/render/text_rasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/log.h"
#include "engine/render/canvas_log_items.h"

namespace engine::render {

// If the library fails to start, the object still exists, but font() then gives null and
// rasterize() returns false.
TextRasterizer::TextRasterizer(std::filesystem::path font_file) : font_file_(std::move(font_file)) {
    // TTF_Init counts its callers, so every rasterizer pairs it with a TTF_Quit of its own.
    ttf_ready_ = TTF_Init() == 0;
    if (!ttf_ready_)
        log().write(log_items::canvas_text_failed,
                    std::string("canvas: the font library did not start: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    // Fonts have to be closed before TTF_Quit, which may shut down the library they belong to.
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    if (ttf_ready_) TTF_Quit();
}

// Finds the open font of this size or opens it; the returned pointer stays owned by fonts_. One
// failed open sets font_missing_, which blocks every later open, whatever the size, while sizes
// already open keep working.
TTF_Font* TextRasterizer::font(int pixel_size) {
    for (auto& [size, font] : fonts_)
        if (size == pixel_size) return font;
    if (!ttf_ready_ || font_missing_) return nullptr;
    TTF_Font* opened = TTF_OpenFont(font_file_.c_str(), pixel_size);
    if (!opened) {
        font_missing_ = true;
        log().write(log_items::canvas_font_missing,
                    "canvas: cannot open the UI font " + font_file_.string() + " (" +
                        TTF_GetError() + "); texts are not drawn. It comes with fonts-dejavu-core");
        return nullptr;
    }
    fonts_.emplace_back(pixel_size, opened);
    return opened;
}

// A measuring error counts as width 0. Overwrites piece_, as draw_line() does, so neither may be
// passed a view into that buffer.
int TextRasterizer::width_of(TTF_Font* font, std::string_view piece) {
    piece_.assign(piece);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, piece_.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Renders one line and merges its alpha into `out` with the top left corner at `at`. The surface
// is freed on success and failure alike once it exists.
bool TextRasterizer::draw_line(TTF_Font* font, std::string_view line, glm::ivec2 at,
                               RgbaImage& out) {
    piece_.assign(line);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(font, piece_.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return false;
    const SDL_PixelFormat& format = *surface->format;
    const bool ok = format.BytesPerPixel == 4 && SDL_LockSurface(surface) == 0;
    if (ok) {
        // A rendered surface can be larger than the space left, so it is clipped to the picture:
        // one 30 high at y 40 in a picture 60 high copies only 20 rows.
        const int w = std::min(surface->w, out.size.x - at.x);
        const int h = std::min(surface->h, out.size.y - at.y);
        for (int y = 0; y < h; ++y) {
            // The pitch is in bytes and may include padding, so the row is found before casting to
            // 32-bit pixels.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
            std::uint8_t* dst =
                out.pixels.data() + (static_cast<std::size_t>(at.y + y) * out.size.x + at.x) * 4;
            // The format's mask and shift pick out alpha whatever the channel order.
            for (int x = 0; x < w; ++x, dst += 4) {
                const auto alpha =
                    static_cast<std::uint8_t>((row[x] & format.Amask) >> format.Ashift);
                // Overlapping glyph boxes of neighbouring lines keep the stronger coverage.
                dst[3] = std::max(dst[3], alpha);
            }
        }
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    return ok;
}

bool TextRasterizer::rasterize(std::string_view text, int pixel_size, int wrap_width,
                               LineAlign align, RgbaImage& out, TextMetrics& metrics) {
    out.size = {0, 0};
    out.pixels.clear();
    metrics = {};
    // Sizes below 1 are opened as 1.
    TTF_Font* f = font(std::max(1, pixel_size));
    if (!f) return false;
    metrics.line_height = TTF_FontLineSkip(f);
    // Set before the empty check, so an empty text still reports the height of a line.
    metrics.size.y = metrics.line_height;
    if (text.empty()) return true;

    wrap_text(
        text, wrap_width, [&](std::string_view piece) { return width_of(f, piece); }, lines_);
    int widest = 0;
    for (const TextLine& line : lines_) widest = std::max(widest, line.width);
    // The height counts empty lines too. If no line has any width, the picture has no pixels, yet
    // the call succeeds.
    out.size = {widest, metrics.line_height * static_cast<int>(lines_.size())};
    metrics.size = out.size;
    out.pixels.assign(static_cast<std::size_t>(out.size.x) * out.size.y * 4, 0);
    // White throughout; only the alpha carries the glyphs.
    for (std::size_t i = 0; i < out.pixels.size(); i += 4)
        out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;

    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const TextLine& line = lines_[i];
        // With a widest line of 100 and this one 60, spare is 40: x becomes 0, 20 or 40 for left,
        // centre and right.
        const int spare = widest - line.width;
        const int x = align == LineAlign::Left ? 0 : align == LineAlign::Centre ? spare / 2 : spare;
        const int y = static_cast<int>(i) * metrics.line_height;
        // Overwritten for each line so that the last one wins. It comes before the skip below so
        // that a trailing newline still moves the caret down: "ab\n" with a line height of 20,
        // left aligned, ends at {0, 20}.
        metrics.caret = {x + line.width, y};
        // SDL_ttf reports an error for text of zero width, which would make a blank line fail the
        // whole picture.
        if (line.end == line.begin || line.width == 0) continue;
        if (!draw_line(f, text.substr(line.begin, line.end - line.begin), {x, y}, out)) {
            log().write(
                log_items::canvas_text_failed,
                "canvas: cannot draw the text \"" + std::string(text) + "\": " + TTF_GetError());
            out.size = {0, 0};
            out.pixels.clear();
            return false;
        }
    }
    return true;
}

}  // namespace engine::render
