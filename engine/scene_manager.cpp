/*
 * Switches the world between scenes named by build index. load_scene and load_scene_async only
 * record a request, and end_of_frame carries it out, the plain request before the asynchronous
 * ones. A scene is read and built completely before switch_to touches the world, so a failure up
 * to that point leaves the current scene in place. Asynchronous loads read and parse on another
 * thread and hand the document back through a future; building and switching happen in
 * end_of_frame.
 */
#include "engine/scene_manager.h"

#include <chrono>

#include "engine/asset_store.h"
#include "engine/field_io.h"
#include "engine/file_kind.h"
#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/scene_format.h"
#include "engine/world.h"

namespace engine {

BuildList BuildList::load(const std::filesystem::path& file) {
    const Json doc = read_json_file(file);
    // The resolver is left empty because this context serves only to name the file in errors.
    const LoadContext ctx{file.string(), {}};
    if (!doc.is_object() || !doc.contains("scenes"))
        throw ContentError(file.string(), "", "expected an object {\"scenes\": [scene files]}");
    for (const auto& [key, value] : doc.items())
        if (key != "scenes")
            throw ContentError(file.string(), "/" + key, "unknown build list key '" + key + "'");
    BuildList list;
    const Json& scenes = doc["scenes"];
    if (!scenes.is_array()) throw_expected(ctx, "/scenes", "an array of scene file names", scenes);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const std::string at = "/scenes/" + std::to_string(i);
        if (!scenes[i].is_string()) throw_expected(ctx, at, "a scene file name", scenes[i]);
        const std::string name = scenes[i].get<std::string>();
        std::filesystem::path path;
        try {
            path = assets().resolve(name);
        } catch (const AssetNameError& e) {
            // Rethrown so that the error points at the entry in the build list, "/scenes/2" for
            // the third, and not just at the bad name.
            throw ContentError(file.string(), at, e.reason());
        }
        if (const std::string kind = not_a_regular_file(path); !kind.empty())
            throw ContentError(file.string(), at,
                               "expected an existing scene file, but \"" + path.string() +
                                   "\" cannot be used: " + kind);
        list.scenes.push_back(name);
    }
    return list;
}

const BuildList& SceneManager::build_list() {
    // Read on first use. If loading throws, the optional stays empty and the next call tries
    // again; a list given to set_build_list before that means the file is not read here.
    if (!build_list_) build_list_ = BuildList::load(assets().resolve("build.json"));
    return *build_list_;
}

std::string SceneManager::scene_file(int index) {
    const auto& scenes = build_list().scenes;
    if (index < 0 || index >= static_cast<int>(scenes.size()))
        throw std::out_of_range("there is no scene with build index " + std::to_string(index) +
                                " (the build list has " + std::to_string(scenes.size()) + ")");
    return assets().resolve(scenes[static_cast<std::size_t>(index)]).string();
}

void SceneManager::load_scene(int index) {
    // There is one slot, so the last request of a frame wins. The index is not checked until
    // end_of_frame.
    pending_index_ = index;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::load_scene_async(int index) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->index_ = index;
    try {
        load->file_ = scene_file(index);
        // Only reading and parsing happen off the main thread; objects are built on it.
        load->parsed_ = std::async(std::launch::async, [file = load->file_] {
            return std::make_shared<const Json>(read_json_file(file));
        });
    } catch (const std::exception& e) {
        load->error_ = e.what();
        log().write(log_items::scene_load_failed, std::string("scene load failed: ") + e.what());
    }
    // A load that failed at once is queued too; end_of_frame drops it, and the caller reads the
    // error from the returned pointer.
    async_.push_back(load);
    return load;
}

void SceneManager::load_scene_now(int index) {
    const std::string file = scene_file(index);
    switch_to(build_scene(read_json_file(file), file), index);
}

void SceneManager::load_scene_from_text(std::string_view text, const std::string& file, int index) {
    switch_to(build_scene(parse_json(text, file), file), index);
}

void SceneManager::switch_to(SceneContent content, int index) {
    // The order matters: listeners hear of the switch while the old scene still stands, and the
    // name is copied before `content` is moved away. Name and index are set before the world takes
    // the new objects, so code run by the replacement sees the new values.
    scene_switching_.emit(index);
    active_name_ = content.name;
    active_index_ = index;
    world_.replace_scene(std::move(content));
    scene_loaded_.emit(active_name_, active_index_);
}

void SceneManager::end_of_frame() {
    if (pending_index_) {
        const int index = *pending_index_;
        // Cleared before loading, so a failed request is not repeated every frame and a load_scene
        // call made during the switch is kept for the next one.
        pending_index_.reset();
        try {
            load_scene_now(index);
        } catch (const std::exception& e) {
            log().write(log_items::scene_load_failed,
                        std::string("scene load failed, the current scene stays: ") + e.what());
        }
    }
    for (std::size_t i = 0; i < async_.size(); ++i) {
        // Listeners run by switch_to may start another load and grow `async_`, so the loop uses an
        // index and its own shared_ptr instead of iterators or references.
        auto load = async_[i];
        if (load->failed() || load->done_) continue;
        // A wait of zero seconds only polls and does not hold up the frame.
        if (load->parsed_.valid() &&
            load->parsed_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            load->progress_ = 0.9f;
        }
        if (load->progress_ < 0.9f || !load->allow_activation) continue;
        // Seen ready and allowed in this frame: switch in the next.
        if (!load->armed_) {
            // With activation allowed, a read first seen ready at the end of frame 10 is armed
            // there and switches at the end of frame 11.
            load->armed_ = true;
            continue;
        }
        try {
            // get() also rethrows whatever the read or parse threw, so such an error surfaces
            // here, once activation is allowed.
            const auto doc = load->parsed_.get();
            switch_to(build_scene(*doc, load->file_), load->index_);
            load->progress_ = 1.0f;
            load->done_ = true;
        } catch (const std::exception& e) {
            load->error_ = e.what();
            log().write(log_items::scene_load_failed,
                        std::string("scene load failed, the current scene stays: ") + e.what());
        }
    }
    // Removal waits until the loop is over so that its indices stay valid.
    std::erase_if(async_, [](const auto& l) { return l->done_ || l->failed(); });
}

void SceneManager::wait_for_reads() {
    for (const auto& load : async_)
        if (load->parsed_.valid()) load->parsed_.wait();
}

}  // namespace engine
