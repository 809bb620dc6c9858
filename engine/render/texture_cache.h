// Pictures as GL textures: assets/pictures/<name>.png read once and kept, and a 1×1 white
// texture for everything drawn without one. Needs a current GL context for its whole life.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/gl.h"

namespace engine::render {

class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // assets/pictures/<name>.png, cached, its top row at v = 0; an unknown or unreadable
    // picture is a warning log item (once per name) and the white texture.
    GLuint get(const std::string& picture_name);
    GLuint white();
    // The white texture, or a picture from get() without a see-through texel.
    bool opaque(GLuint texture) const;
    // The picture's size in pixels (loading it as get does); 0 by 0 for one that failed.
    glm::ivec2 size(const std::string& picture_name);
    // For pictures made at run time (text): uploads RGBA8 rows, top row first (at v = 0), and
    // returns a new texture the caller frees with glDeleteTextures.
    GLuint upload_rgba(glm::ivec2 size, const std::uint8_t* rgba);

private:
    GLuint load(const std::string& picture_name);

    GLuint white_ = 0;
    // 0 for a name that failed: it is reported once and drawn white from then on.
    std::unordered_map<std::string, GLuint> textures_;
    std::unordered_set<GLuint> opaque_;
    std::unordered_map<std::string, glm::ivec2> sizes_;
};

}  // namespace engine::render
