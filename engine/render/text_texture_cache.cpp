/*
 * Looks a text picture up by its content, draws and uploads it only on a miss, and frees it once
 * it has gone unasked long enough. get() stamps the entry it returns with the current frame;
 * end_frame() compares those stamps with the frame counter and then advances it, so it belongs
 * once at the end of each frame. Freed entries stay in the table as dead slots for get() to fill
 * again.
 */
#include "engine/render/text_texture_cache.h"

#include <functional>

namespace engine::render {

std::uint64_t TextTextureCache::key_of(const TextRequest& r) {
    std::uint64_t h = std::hash<std::string_view>{}(r.text);
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(r.pixel_size), static_cast<std::uint64_t>(r.wrap_width),
          static_cast<std::uint64_t>(r.align)})
        h = (h ^ part) * 0x100000001b3ull;
    return h;
}

bool TextTextureCache::matches(const Entry& e, const TextRequest& r) {
    return e.pixel_size == r.pixel_size && e.wrap_width == r.wrap_width && e.align == r.align &&
           e.text == r.text;
}

TextImage TextTextureCache::get(const TextRequest& request) {
    const std::uint64_t key = key_of(request);
    Entry* free_slot = nullptr;
    for (Entry& e : entries_) {
        if (!e.live) {
            if (!free_slot) free_slot = &e;
            continue;
        }
        // The hash only rejects quickly; matches() decides, so two texts with the same hash never
        // share a picture.
        if (e.key != key || !matches(e, request)) continue;
        e.last_used = frame_;
        return e.image;
    }
    TextImage image;
    // A failed text is kept too (as no texture), so it is not retried and logged every frame.
    if (rasterizer_.rasterize(request.text, request.pixel_size, request.wrap_width, request.align,
                              pixels_, image.metrics) &&
        pixels_.size.x > 0 && pixels_.size.y > 0)
        image.texture = maker_.upload(pixels_.size, pixels_.pixels.data());
    // Growing the table can move its entries, so the pointer is taken here, after the scan.
    if (!free_slot) free_slot = &entries_.emplace_back();
    // The slot's string keeps its storage from the text it held before.
    free_slot->text.assign(request.text);
    free_slot->pixel_size = request.pixel_size;
    free_slot->wrap_width = request.wrap_width;
    free_slot->align = request.align;
    free_slot->image = image;
    free_slot->last_used = frame_;
    free_slot->key = key;
    free_slot->live = true;
    ++live_;
    return image;
}

void TextTextureCache::end_frame() {
    for (Entry& e : entries_) {
        // A text last asked for in frame 10 survives the end of frame 129 (119 frames) and is
        // freed at the end of frame 130 (120).
        if (!e.live || frame_ - e.last_used < kKeepFrames) continue;
        if (e.image.texture != 0) maker_.release(e.image.texture);
        e.live = false;
        --live_;
    }
    ++frame_;
}

void TextTextureCache::clear() {
    for (Entry& e : entries_)
        if (e.live && e.image.texture != 0) maker_.release(e.image.texture);
    entries_.clear();
    live_ = 0;
}

}  // namespace engine::render
