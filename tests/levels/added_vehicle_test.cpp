// A vehicle added to the vehicle table reaches every list the tools make from it: the car screen
// offers and sells it, the level start places it with its own music slot, and the autoplay
// drives it. The tools write a copy of the assets with a sixth vehicle, and the game plays it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/quarry-author/authoring.h"
#include "app/quarry-dash/autoplay.h"
#include "app/quarry-media/media_files.h"
#include "app/quarry-menu-author/author.h"
#include "engine/asset_store.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "frontend/CarSelection.h"
#include "frontend/register_frontend.h"
#include "game/state/GameManger.h"
#include "game/state/GameStarter.h"
#include "game/state/vehicle_table.h"

namespace {

namespace fs = std::filesystem;

// The table's vehicles and a sixth, a dearer taxi of another colour (its handling wins every
// level the taxi does).
std::vector<game::VehicleSpec> six_vehicles() {
    std::vector<game::VehicleSpec> all = game::vehicle_table();
    game::VehicleSpec pickup = all.at(1);
    pickup.name = "pickup";
    pickup.title = "Pickup";
    pickup.price = 6000;
    pickup.body_color = "#8d6e63";
    all.push_back(pickup);
    return all;
}

class AddedVehicle : public ::testing::Test {
protected:
    void SetUp() override {
        // The committed assets, then what the tools write from the six vehicles over them
        // (the media tool's models: the new vehicle's body and lamps).
        fs::copy(fs::path(QD_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        media_gen::write_files(assets, media_gen::make_models(vehicles));
        menu_author::write_menu_content(assets, vehicles);
        author::write_files(
            author::generate(author::read_parking_levels(fs::path(QD_SOURCE_DIR) / "content"),
                             vehicles),
            assets);
        register_frontend_components();
        engine::assets().set_root(assets);
        h.world().scenes().set_build_list(engine::BuildList::load(assets / "build.json"));
    }
    void TearDown() override {
        CarSelection::currentCar = 0;
        GameManger::gun_no = 1;
    }
    void press(const std::string& path) {
        ASSERT_TRUE(h.press(path)) << path;
        h.tick();
    }
    bool shown(const std::string& path) { return h.object(path).active_in_hierarchy(); }
    std::string text(const std::string& path) { return h.component<engine::ui::Text>(path).text; }
    // Through the consent screen and the driver's name to the menu's main panel.
    void boot_to_menu() {
        h.world().scenes().load_scene_now(0);
        h.tick();
        press("/Canvas/Consent/Card/Yes");
        for (int i = 0; i < 5000 && h.world().scenes().active_scene_index() != 1; ++i) {
            h.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(h.world().scenes().active_scene_index(), 1);
        h.tick();
        h.component<engine::ui::InputField>("/Canvas/UserName/Card/Name").set_text("Ada");
        press("/Canvas/UserName/Card/Confirm");
        ASSERT_TRUE(shown("/Canvas/Main"));
    }

    const std::vector<game::VehicleSpec> vehicles = six_vehicles();
    engine::testing::TempDir temp{"qd-added-vehicle"};
    const fs::path assets = temp.path() / "assets";
    engine::testing::Harness h;
};

}  // namespace

TEST_F(AddedVehicle, IsSoldOnTheCarScreenPlacedByTheLevelStartAndDrivenByTheAutoplay) {
    // The car screen: one page more, after the coach, with the new name and price.
    engine::settings().set_int("gun_no", 5);
    boot_to_menu();
    press("/Canvas/Main/Play");
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page5/Unlocked"));
    press("/Canvas/Vehicles/Next");
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page6/Locked"));
    EXPECT_EQ(text("/Canvas/Vehicles/Page6/Name"), "Pickup");
    EXPECT_EQ(text("/Canvas/Vehicles/Page6/Locked/PriceTag/Price"), "6000");
    EXPECT_EQ(CarSelection::currentCar, 5) << "the car screen browses in step";
    engine::settings().set_int("coins", 7000);
    h.component<engine::ui::Text>("/Canvas/TopBar/Coins/Amount").text = "7000";
    press("/Canvas/Vehicles/Page6/Locked/Buy");
    EXPECT_EQ(engine::settings().get_int("gun_no"), 6);
    press("/Canvas/Vehicles/Page6/Unlocked/Continue");
    ASSERT_TRUE(shown("/Canvas/Modes"));

    // The level start places the car bought, to the music of its vehicle number.
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 1);
    h.world().scenes().load_scene_now(2);
    h.tick();
    ASSERT_NE(GameStarter::instance.get(), nullptr);
    EXPECT_EQ(GameStarter::instance->Players.size(), vehicles.size());
    EXPECT_EQ(GameStarter::instance->PlayersCars.size(), vehicles.size());
    const engine::Object* car = h.world().find_with_tag("Player");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "Pickup");
    EXPECT_NE(GameStarter::vehicle_music(), nullptr) << "a music slot for vehicle number 6";

    // The autoplay offers it by its car screen index and wins a level with it.
    EXPECT_EQ(app::autoplay_vehicles(h.world(), 4), 6);
    const app::AutoplayResult r = app::autoplay_level(h.world(), 4, 1, 5);
    SCOPED_TRACE(app::describe(r));
    EXPECT_TRUE(r.won);
    EXPECT_EQ(r.vehicle, 5);
}
