/*
 * Answers text requests from a hash map and, on a miss, rasterizes the text and uploads the
 * picture. Each hit stamps its entry with the current frame number; end_frame() drops stale
 * entries and then advances that number, so it should run once per frame.
 */
#include "engine/render/text_texture_cache.h"

#include <functional>

namespace engine::render {

// Different requests may share a key: the map allows duplicates and matches() compares the real
// fields.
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
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (!matches(it->second, request)) continue;
        it->second.last_used = frame_;
        return it->second.image;
    }
    // A picture without pixels, as an empty text gives, is not uploaded, but its metrics are kept.
    TextImage image;
    // A failed text is kept too (as no texture), so it is not retried and logged every frame.
    if (rasterizer_.rasterize(request.text, request.pixel_size, request.wrap_width, request.align,
                              pixels_, image.metrics) &&
        pixels_.size.x > 0 && pixels_.size.y > 0)
        image.texture = maker_.upload(pixels_.size, pixels_.pixels.data());
    entries_.emplace(key, Entry{std::string(request.text), request.pixel_size, request.wrap_width,
                                request.align, image, frame_});
    // The texture stays owned by the cache, so the caller must not free it or hold on to it past
    // eviction.
    return image;
}

void TextTextureCache::end_frame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A text last requested in frame 10 is dropped at the end of frame 130, when the
        // difference reaches 120.
        if (frame_ - it->second.last_used >= kKeepFrames) {
            if (it->second.image.texture != 0) maker_.release(it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

// Also run by the destructor, so the TextureMaker must outlive the cache.
void TextTextureCache::clear() {
    for (auto& [key, entry] : entries_)
        if (entry.image.texture != 0) maker_.release(entry.image.texture);
    entries_.clear();
}

}  // namespace engine::render
