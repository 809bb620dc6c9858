// Checks of the scene data a component needs, run once a scene or template is built and its
// references are resolved. A reference that must be set is marked once, in `describe`:
//     v.field("wheel", wheel);
//     v.required("wheel");
// (a list so marked must hold at least one entry, each of them set). What a mark cannot say, a
// component type declares in a static `check_scene_data`:
//     static void check_scene_data(const Car& car, engine::SceneDataCheck& check) {
//         check.require_entries("LapTime", car.LapTime, 5, "laps");
//     }
// register_component finds both. Every gap of a file is collected, and the load fails with one
// SceneDataError that lists them all (file, JSON location, object, component and field), like
// every other content error, instead of failing a step in play.
// Depends on the object tree, references, assets and the content error.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/asset_store.h"
#include "engine/content_error.h"
#include "engine/object.h"
#include "engine/ref.h"

namespace engine {

class Component;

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

template <class T>
constexpr bool is_reference = false;
template <class T>
constexpr bool is_reference<Ref<T>> = true;
template <class T>
constexpr bool is_reference<Asset<T>> = true;
template <class T>
constexpr bool is_reference<std::vector<T>> = is_reference<T>;

template <class T>
constexpr bool is_list = false;
template <class T>
constexpr bool is_list<std::vector<T>> = true;
}  // namespace scene_data_detail

// Whether `v.required` may mark a field of this type: a reference or a list of references.
template <class F>
constexpr bool markable_as_required = scene_data_detail::is_reference<F>;

// One thing a component's scene data lacks.
struct SceneDataGap {
    std::string location;     // in the file: "/objects/2/children/0/components/1/fields/wheel"
    std::string object_path;  // "/Car/Body"
    std::string component;    // the component's type name
    std::string field;        // "wheel", "LapTime/3"; "" for the component as a whole
    std::string expected;     // "expected a path to an object, found none"
};

// Every gap of one file. One gap reads like any content error ("file at location: expected");
// several are listed a line each, and location() is the first one's.
class SceneDataError : public ContentError {
public:
    SceneDataError(std::string file, std::vector<SceneDataGap> gaps);
    const std::vector<SceneDataGap>& gaps() const { return gaps_; }

private:
    std::vector<SceneDataGap> gaps_;
};

class SceneDataCheck {
public:
    // `at` is the component's JSON location, e.g. "/objects/2/components/0"; gaps go to `out`.
    SceneDataCheck(const Component& component, std::string at, std::vector<SceneDataGap>& out)
        : component_(component), at_(std::move(at)), out_(out) {}

    // A reference (to an object, a component or an asset) that must be set. Where it always
    // must, mark the field in `describe` instead.
    template <class R>
    void require(std::string_view field, const R& reference) {
        if (!reference)
            report(field, std::string("expected ") + scene_data_detail::reference_kind(&reference) +
                              ", found none");
    }
    // A list that must hold `count` entries, one for each of the `count` `what` ("levels"; for a
    // count of 1 what the one entry is for). Entries that are references must be set.
    template <class E>
    void require_entries(std::string_view field, const std::vector<E>& list, std::size_t count,
                         std::string_view what) {
        if (list.size() < count)
            report(field, "expected an entry for " +
                              (count == 1 ? "the " : "each of the " + std::to_string(count) + " ") +
                              std::string(what) + ", found " + std::to_string(list.size()));
        for (std::size_t i = 0; i < count && i < list.size(); ++i)
            if (const char* kind = scene_data_detail::reference_kind(&list[i]); kind && !list[i])
                report(std::string(field) + "/" + std::to_string(i),
                       std::string("expected ") + kind + ", found none");
    }
    // What a field marked `v.required` must hold: a set reference, or a list of at least one
    // entry with every entry set.
    template <class R>
    void require_marked(std::string_view field, const R& reference) {
        if constexpr (scene_data_detail::is_list<R>) {
            if (reference.empty()) report(field, "expected at least one entry, found none");
            for (std::size_t i = 0; i < reference.size(); ++i)
                require(std::string(field) + "/" + std::to_string(i), reference[i]);
        } else {
            require(field, reference);
        }
    }
    // Any other gap: `expected` says what the content should hold ("expected a trigger
    // collider"); an empty `field` stands for the component as a whole. A second report at the
    // same place is dropped, so a rule and a mark on one field name it once.
    void report(std::string_view field, std::string expected);

private:
    const Component& component_;
    std::string at_;
    std::vector<SceneDataGap>& out_;
};

// Runs the marks and the declared checks of every component in the trees of a scene file
// ("/objects/<i>/...") or of a template file (its root at ""); throws a SceneDataError that lists
// every gap when there is any.
void check_scene_data(const std::vector<std::unique_ptr<Object>>& scene_roots,
                      const std::string& file);
void check_scene_data(const Object& template_root, const std::string& file);

}  // namespace engine
