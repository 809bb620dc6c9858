/*
 * Finds bad content by actually loading it. Picture names are first gathered into one map, from
 * the objects of each built scene, from the loaded templates and from the loaded materials, and
 * then each distinct picture is decoded once. The scene loop has to come first, because building
 * the scenes fills the asset store that the template and material loops read.
 */
#include "app/quarry-dash/content_check.h"

#include <map>
#include <string>

#include "admediation/config/ad_sequence_loader.h"
#include "engine/asset_store.h"
#include "engine/content_error.h"
#include "engine/media/material.h"
#include "engine/media/picture_file.h"
#include "engine/scene_format.h"
#include "engine/scene_manager.h"
#include "engine/template.h"
#include "engine/ui/image.h"

namespace app {

namespace {

// Picture name → where it is first named ("scenes/menu.json", "object /Canvas/Card, Image").
using PictureUses = std::map<std::string, std::pair<std::string, std::string>>;

// Takes the object itself, then its children depth first. emplace leaves an existing entry alone,
// so a picture named by two scenes is reported at the earlier one in the build list.
void collect_pictures(const engine::Object& o, const std::string& file, PictureUses& uses) {
    for (const auto* image : o.get_components<engine::ui::Image>())
        if (!image->picture.empty())
            uses.emplace(image->picture, std::pair{file, "object " + o.path() + ", Image.picture"});
    for (const auto& child : o.children()) collect_pictures(*child, file, uses);
}

}  // namespace

void check_start_content(engine::SceneManager& scenes) {
    PictureUses pictures;
    for (const auto& name : scenes.build_list().scenes) {
        const std::string file = engine::assets().resolve(name).string();
        const auto scene = engine::build_scene(engine::read_json_file(file), file);
        for (const auto& root : scene.roots) collect_pictures(*root, file, pictures);
    }
    for (const auto& t : engine::assets().loaded<engine::Template>()) {
        collect_pictures(t->root(), engine::assets().resolve(t.name()).string(), pictures);
    }
    for (const auto& m : engine::assets().loaded<engine::Material>())
        if (!m->picture().empty())
            pictures.emplace(m->picture(),
                             std::pair{engine::assets().resolve(m.name()).string(), "/picture"});
    // The map is sorted, so with several bad pictures the first by name is reported, not the first
    // found.
    for (const auto& [picture, use] : pictures) {
        const std::string asset = engine::picture_asset(picture);
        std::filesystem::path file;
        try {
            file = engine::assets().existing_file(asset);
        } catch (const engine::AssetNameError& e) {
            throw engine::ContentError(
                use.first, use.second,
                "picture \"" + picture + "\" (" + asset + "): " + e.reason());
        }
        (void)engine::read_png_file(file);
    }
    // A missing record turns the ads off by design; a broken one is bad content.
    if (const auto ads = Korvale::find_ad_sequence(); !ads.ok() && !ads.missing) {
        // The error text may already open with its place, as in "f.json at /x: bad". ContentError
        // gets the file and location separately, so only "bad" is passed on.
        const std::string named =
            ads.file + (ads.location.empty() ? "" : " at " + ads.location) + ": ";
        throw engine::ContentError(
            ads.file, ads.location,
            ads.error.starts_with(named) ? ads.error.substr(named.size()) : ads.error);
    }
}

}  // namespace app
