// What loading a content file needs beside the JSON: the file's name for error messages and a
// way to turn a path written in the file into one of the objects being built.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

struct LoadContext {
    std::string file;
    // nullptr when the path leads to no object of the tree being loaded.
    std::function<Object*(std::string_view path)> resolve_object;
};

}  // namespace engine
