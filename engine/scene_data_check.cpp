/*
 * Walks built object trees, lets each component's type check it, and throws a single
 * SceneDataError holding every gap reported. check_tree() extends the JSON location as it descends
 * and gives each component a SceneDataCheck, whose report() appends to one list shared by the
 * whole walk. Nothing is thrown for a gap until the walk is over, and an empty list throws
 * nothing.
 */
#include "engine/scene_data_check.h"

#include "engine/component.h"
#include "engine/type_registry.h"

namespace engine {

namespace {

// An empty field places the gap on the component itself. Otherwise "/objects/0/components/1" with
// the field "fill_bar" becomes "/objects/0/components/1/fields/fill_bar".
std::string gap_location(const std::string& component_at, std::string_view field) {
    return field.empty() ? component_at : component_at + "/fields/" + std::string(field);
}

std::string first_location(const std::vector<SceneDataGap>& gaps) {
    return gaps.empty() ? std::string() : gaps.front().location;
}

std::string message(const std::string& file, const std::vector<SceneDataGap>& gaps) {
    if (gaps.size() == 1)
        return file + " at " + gaps.front().location + ": " + gaps.front().expected;
    std::string out = file + ": " + std::to_string(gaps.size()) + " gaps in the scene data:";
    for (const SceneDataGap& g : gaps)
        out += "\n  " + g.object_path + ", " + g.component +
               (g.field.empty() ? "" : "." + g.field) + " (at " + g.location + "): " + g.expected;
    return out;
}

// A built tree mirrors its file: children and components in the order they are written, so the
// JSON location of each component follows from its place in the tree.
void check_tree(const Object& object, const std::string& at, std::vector<SceneDataGap>& gaps) {
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        const Component& c = *components[i];
        SceneDataCheck check(c, at + "/components/" + std::to_string(i), gaps);
        // The type's own rules first: where they and a mark name one field, theirs is the more
        // telling line.
        if (auto rules = c.type().check_scene_data) rules(c, check);
        if (auto marks = c.type().check_required) marks(c, check);
    }
    // A parent's own gaps come before those of its children. The second child of the first root is
    // walked at "/objects/0/children/1".
    const auto& children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i)
        check_tree(*children[i], at + "/children/" + std::to_string(i), gaps);
}

void throw_gaps(const std::string& file, std::vector<SceneDataGap> gaps) {
    if (!gaps.empty()) throw SceneDataError(file, std::move(gaps));
}

}  // namespace

// The base class is initialised before gaps_, so first_location() and message() read the list
// before it is moved into the member.
SceneDataError::SceneDataError(std::string file, std::vector<SceneDataGap> gaps)
    : ContentError(file, first_location(gaps), WholeMessage{message(file, gaps)}),
      gaps_(std::move(gaps)) {}

void SceneDataCheck::report(std::string_view field, std::string expected) {
    std::string location = gap_location(at_, field);
    // The first report for a location wins and later ones are dropped, which is why the order of
    // the two checks in check_tree() matters.
    for (const SceneDataGap& g : out_)
        if (g.location == location) return;
    out_.push_back({std::move(location), component_.object().path(), component_.type_name(),
                    std::string(field), std::move(expected)});
}

void check_scene_data(const std::vector<std::unique_ptr<Object>>& scene_roots,
                      const std::string& file) {
    std::vector<SceneDataGap> gaps;
    for (std::size_t i = 0; i < scene_roots.size(); ++i)
        check_tree(*scene_roots[i], "/objects/" + std::to_string(i), gaps);
    throw_gaps(file, std::move(gaps));
}

void check_scene_data(const Object& template_root, const std::string& file) {
    std::vector<SceneDataGap> gaps;
    // A template file is itself one object, so its locations start at the top, as in
    // "/components/0", without an "/objects" part.
    check_tree(template_root, "", gaps);
    throw_gaps(file, std::move(gaps));
}

}  // namespace engine
