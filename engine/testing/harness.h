// The test harness: a fresh world with every piece of process-wide state reset and a data
// directory of its own, loading scenes and templates from JSON text, advancing the world
// by frames or seconds at a fixed delta, pressing buttons by object path and reading the log.
// Depends on the engine core only; tests link it beside GoogleTest.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "engine/template.h"
#include "engine/testing/temp_dir.h"
#include "engine/world.h"

namespace engine::testing {

class Harness {
public:
    static constexpr double kDefaultDelta = 1.0 / 60.0;

    // Resets every piece of process-wide state, clears the log and makes a new current world.
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    World& world() { return *world_; }
    // A data directory of this harness's own, removed with it; the settings store lives there.
    const std::filesystem::path& data_dir() const { return data_dir_.path(); }
    // Starts over as a fresh process would (statics reset, a new world) on the same data.
    void relaunch();
    Time& time() { return world_->time(); }
    Log& log() { return engine::log(); }

    // Replaces the scene with one given as JSON text ({"name", "objects"}).
    void load_scene(std::string_view json, const std::string& file = "test-scene.json");
    // A template from JSON text (one object tree), kept outside the world.
    std::shared_ptr<Template> make_template(std::string_view json,
                                            const std::string& file = "test-template.json");

    void set_delta(double seconds) { delta_ = seconds; }
    double delta() const { return delta_; }
    void tick(int frames = 1);
    // Ticks until this much game time has passed; throws while the time scale is 0, and stops
    // early when the game sets it to 0 meanwhile.
    void tick_seconds(double game_seconds);
    // Ticks as many frames as this much real time takes at the fixed delta.
    void tick_real_seconds(double real_seconds);
    // Ticks, giving the background scene reader time, until a scene with this build index has
    // loaded (a restart keeps the index); false after five seconds without one.
    bool tick_until_scene_loaded(int index);

    // The object at a path; throws when there is none.
    Object& object(std::string_view path) const;
    template <class T>
    T& component(std::string_view path) const {
        if (T* c = object(path).get_component<T>()) return *c;
        throw std::out_of_range("\"" + std::string(path) + "\" has no such component");
    }
    // Clicks the button on the object at `path`; false when it did not take the click.
    bool press(std::string_view path);

private:
    void start_process();

    TempDir data_dir_{"quarry-dash-test"};
    std::unique_ptr<World> world_;
    double delta_ = kDefaultDelta;
};

}  // namespace engine::testing
