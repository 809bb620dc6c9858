/*
 * Copies pixels from GL into memory and encodes such pixels as a PNG file. Both functions use
 * unpadded RGBA rows from the top down, so the result of read_rgba can go straight to write_png
 * with the same size.
 */
#include "engine/render/pixels.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/render/gl.h"

namespace engine::render {

// Rows are swapped in place from both ends inwards: with five rows, 0 trades with 4 and 1 with 3,
// while row 2 stays.
std::vector<std::uint8_t> read_rgba(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) return {};
    const auto row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL counts rows from the bottom; pictures are stored from the top.
    for (std::size_t top = 0, bottom = static_cast<std::size_t>(size.y) - 1; top < bottom;
         ++top, --bottom)
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row));
    return pixels;
}

bool write_png(const std::filesystem::path& file, glm::ivec2 size,
               std::span<const std::uint8_t> rgba, std::string& why) {
    // The encoder gets no buffer length, so the size must match exactly: a 2x2 picture needs 16
    // bytes.
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        why = "the picture is " + std::to_string(rgba.size()) + " bytes, not " +
              std::to_string(size.x) + "x" + std::to_string(size.y) + " RGBA";
        return false;
    }
    if (stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine::render
