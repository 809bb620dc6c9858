/*
 * Delivers calls through guarded(), so a component that throws does not keep the rest from being
 * reached. send() goes by method name on one object, whether or not the component is live;
 * notify_focus() first lists the live components under all roots, then calls them.
 */
#include "engine/world/messages.h"

#include "engine/object.h"
#include "engine/type_registry.h"
#include "engine/world/component_record.h"
#include "engine/world/hook_guard.h"

namespace engine::world_parts {

void Messages::send(Object& object, std::string_view method, const MethodArg& arg) {
    const auto& components = object.components();
    // By index, as an invoked method may add components and make the vector reallocate.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        const MethodInfo* m = c.type().find_method(method);
        if (!m) continue;
        guarded(c, method, [&] { m->invoke(c, arg); });
    }
}

void Messages::collect_live(const Object& object) {
    for (const auto& c : object.components())
        if (record(*c).live()) live_.emplace_back(*c);
    for (const auto& child : object.children()) collect_live(*child);
}

void Messages::notify_focus(const std::vector<std::unique_ptr<Object>>& roots, bool focused) {
    live_.clear();
    for (const auto& r : roots) collect_live(*r);
    // Moved out first: a focus hook may change focus again.
    std::vector<Ref<Component>> batch;
    batch.swap(live_);
    // Checked again because an earlier focus hook may have disabled this one.
    for (auto& ref : batch)
        if (Component* c = ref.get(); c && record(*c).live())
            guarded(*c, "on_focus", [&] { c->on_focus(focused); });
    batch.clear();
    // Hands the storage back for the next call.
    live_.swap(batch);
}

}  // namespace engine::world_parts
