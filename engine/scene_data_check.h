// Checks of the scene data a component needs, run once a scene or template is built and its
// references are resolved. A component type declares what its data must hold once:
//     static void check_scene_data(const Car& car, engine::SceneDataCheck& check) {
//         check.require("wheel", car.wheel);
//         check.require_entries("LapTime", car.LapTime, 5, "laps");
//     }
// register_component finds it, and a gap fails the load with the file, the field's JSON location
// and what was expected, like every other content error, instead of failing a step in play.
// Depends on the object tree, references, assets and the content error.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_store.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

namespace scene_data_detail {
// What a set entry of the kind is written as; nullptr for plain values, which are always set.
inline const char* reference_kind(const Ref<Object>*) {
    return "a path to an object";
}
template <class T>
const char* reference_kind(const Ref<T>*) {
    return "a path to a component";
}
template <class T>
const char* reference_kind(const Asset<T>*) {
    return "an asset name";
}
inline const char* reference_kind(const void*) {
    return nullptr;
}
}  // namespace scene_data_detail

class SceneDataCheck {
public:
    // `at` is the component's JSON location in `file`, e.g. "/objects/2/components/0".
    SceneDataCheck(std::string file, std::string at) : file_(std::move(file)), at_(std::move(at)) {}

    // A reference (to an object, a component or an asset) that must be set.
    template <class R>
    void require(std::string_view field, const R& reference) {
        if (!reference)
            fail(field, std::string("expected ") + scene_data_detail::reference_kind(&reference) +
                            ", found none");
    }
    // A list that must hold `count` entries, one for each of the `count` `what` ("levels"; for a
    // count of 1 what the one entry is for). Entries that are references must be set.
    template <class E>
    void require_entries(std::string_view field, const std::vector<E>& list, std::size_t count,
                         std::string_view what) {
        if (list.size() < count)
            fail(field, "expected an entry for " +
                            (count == 1 ? "the " : "each of the " + std::to_string(count) + " ") +
                            std::string(what) + ", found " + std::to_string(list.size()));
        for (std::size_t i = 0; i < count; ++i)
            if (const char* kind = scene_data_detail::reference_kind(&list[i]); kind && !list[i])
                fail(std::string(field) + "/" + std::to_string(i),
                     std::string("expected ") + kind + ", found none");
    }

    const std::string& file() const { return file_; }
    const std::string& location() const { return at_; }

private:
    [[noreturn]] void fail(std::string_view field, const std::string& expected) const;

    std::string file_;
    std::string at_;
};

// Runs the declared check of every component in the trees of a scene file ("/objects/<i>/...")
// or of a template file (its root at ""); the first gap throws a ContentError.
void check_scene_data(const std::vector<std::unique_ptr<Object>>& scene_roots,
                      const std::string& file);
void check_scene_data(const Object& template_root, const std::string& file);

}  // namespace engine
