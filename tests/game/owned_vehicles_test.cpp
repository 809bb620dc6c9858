#include <gtest/gtest.h>

#include <vector>

#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "game/state/owned_vehicles.h"

namespace {

std::vector<int> owned() {
    std::vector<int> out;
    for (int n = 0; n <= game::kMaxVehicleNumber + 1; ++n)
        if (game::vehicle_owned(n)) out.push_back(n);
    return out;
}

}  // namespace

// A player who had bought up to vehicle 4 (stored before the owned set existed) and then
// chooses cheaper and dearer ones in turn: nothing bought is lost, "gun_no" is the choice.
TEST(OwnedVehicles, ChoosingALowerNumberKeepsEveryVehicleBought) {
    engine::testing::Harness h;
    auto& s = engine::settings();
    s.set_int("gun_no", 4);
    EXPECT_EQ(owned(), (std::vector<int>{1, 2, 3, 4})) << "vehicles 1 up to \"gun_no\"";

    struct Step {
        int chosen;
        std::vector<int> owned;
    };
    for (const Step& step : {Step{2, {1, 2, 3, 4}}, Step{1, {1, 2, 3, 4}},
                             Step{6, {1, 2, 3, 4, 5, 6}}, Step{3, {1, 2, 3, 4, 5, 6}}}) {
        game::choose_vehicle(step.chosen);
        EXPECT_EQ(s.get_int("gun_no"), step.chosen);
        EXPECT_EQ(owned(), step.owned) << "after choosing " << step.chosen;
    }
}
