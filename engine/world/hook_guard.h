// The hook boundary: what escapes a component's hook is logged with the object, the component
// and the hook, and goes no further. Part of the World (see engine/world.h); depends on the log.
#pragma once

#include <exception>
#include <string_view>

namespace engine {

class Component;

// Logs a hook's failure as an error naming the object, the component and the hook.
void report_hook_failure(const Component& component, std::string_view hook, const char* what);

// Runs `body` as the hook `hook` of `component`; an escaping exception is reported, not thrown.
template <class F>
void guarded(const Component& component, std::string_view hook, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        report_hook_failure(component, hook, e.what());
    } catch (...) {
        report_hook_failure(component, hook, "unknown exception");
    }
}

}  // namespace engine
