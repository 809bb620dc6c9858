// A scene as read from its file: its name and object trees, built outside any world until the
// World adopts them. Depends on objects only, so holders of scenes need no JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

struct SceneContent {
    std::string name;
    std::string file;
    std::vector<std::unique_ptr<Object>> roots;
};

}  // namespace engine
