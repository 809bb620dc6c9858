// Small helpers the game's components share: showing and hiding referenced objects, stored
// keys, the time scale, finding by tag, and the vehicle's rigid body.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace engine {
class RigidBody;
}

namespace game {

// Shows or hides a reference that the scene must set; an unset one throws MissingReference,
// which the hook boundary logs.
inline void set_shown(const engine::Ref<engine::Object>& object, bool shown) {
    object->set_active(shown);
}
// Shows or hides the object when it is set; skipped otherwise.
inline void set_shown_if_present(const engine::Ref<engine::Object>& object, bool shown) {
    if (object) object->set_active(shown);
}
void set_all_shown(const std::vector<engine::Ref<engine::Object>>& objects, bool shown);

int stored_int(const char* key);
void store_int(const char* key, int value);
float stored_float(const char* key);

void set_time_scale(float scale);
// The first active object with the tag, or nullptr.
engine::Object* find_tagged(std::string_view tag);
// The first object with the tag in scene order, active or not, or nullptr.
engine::Object* find_tagged_including_hidden(std::string_view tag);
// The rigid body on the object or its nearest parent, or nullptr.
engine::RigidBody* rigid_body_of(engine::Object& object);
// Holds (kinematic) or frees a vehicle; skipped when it has no rigid body.
void set_held(engine::Object& object, bool held);

// Logs that an array of scene data has no entry at the index.
void report_missing_element(std::string_view what, int index, std::size_t size);
// `values[index]` when the index is in range; otherwise logs what is missing and returns
// nullptr, so one bad index in scene data does not stop the rest of a step.
template <class T>
const T* element(const std::vector<T>& values, int index, std::string_view what) {
    if (index >= 0 && static_cast<std::size_t>(index) < values.size()) return &values[index];
    report_missing_element(what, index, values.size());
    return nullptr;
}

}  // namespace game
