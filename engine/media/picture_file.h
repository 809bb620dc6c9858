// Pictures under assets/pictures/: PNG files decoded to RGBA8 rows, top row first. The decoder
// (libpng) checks every chunk's CRC and the image data's length and checksum, so a damaged file
// is a ContentError naming the file and the chunk, never a picture drawn wrong.
// Depends on the content error type and libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct PictureData {
    glm::ivec2 size{0};
    // size.x × size.y × 4 bytes: R, G, B, A, rows from the top.
    std::vector<std::uint8_t> rgba;
};

// Decodes a PNG image; `file` names it in errors. A ContentError at "chunk <name>" for a damaged
// chunk (a CRC mismatch, a bad length), at "image data" for data that ends early or fails its
// checksum, and at "" for a file that is no PNG at all. Warnings (a damaged ancillary chunk)
// are errors too: the file is not what was made.
PictureData decode_png(std::span<const std::uint8_t> bytes, const std::string& file);
// Reads and decodes a PNG file (a ContentError when it cannot be read).
PictureData read_png_file(const std::filesystem::path& file);

// "backdrop" → "pictures/backdrop.png", the asset name of a picture.
std::string picture_asset(const std::string& picture_name);

}  // namespace engine
