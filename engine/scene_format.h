// Reading scene and template files: JSON object trees with their components and fields. Trees
// are built outside any world; the World adopts them. Every content error names the file, the
// JSON location and what was expected. Depends on objects, reflection and nlohmann/json.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/scene_content.h"

namespace engine {

// Reads and parses a JSON file; a missing file, one that is not a regular file (a pipe, a
// device), one larger than `max_bytes` or bad JSON is a ContentError.
nlohmann::json read_json_file(const std::filesystem::path& file);
nlohmann::json read_json_file(const std::filesystem::path& file, std::uintmax_t max_bytes);
// Parses JSON text; `file` names it in errors. Nesting deeper than any content needs and numbers
// beyond a double are content errors too.
nlohmann::json parse_json(std::string_view text, const std::string& file);

// {"name": ..., "objects": [object, ...]}
SceneContent build_scene(const nlohmann::json& document, const std::string& file);
// One object tree: {"name": ..., "components": [...], "children": [...]}
std::unique_ptr<Object> build_tree(const nlohmann::json& document, const std::string& file);

}  // namespace engine
