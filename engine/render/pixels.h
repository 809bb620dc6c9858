// Reading back what was drawn and saving it: for tests, the benchmark and screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <vector>

namespace engine::render {

// RGBA8 of the bound read framebuffer, `size` from its lower left corner, top row first.
std::vector<std::uint8_t> read_rgba(glm::ivec2 size);
// A PNG of RGBA8 rows, top row first; false and the reason in `why` when it cannot be written.
bool write_png(const std::filesystem::path& file, glm::ivec2 size,
               std::span<const std::uint8_t> rgba, std::string& why);

}  // namespace engine::render
