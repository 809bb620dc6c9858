// The canvas's text textures, kept by what they show (text, pixel size, wrap width, line
// alignment) so a steady frame makes none; one not asked for in a while is freed. Textures are
// made and freed through a TextureMaker, so the keeping is tested without GL. The entries live
// in slots reserved up front and reused when freed, so texts that change every frame (a
// speedometer, a clock) cost a texture each but no allocation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/canvas_textures.h"
#include "engine/render/text_rasterizer.h"

namespace engine::render {

class TextureMaker {
public:
    virtual ~TextureMaker() = default;
    virtual unsigned upload(glm::ivec2 size, const std::uint8_t* rgba) = 0;
    virtual void release(unsigned texture) = 0;
};

// The colour is not part of the key: texts are white pictures tinted when drawn, so a fading
// text keeps its texture.
class TextTextureCache {
public:
    // Frames a text may go unasked before its texture is freed.
    static constexpr std::uint64_t kKeepFrames = 120;

    TextTextureCache(TextRasterizer& rasterizer, TextureMaker& maker)
        : rasterizer_(rasterizer), maker_(maker) {
        entries_.reserve(kReservedSlots);
    }
    ~TextTextureCache() { clear(); }
    TextTextureCache(const TextTextureCache&) = delete;
    TextTextureCache& operator=(const TextTextureCache&) = delete;

    TextImage get(const TextRequest& request);
    // Frees the textures of texts not asked for in the last kKeepFrames frames.
    void end_frame();
    void clear();
    std::size_t size() const { return live_; }
    // Slots reserved at the start: beyond them the table grows.
    static constexpr std::size_t kReservedSlots = 256;

private:
    struct Entry {
        std::string text;
        int pixel_size;
        int wrap_width;
        LineAlign align;
        TextImage image;
        std::uint64_t last_used;
        std::uint64_t key;
        bool live;
    };
    static std::uint64_t key_of(const TextRequest& request);
    static bool matches(const Entry& entry, const TextRequest& request);

    TextRasterizer& rasterizer_;
    TextureMaker& maker_;
    std::vector<Entry> entries_;
    std::size_t live_ = 0;
    std::uint64_t frame_ = 0;
    RgbaImage pixels_;
};

}  // namespace engine::render
