// What a path is when it is not a regular file, for content errors. Only regular files are read
// as content: opening a pipe or a device blocks or never ends. Depends on the standard library.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// "" for a regular file, else what it is instead ("it does not exist", "it is a folder", ...).
std::string not_a_regular_file(const std::filesystem::path& file);

}  // namespace engine
