// The content checker for required references: walks the JSON of a scene or template file and
// reports every component field that its type's description marks with `v.required(name)` and
// the content leaves unset (missing, null, an empty list or a list with a null entry), with the
// file, the object's path and the field. Unlike the load, which stops at the first error, it
// lists every gap at once. Depends on the type registry and nlohmann-json.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct UnsetReference {
    std::string file;
    std::string object_path;  // "/Canvas/Loading"
    std::string component;    // its type name
    std::string field;
    std::string what;  // "missing", "null", "empty list" or "entry 3 is null"

    // "menu.json: /Canvas/Loading, Loading.fill_bar: null"
    std::string describe() const;
};

// `content` is a scene ({"name", "objects"}) or a template (one object tree). Components of
// unregistered types are skipped: the load reports those.
std::vector<UnsetReference> find_unset_required(const nlohmann::json& content,
                                                const std::string& file);

}  // namespace engine
