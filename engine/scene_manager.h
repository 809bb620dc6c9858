// Scenes by build index: the build list (assets/build.json), immediate and asynchronous
// switching at the end of a frame, objects kept across switches, the active scene's name and the
// scene-loaded signal. Depends on the scene format and the signal helper.
#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene_content.h"
#include "engine/signal.h"

namespace engine {

class World;

// The scenes of the game in build order, as asset names ("scenes/boot.json").
struct BuildList {
    std::vector<std::string> scenes;
    // Reads {"scenes": [...]} and checks that every listed file exists.
    static BuildList load(const std::filesystem::path& file);
};

// A scene being read off the main thread.
class AsyncSceneLoad {
public:
    // 0 while reading, 0.9 once read (and while activation is held), 1 when switched.
    float progress() const { return progress_; }
    bool is_done() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    int build_index() const { return index_; }
    // While false the read scene waits; the switch happens in a frame after it turns true.
    bool allow_activation = true;

private:
    friend class SceneManager;
    int index_ = -1;
    std::string file_;
    // Shared so this header needs only the JSON type's declaration.
    std::future<std::shared_ptr<const nlohmann::json>> parsed_;
    float progress_ = 0;
    bool done_ = false;
    bool armed_ = false;
    std::string error_;
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}

    const BuildList& build_list();
    void set_build_list(BuildList list) { build_list_ = std::move(list); }
    int scene_count() { return static_cast<int>(build_list().scenes.size()); }

    // Switches at the end of this frame; a failure is logged and the current scene stays.
    void load_scene(int index);
    std::shared_ptr<AsyncSceneLoad> load_scene_async(int index);
    // Switches now; throws ContentError (start-up, tests).
    void load_scene_now(int index);
    // Switches now to a scene given as JSON text; `file` names it in errors.
    void load_scene_from_text(std::string_view text, const std::string& file, int index = -1);

    const std::string& active_scene_name() const { return active_name_; }
    int active_scene_index() const { return active_index_; }
    // Raised after each switch with the new scene's name and build index.
    Signal<const std::string&, int>& scene_loaded() { return scene_loaded_; }
    // Raised with the coming scene's build index once it is read, before the current scene
    // goes and the new one's objects wake (what they pick at random on waking comes after it).
    Signal<int>& scene_switching() { return scene_switching_; }

    // Called by the World at the end of each frame.
    void end_of_frame();
    // Blocks until every scene being read off the main thread has been read, so a run at a
    // fixed step sees a read take one frame however fast its frames go (screenshots, headless).
    void wait_for_reads();

private:
    std::string scene_file(int index);
    void switch_to(SceneContent content, int index);

    World& world_;
    std::optional<BuildList> build_list_;
    std::optional<int> pending_index_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
    std::string active_name_;
    int active_index_ = -1;
    Signal<const std::string&, int> scene_loaded_;
    Signal<int> scene_switching_;
};

}  // namespace engine
