#include "engine/scene_data_check.h"

#include "engine/component.h"
#include "engine/content_error.h"
#include "engine/type_registry.h"

namespace engine {

void SceneDataCheck::fail(std::string_view field, const std::string& expected) const {
    throw ContentError(file_, at_ + "/fields/" + std::string(field), expected);
}

namespace {
// A built tree mirrors its file: children and components in the order they are written, so the
// JSON location of each component follows from its place in the tree.
void check_tree(const Object& object, const std::string& at, const std::string& file) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i];
        if (auto check = c.type().check_scene_data) {
            SceneDataCheck data(file, at + "/components/" + std::to_string(i));
            check(c, data);
        }
    }
    const auto& children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        check_tree(*children[i], at + "/children/" + std::to_string(i), file);
}
}  // namespace

void check_scene_data(const std::vector<std::unique_ptr<Object>>& scene_roots,
                      const std::string& file) {
    for (std::size_t i = 0; i < scene_roots.size(); ++i)
        check_tree(*scene_roots[i], "/objects/" + std::to_string(i), file);
}

void check_scene_data(const Object& template_root, const std::string& file) {
    check_tree(template_root, "", file);
}

}  // namespace engine
