/*
 * Turns an exception caught by guarded() into one log entry that says where it came from.
 */
#include "engine/world/hook_guard.h"

#include <string>

#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace engine {

void report_hook_failure(const Component& component, std::string_view hook, const char* what) {
    // The hook name is copied because a string_view cannot be joined to a literal with +.
    log().write(log_items::hook_failed, "exception in " + std::string(hook) + " of component '" +
                                            component.type_name() + "' on object \"" +
                                            component.object().path() + "\": " + what);
}

}  // namespace engine
