// Messages by method name and focus changes: calls reaching every component of an object (or
// of the world) that has the method or hook. Part of the World (see engine/world.h); depends
// on the object header and reflection.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/method_arg.h"
#include "engine/ref.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace engine::world_parts {

class Messages {
public:
    // Calls the named method on every component of the object that has one; none is no error.
    static void send(Object& object, std::string_view method, const MethodArg& arg);
    // on_focus on every live component of these roots.
    void notify_focus(const std::vector<std::unique_ptr<Object>>& roots, bool focused);

private:
    void collect_live(const Object& object);

    // Taken before the hooks run, so what they create or destroy does not disturb the walk;
    // kept for the next focus change.
    std::vector<Ref<Component>> live_;
};

}  // namespace engine::world_parts
