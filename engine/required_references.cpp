/*
 * Walks an object tree depth first and looks up each component's type in the registry, then tests
 * the fields marked required against the JSON. Gaps are appended to one list, an object's own
 * before those of its children. Parts with an unexpected shape are passed over, so one malformed
 * component does not hide gaps elsewhere.
 */
#include "engine/required_references.h"

#include "engine/type_registry.h"

namespace engine {

namespace {

// An empty result means the field is set. Only null, an empty list or a null entry counts as
// unset, so 0, false and "" pass. Just the first null entry is named: [1, null, null] gives "entry
// 1 is null".
std::string unset_reason(const nlohmann::json* value) {
    if (!value) return "missing";
    if (value->is_null()) return "null";
    if (value->is_array()) {
        if (value->empty()) return "empty list";
        for (std::size_t i = 0; i < value->size(); ++i)
            if ((*value)[i].is_null()) return "entry " + std::to_string(i) + " is null";
    }
    return "";
}

void walk(const nlohmann::json& object, const std::string& parent_path, const std::string& file,
          std::vector<UnsetReference>& out) {
    if (!object.is_object()) return;
    const auto name = object.find("name");
    // Each level appends its name to the parent's path; an object without a string name appears as
    // "?".
    const std::string path =
        parent_path + "/" +
        (name != object.end() && name->is_string() ? name->get<std::string>() : "?");
    if (const auto components = object.find("components");
        components != object.end() && components->is_array())
        for (const auto& c : *components) {
            // find() on a JSON value that is not an object returns end(), so stray entries are
            // skipped without throwing.
            const auto type = c.find("type");
            if (type == c.end() || !type->is_string()) continue;
            const TypeInfo* info = TypeRegistry::instance().find(type->get<std::string>());
            if (!info) continue;
            const auto fields = c.find("fields");
            for (const FieldInfo& f : info->fields) {
                if (!f.required) continue;
                // Stays null when "fields" is absent or not an object, so each required field of
                // the component is then reported as missing.
                const nlohmann::json* value = nullptr;
                if (fields != c.end() && fields->is_object())
                    if (const auto it = fields->find(f.name); it != fields->end()) value = &*it;
                if (std::string why = unset_reason(value); !why.empty())
                    out.push_back({file, path, info->name, f.name, std::move(why)});
            }
        }
    if (const auto children = object.find("children");
        children != object.end() && children->is_array())
        for (const auto& child : *children) walk(child, path, file, out);
}

}  // namespace

std::string UnsetReference::describe() const {
    return file + ": " + object_path + ", " + component + "." + field + ": " + what;
}

std::vector<UnsetReference> find_unset_required(const nlohmann::json& content,
                                                const std::string& file) {
    std::vector<UnsetReference> out;
    // An "objects" array marks a scene with several roots; anything else is walked as a single
    // tree. Roots get an empty parent path, so theirs begin with "/".
    if (const auto objects = content.find("objects");
        objects != content.end() && objects->is_array()) {
        for (const auto& root : *objects) walk(root, "", file, out);
    } else {
        walk(content, "", file, out);
    }
    return out;
}

}  // namespace engine
