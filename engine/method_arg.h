// The one argument a method called by name may take: nothing, an int, a float, a bool, a string
// or an object. Buttons, timed calls and messages pass these.
#pragma once

#include <string>
#include <variant>

#include "engine/ref.h"

namespace engine {

class Object;

using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

}  // namespace engine
