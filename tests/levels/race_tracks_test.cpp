#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/quarry-author/race_track.h"
#include "engine/asset_store.h"
#include "engine/object.h"
#include "engine/physics/collision.h"
#include "engine/reflect.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/routes/FinishTrigger.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/player_controls.h"

namespace {

// On the opponent: counts what it runs into (on a track: the barriers).
class Knocks : public engine::Component {
public:
    int knocks = 0;
    std::string first;
    void on_collision_enter(engine::Collision& c) override {
        if (knocks++ == 0 && c.object) first = c.object->path();
    }
};

std::string numbered(const char* pattern, int race) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, race);
    return text;
}

// A car placed at a grid slot and driven by a computer driver at its own pace.
engine::Object& driven_car(engine::World& world, const engine::Object& slot, const char* tag) {
    auto car_template = engine::assets().get<engine::Template>("templates/vehicles/rally.json");
    engine::Object& car = world.instantiate(car_template.require(), slot.transform().position(),
                                            slot.transform().rotation());
    car.set_tag(tag);
    if (auto* controls = car.get_component<drive::PlayerControls>()) controls->set_enabled(false);
    auto* driver = car.get_component<drive::AiDriver>();
    if (!driver) driver = &car.add_component<drive::AiDriver>();
    driver->set_enabled(true);
    car.add_component<Knocks>();
    return car;
}

// The checkpoints passed in order.
struct Passed {
    std::vector<glm::vec3> checkpoints;
    std::size_t next = 0;
    void see(const engine::Object& car, float width) {
        const glm::vec3 at = car.transform().position();
        if (next < checkpoints.size() &&
            std::hypot(at.x - checkpoints[next].x, at.z - checkpoints[next].z) < width)
            ++next;
    }
};

}  // namespace

// Each committed track, raced by the opponent from its grid slot and a faster computer driver
// from the other (untagged, so the finish line and the speed volumes take it for neither car):
// each takes the route of its own lane, neither touches a barrier or the other, both pass every
// checkpoint in order; the opponent crosses the finish line at the end of the race, never
// faster than the track's top speed. Its time is printed for the track writer.
TEST(RaceTracks, BothCarsDriveEachFromTheGridToTheFinishInTheirLanesClearOfTheBarriers) {
    register_frontend_components();
    engine::register_component<Knocks>("Knocks");
    const auto tracks = author::read_race_tracks(std::string(QD_SOURCE_DIR) + "/content");
    for (const author::TrackDescription& d : tracks) {
        SCOPED_TRACE(d.file);
        engine::testing::Harness h;
        engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
        h.load_scene(R"({"name": "Track", "objects": []})");
        const double step = engine::Time::kFixedDelta;
        h.set_delta(step);
        auto track_template = engine::assets().get<engine::Template>(
            numbered("templates/race_track_%02d.json", d.race));
        engine::Object& track = h.world().instantiate(track_template.require());
        engine::Object& opponent = driven_car(h.world(), *track.find_child("AIPos"), "AI");
        engine::Object& rival = driven_car(h.world(), *track.find_child("PlayerPos"), "Untagged");
        auto& finish = *track.find_child("Finish")->get_component<FinishTrigger>();
        Passed opponent_passed, rival_passed;
        for (const auto& c : track.find_child("Checkpoints")->children())
            opponent_passed.checkpoints.push_back(c->transform().position());
        rival_passed.checkpoints = opponent_passed.checkpoints;
        float fastest = 0;
        double seconds = 0;
        while (!finish.isAI && seconds < 300) {
            h.tick();
            seconds += step;
            fastest =
                std::max(fastest, opponent.get_component<drive::CarController>()->speed_kmh());
            opponent_passed.see(opponent, d.width);
            rival_passed.see(rival, d.width);
        }
        EXPECT_EQ(opponent.get_component<drive::AiDriver>()->current_route(),
                  track.find_child("Route")->get_component<drive::WaypointRoute>());
        EXPECT_EQ(rival.get_component<drive::AiDriver>()->current_route(),
                  track.find_child("PlayerRoute")->get_component<drive::WaypointRoute>());
        EXPECT_TRUE(finish.isAI) << "the opponent crossed the finish line";
        EXPECT_EQ(opponent_passed.next, opponent_passed.checkpoints.size());
        EXPECT_EQ(rival_passed.next, rival_passed.checkpoints.size());
        for (const engine::Object* car : {&opponent, &rival}) {
            const Knocks& knocks = *car->get_component<Knocks>();
            EXPECT_EQ(knocks.knocks, 0) << car->tag() << "'s first knock: " << knocks.first;
        }
        EXPECT_LE(fastest, d.top_speed + 1.0f);
        std::printf("race %02d: the opponent's time %.1f s, top %.0f km/h\n", d.race, seconds,
                    static_cast<double>(fastest));
    }
}
