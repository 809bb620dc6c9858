// Checks of physics fields as content is read: a value the simulation cannot use fails the load
// with the file, the field's location and what was expected, instead of being replaced later.
// Depends on the engine's field loader.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/content_limits.h"

namespace engine {
struct RecordLoader;
struct LoadContext;
}  // namespace engine

namespace engine::physics {

[[noreturn]] void fail_field(const LoadContext& ctx, const std::string& at, std::string_view field,
                             const std::string& expected);

// In a `describe`, after the fields are visited: `problem()` says what was expected ("" when
// nothing is wrong); content that was read fails its load at `field` (see engine/field_io.h).
template <class V, class Problem>
void check_field(V& v, std::string_view field, Problem&& problem) {
    v.check(field, std::forward<Problem>(problem));
}

}  // namespace engine::physics
