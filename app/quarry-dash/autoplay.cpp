#include "app/quarry-dash/autoplay.h"

#include "app/quarry-dash/race_autoplay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <glm/vec3.hpp>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/physics/collision.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/world.h"
#include "frontend/CarSelection.h"
#include "game/hud/ingamegui.h"
#include "game/hud/snowingamegui.h"
#include "game/racing/RacingMode.h"
#include "game/routes/LevelHandle.h"
#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/modes.h"
#include "game/state/stored_keys.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/driver_profile.h"
#include "platform/drive/player_controls.h"
#include "platform/drive/waypoint_route.h"

namespace app {

namespace {

constexpr double kDelta = 1.0 / 60.0;
// Beyond the level's time, how long a level may run before the autoplay gives up on it (the
// bay's celebration alone takes 5 s).
constexpr double kGrace = 30.0;
constexpr std::uint64_t kTraceFrames = 15;

// On the autoplay's car: counts what the car runs into, so a level that is won by shoving parked
// cars aside shows as such.
class AutoplayBumps : public engine::Component {
public:
    int bumps = 0;
    std::string first;
    void on_collision_enter(engine::Collision& c) override {
        if (bumps++ == 0 && c.object) first = c.object->path();
    }
};

bool shown(const engine::Ref<engine::Object>& object) {
    return object && object->active_in_hierarchy();
}

// The computer driver's legs of the placed level, in driving order.
std::vector<drive::WaypointRoute*> legs_of_level() {
    std::vector<drive::WaypointRoute*> legs;
    LevelHandle* layout = LevelHandle::instance.get();
    engine::Object* root = layout ? layout->object().parent() : nullptr;
    if (!root) return legs;
    for (const auto& child : root->children()) {
        if (child->name() != "Autoplay") continue;
        for (const auto& leg : child->children())
            if (auto* route = leg->get_component<drive::WaypointRoute>()) legs.push_back(route);
    }
    return legs;
}

// The computer driver's best tuning in a lot: the speeds a careful driver keeps there (km/h),
// and the last metres of each leg driven slowly, so the car stops where the leg ends and comes
// into the bay straight.
drive::DriverProfile best_in_lot() {
    drive::DriverProfile p;
    p.max_speed = 20.0f;
    p.reverse_speed = 7.0f;
    p.final_approach = 8.0f;
    p.final_speed = 8.0f;
    return p;
}

AutoplayResult lost(AutoplayResult r, std::string reason) {
    r.won = false;
    r.reason = std::move(reason);
    return r;
}

}  // namespace

drive::DriverProfile driver_profile(Pace pace) {
    return pace == Pace::Best ? best_in_lot() : drive::human_pace(best_in_lot());
}

std::optional<Pace> pace_named(std::string_view name) {
    if (name == "best") return Pace::Best;
    if (name == "human") return Pace::Human;
    if (name == "slow") return Pace::Slow;
    return std::nullopt;
}

int autoplay_levels(int mode) {
    const game::ModeRow* row = game::find_mode(mode);
    // The parking modes, won in a bay, the snow mode, won at the route's last drop, and the
    // races.
    return row ? row->levels : 0;
}

int autoplay_vehicles(engine::World& world, int mode) {
    if (autoplay_levels(mode) == 0) return 0;
    if (mode == 2) {
        engine::settings().set_int(keys::mode, 2);
        world.scenes().load_scene_now(scenes::parking_mode2);
        world.tick(kDelta);
        const RacingMode* race = RacingMode::instance.get();
        // Indexed by the vehicle number, 1 up to the count (entry 0 is never chosen).
        return race && !race->Players.empty() ? static_cast<int>(race->Players.size()) - 1 : 0;
    }
    world.scenes().load_scene_now(game::find_mode(mode)->play_scene);
    world.tick(kDelta);
    const GameStarter* starter = GameStarter::instance.get();
    // The level start places a vehicle only with both its template and its record.
    return starter
               ? static_cast<int>(std::min(starter->Players.size(), starter->PlayersCars.size()))
               : 0;
}

LevelStart start_level(engine::World& world, int mode, int level, std::optional<int> vehicle) {
    if (vehicle) CarSelection::currentCar = *vehicle;
    // As the menu's level button and Play do it.
    const game::ModeRow* row = game::find_mode(mode);
    engine::settings().set_int(keys::mode, mode);
    engine::settings().set_int(row ? row->level_key : keys::parking_level, level);
    GameManager1::level_no = level;
    world.scenes().load_scene_now(row ? row->play_scene : game::mode_row(4).play_scene);
    world.tick(kDelta);
    return press_start_panel(world, mode, level);
}

LevelStart press_start_panel(engine::World& world, int mode, int level) {
    LevelStart out;
    out.starter = GameStarter::instance.get();
    out.hud = mode == 3 ? static_cast<LevelHud*>(snowingamegui::instance.get())
                        : static_cast<LevelHud*>(ingamegui::instance.get());
    const auto failed = [&](std::string why) {
        out.failure = std::move(why);
        out.car = nullptr;
        return out;
    };
    if (!out.starter || !out.hud) return failed("the scene has no level start or HUD");
    if (level < 0 || static_cast<std::size_t>(level) >= out.starter->LevelTime.size())
        return failed("the scene has no time for this level");
    out.level_time = out.starter->LevelTime[static_cast<std::size_t>(level)];

    // The player taps the start panel.
    engine::ui::Button* start = out.starter->start_panel
                                    ? out.starter->start_panel->get_component<engine::ui::Button>()
                                    : nullptr;
    if (!start || !start->click()) return failed("the start panel took no press");
    world.tick(kDelta);

    out.car = world.find_with_tag("Player");
    if (!out.car) return failed("no vehicle was placed");
    return out;
}

std::string unplayable_choice(engine::World& world, int mode, std::optional<int> level,
                              std::optional<int> vehicle) {
    if (autoplay_levels(mode) == 0)
        return "the autoplay has no levels of mode " + std::to_string(mode) + " to play";
    const int count = autoplay_levels(mode);
    if (level && (*level < 1 || *level > count)) {
        return "mode " + std::to_string(mode) + " has levels 1 to " + std::to_string(count) +
               ", not " + std::to_string(*level);
    }
    if (vehicle) {
        const int vehicles = autoplay_vehicles(world, mode);
        if (*vehicle < 0 || *vehicle >= vehicles) {
            return "mode " + std::to_string(mode) + " has vehicles 0 to " +
                   std::to_string(vehicles - 1) + ", not " + std::to_string(*vehicle);
        }
    }
    return {};
}

void seed_level_chances(int mode, int level) {
    // The level's chance picks (which passenger the route starts with, the traffic's speeds)
    // come from the game's one random source: seeded by the level, a level plays the same run
    // on every run and whatever was played before it, so its time can be set from one run.
    engine::random().seed(static_cast<std::uint64_t>(mode) * 1000u +
                          static_cast<std::uint64_t>(level));
}

AutoplayResult autoplay_level(engine::World& world, int mode, int level, std::optional<int> vehicle,
                              Pace pace) {
    if (mode == 2) return autoplay_race(world, level, vehicle, pace);
    seed_level_chances(mode, level);
    const LevelStart started = start_level(world, mode, level, vehicle);
    return drive_level(world, mode, level, started, pace);
}

AutoplayResult drive_level(engine::World& world, int mode, int level, const LevelStart& started,
                           Pace pace) {
    AutoplayResult result;
    result.mode = mode;
    result.level = level;
    result.vehicle = CarSelection::currentCar;
    result.pace = pace;
    result.level_time = started.level_time;
    if (!started.car) return lost(result, started.failure);
    LevelHud* hud = started.hud;
    engine::Object* car = started.car;
    if (auto* controls = car->get_component<drive::PlayerControls>()) controls->set_enabled(false);
    auto* driver = car->get_component<drive::AiDriver>();
    if (!driver) driver = &car->add_component<drive::AiDriver>();
    driver_profile(pace).apply_to(*driver);
    const std::vector<drive::WaypointRoute*> legs = legs_of_level();
    if (legs.empty()) return lost(result, "the level has no legs for the computer driver");
    std::size_t leg = 0;
    driver->set_route(legs[leg]);
    driver->set_enabled(true);

    engine::register_component<AutoplayBumps>("AutoplayBumps");
    const auto& bumps = car->add_component<AutoplayBumps>();

    // For level authors: where the car is, four times a second, while it plays.
    const bool trace = std::getenv("QUARRY_DASH_AUTOPLAY_TRACE") != nullptr;
    // A route adds 30 s at each boarding and drop, so a level lasts longer than its time.
    const bool route = mode == 1 || mode == 3;
    const double limit =
        result.level_time + kGrace + (route ? 60.0 * static_cast<double>(legs.size()) : 0.0);
    const double began = world.time().real_time();
    float last_left = static_cast<float>(result.level_time);
    double counted = 0;
    while (world.time().real_time() - began < limit) {
        world.tick(kDelta);
        result.bumps = bumps.bumps;
        result.first_bump = bumps.first;
        // The level timer's own view: extra-time stops count in what is left. On a night route,
        // the seconds the timer counted down: the time the route adds is time given, and the
        // timer stands still while the car is at a point.
        const float left = Timer::instance ? Timer::instance->StartTime : 0.0f;
        counted += std::max(0.0f, last_left - left);
        last_left = left;
        result.used = route ? counted : result.level_time - left;
        if (shown(hud->fail_panel))
            return lost(result, left <= 0 ? "out of time" : "failed: an end zone");
        if (shown(hud->level_success)) {
            result.won = true;
            return result;
        }
        if (driver->arrived() && leg + 1 < legs.size()) driver->set_route(legs[++leg]);
        if (trace && world.time().frame_count() % kTraceFrames == 0) {
            const glm::vec3 p = car->transform().position();
            std::fprintf(stderr, "level %d t=%.2f leg=%zu x=%.2f z=%.2f\n", level,
                         world.time().time(), leg, p.x, p.z);
        }
    }
    return lost(result, "timed out on leg " + std::to_string(leg));
}

std::string describe(const AutoplayResult& r) {
    char which[64];
    if (r.vehicle == 0)
        std::snprintf(which, sizeof which, "mode %d level %d", r.mode, r.level);
    else
        std::snprintf(which, sizeof which, "mode %d level %d, vehicle %d", r.mode, r.level,
                      r.vehicle);
    std::string who = which;
    if (r.mode == 2) {
        std::snprintf(which, sizeof which, "mode 2 race %d", r.level);
        who = which;
        if (r.vehicle != 0) who += ", vehicle " + std::to_string(r.vehicle);
    }
    if (r.pace == Pace::Human) who += ", human pace";
    if (r.pace == Pace::Slow) who += ", slow pace";
    char line[300];
    if (r.mode == 2) {
        if (r.won)
            std::snprintf(line, sizeof line, "%s: won in %.1f s, %d bumps", who.c_str(), r.used,
                          r.bumps);
        else
            std::snprintf(line, sizeof line, "%s: lost (%s) after %.1f s, %d bumps", who.c_str(),
                          r.reason.c_str(), r.used, r.bumps);
        return line;
    }
    if (r.won)
        std::snprintf(line, sizeof line, "%s: won, used %.1f s of %.0f s, %d bumps", who.c_str(),
                      r.used, r.level_time, r.bumps);
    else
        std::snprintf(line, sizeof line, "%s: lost (%s), used %.1f s of %.0f s, %d bumps",
                      who.c_str(), r.reason.c_str(), r.used, r.level_time, r.bumps);
    std::string out = line;
    if (r.bumps > 0) out += " (first: " + r.first_bump + ")";
    return out;
}

int run_autoplay(engine::World& world, int mode, std::optional<int> level, std::FILE* out,
                 std::optional<int> vehicle, Pace pace) {
    if (const std::string why = unplayable_choice(world, mode, level, vehicle); !why.empty()) {
        std::fprintf(out, "quarry-dash: %s\n", why.c_str());
        return 2;
    }
    if (mode == 2) return run_race_autoplay(world, level, out, vehicle, pace);
    const int count = autoplay_levels(mode);
    const int first = level ? *level : 1, last = level ? *level : count;
    bool all_won = true;
    for (int n = first; n <= last; ++n) {
        const AutoplayResult r = autoplay_level(world, mode, n, vehicle, pace);
        std::fprintf(out, "%s\n", describe(r).c_str());
        std::fflush(out);
        all_won = all_won && r.won;
    }
    return all_won ? 0 : 1;
}

}  // namespace app
