/*
 * Runs a world for tests inside one process. Construction and relaunch share start_process, which
 * drops the old world, resets process-wide state and opens the settings in the harness's own
 * folder before building the next world. The ticking methods all advance that world by delta_, and
 * lookups by path throw instead of returning null.
 */
#include "engine/testing/harness.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/application.h"
#include "engine/modules/register_modules.h"
#include "engine/process_state.h"
#include "engine/scene_format.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/ui/button.h"

namespace engine::testing {

Harness::Harness() {
    register_modules();
    engine::log().clear();
    engine::log().set_echo(false);
    start_process();
}

Harness::~Harness() {
    world_.reset();
    process_state::reset_all();
}

void Harness::start_process() {
    // The old world goes first, so its teardown still runs against the state it was using.
    world_.reset();
    process_state::reset_all();
    // Tests never start the platform's link opener; the requests are still recorded.
    app().set_launch_links(false);
    open_settings(data_dir_.path());
    world_ = std::make_unique<World>();
}

void Harness::relaunch() {
    start_process();
}

void Harness::load_scene(std::string_view json, const std::string& file) {
    world_->scenes().load_scene_from_text(json, file);
}

std::shared_ptr<Template> Harness::make_template(std::string_view json, const std::string& file) {
    return std::make_shared<Template>(file, build_tree(parse_json(json, file), file));
}

void Harness::tick(int frames) {
    for (int i = 0; i < frames; ++i) world_->tick(delta_);
}

void Harness::tick_seconds(double game_seconds) {
    if (world_->time().time_scale() <= 0)
        throw std::logic_error("game time does not pass while the time scale is 0");
    // The slack absorbs rounding: sixty steps of 1/60 may sum to just under 1.0, which would
    // otherwise cost a 61st frame.
    const double end = world_->time().time() + game_seconds - 1e-9;
    while (world_->time().time() < end) {
        world_->tick(delta_);
        // Something in the game stopped time (a pause, a failure): no amount of frames reaches
        // the end, so stop here rather than tick forever.
        if (world_->time().time_scale() <= 0) return;
    }
}

bool Harness::tick_until_scene_loaded(int index) {
    bool loaded = false;
    const auto id = world().scenes().scene_loaded().connect(
        [&](const std::string&, int i) { loaded = loaded || i == index; });
    // Each pass also advances the game: 5000 frames at the default delta are about 83 seconds of
    // unscaled time.
    for (int i = 0; i < 5000 && !loaded; ++i) {
        tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The listener holds references to this call's locals, so it must not outlive the call.
    world().scenes().scene_loaded().disconnect(id);
    return loaded;
}

void Harness::tick_real_seconds(double real_seconds) {
    // Part frames round up: at 1/60, 0.26 s is 15.6 frames and runs 16, while 0.25 s stays 15.
    tick(static_cast<int>(std::ceil(real_seconds / delta_ - 1e-9)));
}

Object& Harness::object(std::string_view path) const {
    if (Object* o = world_->find(path)) return *o;
    throw std::out_of_range("no object at \"" + std::string(path) + "\"");
}

bool Harness::press(std::string_view path) {
    auto* button = object(path).get_component<ui::Button>();
    if (!button) throw std::out_of_range("\"" + std::string(path) + "\" has no button");
    return button->click();
}

}  // namespace engine::testing
