/*
 * Loads a named picture on its first request and hands out its GL texture, with one shared white
 * texture standing in for an empty name or a failed load. A new name goes from get() to load(),
 * which uploads it through upload_rgba() and records its size and whether it is solid; size() and
 * opaque() answer from those records. The destructor deletes the pictures and the white texture,
 * but not textures a caller made with upload_rgba().
 */
#include "engine/render/texture_cache.h"

#include "engine/asset_store.h"
#include "engine/media/picture_file.h"
#include "engine/render/render_log_items.h"

namespace engine::render {

TextureCache::~TextureCache() {
    for (const auto& [name, id] : textures_)
        if (id) glDeleteTextures(1, &id);
    if (white_) glDeleteTextures(1, &white_);
}

GLuint TextureCache::upload_rgba(glm::ivec2 size, const std::uint8_t* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter needs mipmaps, and only level 0 exists here; load() switches
    // the filter once it has generated the rest.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return id;
}

GLuint TextureCache::white() {
    if (!white_) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        white_ = upload_rgba({1, 1}, pixel);
    }
    return white_;
}

bool TextureCache::opaque(GLuint texture) const {
    // Zero is ruled out first because white_ is itself 0 until white() has run.
    return texture != 0 && (texture == white_ || opaque_.contains(texture));
}

GLuint TextureCache::get(const std::string& picture_name) {
    if (picture_name.empty()) return white();
    auto it = textures_.find(picture_name);
    if (it == textures_.end()) it = textures_.emplace(picture_name, load(picture_name)).first;
    return it->second ? it->second : white();
}

glm::ivec2 TextureCache::size(const std::string& picture_name) {
    get(picture_name);
    // An empty name never reaches load(), so it has no entry here and gives 0 by 0 too.
    auto it = sizes_.find(picture_name);
    return it == sizes_.end() ? glm::ivec2(0) : it->second;
}

GLuint TextureCache::load(const std::string& picture_name) {
    const std::string asset = picture_asset(picture_name);
    PictureData picture;
    try {
        picture = read_png_file(assets().existing_file(asset));
    } catch (const AssetNameError& e) {
        log().write(log_items::render_missing_picture, "picture '" + picture_name + "' (" + asset +
                                                           "): " + e.reason() + "; drawn white");
        return 0;
    } catch (const ContentError& e) {
        log().write(log_items::render_bad_picture,
                    "picture '" + picture_name + "': " + e.what() + "; drawn white");
        return 0;
    }
    GLuint id = upload_rgba(picture.size, picture.rgba.data());
    sizes_[picture_name] = picture.size;
    // upload_rgba() leaves no texture bound, so the new one is bound again for its mipmaps.
    glBindTexture(GL_TEXTURE_2D, id);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Alpha is the fourth byte of a texel: two texels have theirs at bytes 3 and 7. The scan stops
    // at the first one below 255.
    bool solid = true;
    for (std::size_t i = 3; solid && i < picture.rgba.size(); i += 4)
        solid = picture.rgba[i] == 255;
    if (solid) opaque_.insert(id);
    return id;
}

}  // namespace engine::render
