#include "app/quarry-dash/race_autoplay.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "frontend/CarSelection.h"
#include "game/hud/RaceModeUI.h"
#include "game/racing/RacingMode.h"
#include "game/state/GameManger.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/player_controls.h"
#include "platform/drive/waypoint_route.h"

namespace app {

namespace {

constexpr double kDelta = 1.0 / 60.0;
// The search and the intro take 11 s; past this the race start is taken to be stuck.
constexpr double kStartLimit = 20.0;
// The longest race is about two minutes at the opponent's pace; the slow player's pace and the
// line's 4 s to the result are well inside this.
constexpr double kRaceLimit = 400.0;
constexpr std::chrono::seconds kLoadLimit{30};
constexpr int kRaces = game::mode_row(2).levels;

bool shown(const engine::Ref<engine::Object>& object) {
    return object && object->active_in_hierarchy();
}

drive::AiDriver* opponent_driver() {
    RacingMode* race = RacingMode::instance.get();
    engine::Object* opponent = race ? race->AIClone.get() : nullptr;
    return opponent ? opponent->get_component<drive::AiDriver>() : nullptr;
}

bool released() {
    const drive::AiDriver* driver = opponent_driver();
    return driver && driver->enabled();
}

// Ticks until `done` holds or `seconds` of game time have passed; whether it held.
template <class Done>
bool tick_until(engine::World& world, double seconds, Done done) {
    const double until = world.time().time() + seconds;
    while (!done()) {
        if (world.time().time() > until) return false;
        world.tick(kDelta);
    }
    return true;
}

AutoplayResult lost(AutoplayResult r, std::string reason) {
    r.won = false;
    r.reason = std::move(reason);
    return r;
}

// The best tuning on a track: the car's own top speed, the default lines and margins.
drive::DriverProfile best_on_track() {
    drive::DriverProfile p;
    p.max_speed = 250.0f;
    p.grip_share = 0.95f;
    p.brake_share = 0.95f;
    return p;
}

// Four fifths of the rival's pace everywhere: on the straights its top speed (followed as the
// speed volumes change it), in the bends and under braking its lines, with the player's car
// counting on 0.64 of the rival's sideways grip (a bend's speed goes with the root of it) and
// four fifths of its braking, whatever either car's own tyres and brakes are.
void hold_to_slow_pace(drive::AiDriver& driver, const drive::AiDriver& rival) {
    driver.set_max_speed_kmh(kSlowShare * rival.max_speed_kmh());
    const auto* own = driver.object().get_component<drive::CarController>();
    const auto* theirs = rival.object().get_component<drive::CarController>();
    if (!own || !theirs || own->grip() <= 0.0f || own->brake_deceleration() <= 0.0f) return;
    driver.grip_share =
        std::min(1.0f, kSlowShare * kSlowShare * rival.grip_share * theirs->grip() / own->grip());
    driver.brake_share =
        std::min(1.0f, kSlowShare * rival.brake_share * theirs->brake_deceleration() /
                           own->brake_deceleration());
}

// The player's own lane: the track's "PlayerRoute", or else the opponent's route moved sideways by
// as much as the player's place on the grid is beside the opponent's, so the two cars run side
// by side and never into each other (the opponent stands on the finish line once it has crossed
// it). Null without a route.
drive::WaypointRoute* player_lane(engine::World& world, const engine::Object& car) {
    RacingMode* race = RacingMode::instance.get();
    engine::Object* track = race ? race->temp_level.get() : nullptr;
    // A track that lays out the player's lane itself.
    if (engine::Object* own = track ? track->find_child("PlayerRoute") : nullptr)
        if (auto* lane = own->get_component<drive::WaypointRoute>()) return lane;
    engine::Object* route_object = track ? track->find_child("Route") : nullptr;
    auto* route = route_object ? route_object->get_component<drive::WaypointRoute>() : nullptr;
    if (!route) return nullptr;
    const std::vector<glm::vec3> points = route->world_points();
    if (points.size() < 2) return nullptr;
    const glm::vec3 at = car.transform().position();
    std::size_t near = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (glm::distance(points[i], at) < glm::distance(points[near], at)) near = i;
    const auto side_of = [&](std::size_t i) {
        const bool last = i + 1 >= points.size();
        const glm::vec3 along = last ? points[i] - points[i - 1] : points[i + 1] - points[i];
        const glm::vec3 flat = glm::normalize(glm::vec3(along.x, 0, along.z));
        return glm::vec3(-flat.z, 0, flat.x);
    };
    const float offset = glm::dot(at - points[near], side_of(near));
    std::vector<glm::vec3> lane;
    lane.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) lane.push_back(points[i] + offset * side_of(i));
    engine::Object& lane_object = world.create_object("AutoplayLane");
    auto& lane_route = lane_object.add_component<drive::WaypointRoute>();
    lane_route.set_points(std::move(lane), route->closed());
    return &lane_route;
}

}  // namespace

AutoplayResult play_loaded_race(engine::World& world, int race, Pace pace) {
    AutoplayResult result;
    result.mode = 2;
    result.level = race;
    // The race start places the vehicle numbered `GameManger.gun_no`, the car screen's index + 1.
    result.vehicle = GameManger::gun_no - 1;
    result.pace = pace;
    // The search, the intro and the count, as the player waits them out.
    if (!tick_until(world, kStartLimit, released))
        return lost(result, "the opponent was never released");
    const double start = world.time().time();
    // The count hands the car back at the release; from the next frame the computer drives.
    world.tick(kDelta);
    engine::Object* car = world.find_with_tag("Player");
    if (!car) return lost(result, "no vehicle was placed");
    if (auto* controls = car->get_component<drive::PlayerControls>()) controls->set_enabled(false);
    auto* driver = car->get_component<drive::AiDriver>();
    if (!driver) driver = &car->add_component<drive::AiDriver>();
    best_on_track().apply_to(*driver);
    if (drive::WaypointRoute* lane = player_lane(world, *car)) driver->set_route(lane);
    driver->set_enabled(true);

    RaceModeUI* hud = RaceModeUI::instance.get();
    if (!hud) return lost(result, "the racing scene has no racing HUD");
    // For track authors: where the car is, twice a second.
    const bool trace = std::getenv("QUARRY_DASH_AUTOPLAY_TRACE") != nullptr;
    while (world.time().time() - start < kRaceLimit) {
        if (pace != Pace::Best)
            if (const drive::AiDriver* rival = opponent_driver())
                hold_to_slow_pace(*driver, *rival);
        world.tick(kDelta);
        if (trace && world.time().frame_count() % 30 == 0) {
            const glm::vec3 p = car->transform().position();
            std::fprintf(stderr, "race %d t=%.1f x=%.1f z=%.1f kmh=%.0f\n", race,
                         world.time().time() - start, p.x, p.z, driver->target_speed_kmh());
        }
        // The line reports 4 s after the player's crossing.
        result.used = world.time().time() - start - 4.0;
        if (shown(hud->level_success)) {
            result.won = true;
            return result;
        }
        if (shown(hud->fail_panel)) return lost(result, "the rival finished first");
    }
    result.used = world.time().time() - start;
    return lost(result, "no result");
}

void seed_race_chances(int race) {
    // The search draws its opponent from the game's one random source.
    engine::random().seed(2000u + static_cast<std::uint64_t>(race));
}

void enter_race(engine::World& world, int race, std::optional<int> vehicle) {
    // As the vehicle screen's confirm does it.
    if (vehicle) {
        CarSelection::currentCar = *vehicle;
        GameManger::gun_no = *vehicle + 1;
        engine::settings().set_int(keys::gun_no, *vehicle + 1);
    }
    seed_race_chances(race);
    // As the racing panel's start does it.
    engine::settings().set_int(keys::mode, 2);
    engine::settings().set_int(keys::race_level, race);
    world.scenes().load_scene_now(scenes::parking_mode2);
    world.tick(kDelta);
}

AutoplayResult autoplay_race(engine::World& world, int race, std::optional<int> vehicle,
                             Pace pace) {
    enter_race(world, race, vehicle);
    return play_loaded_race(world, race, pace);
}

NextRace press_next_race(engine::World& world) {
    NextRace out;
    RaceModeUI* hud = RaceModeUI::instance.get();
    engine::Object* next = hud ? hud->level_success->find_child("Next") : nullptr;
    auto* button = next ? next->get_component<engine::ui::Button>() : nullptr;
    if (!button || !button->click()) return out;
    out.pressed = true;
    const engine::Ref<RaceModeUI> before = hud;
    // The scene is read off the main thread while frames go on: bounded by the clock on the
    // wall, since headless frames run far faster than their game time.
    const auto until = std::chrono::steady_clock::now() + kLoadLimit;
    while (before && std::chrono::steady_clock::now() < until) world.tick(kDelta);
    world.tick(kDelta);
    out.scene = world.scenes().active_scene_index();
    out.race_level = engine::settings().get_int(keys::race_level);
    return out;
}

int run_race_autoplay(engine::World& world, std::optional<int> race, std::FILE* out,
                      std::optional<int> vehicle, Pace pace) {
    const bool expect_win = pace == Pace::Best;
    bool all_as_expected = true;
    const auto report = [&](const AutoplayResult& r) {
        std::fprintf(out, "%s\n", describe(r).c_str());
        std::fflush(out);
        all_as_expected = all_as_expected && r.won == expect_win;
    };
    if (race) {
        report(autoplay_race(world, *race, vehicle, pace));
        return all_as_expected ? 0 : 1;
    }
    if (!expect_win) {
        for (int r = 1; r <= kRaces; ++r) report(autoplay_race(world, r, vehicle, pace));
        return all_as_expected ? 0 : 1;
    }
    // The series as a player wins it: race 1 entered, each next race through the win's next.
    AutoplayResult r = autoplay_race(world, 1, vehicle, pace);
    for (int n = 1;; ++n) {
        report(r);
        if (!r.won) return 1;
        const NextRace next = press_next_race(world);
        const int expected_scene = n < kRaces ? scenes::parking_mode2 : scenes::main_menu;
        if (!next.pressed || next.scene != expected_scene || next.race_level != n + 1) {
            std::fprintf(out,
                         "mode 2 race %d: next led to scene %d with race_level %d, expected "
                         "scene %d with %d\n",
                         n, next.scene, next.race_level, expected_scene, n + 1);
            return 1;
        }
        if (n == kRaces) {
            std::fprintf(out, "mode 2: after race %d, next went to the menu\n", n);
            return all_as_expected ? 0 : 1;
        }
        seed_race_chances(n + 1);
        r = play_loaded_race(world, n + 1, pace);
    }
}

}  // namespace app
