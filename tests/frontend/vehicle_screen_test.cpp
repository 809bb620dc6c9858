/*
 * Plays the menu's two vehicle screens through a test harness: a scene is loaded from the test
 * data, a panel is opened, buttons are pressed by path, and the outcome is read back from
 * visibility, component fields, labels and settings. The state involved has different lifetimes.
 * The settings are seeded by load() before the scene is built, CarSelection::currentCar and the
 * shared car records outlast a scene load, and relaunch() brings the authored values back. A test
 * therefore calls load(), then open(), then presses buttons, and a case that needs untouched cars
 * relaunches first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/asset_store.h"
#include "engine/log.h"
#include "engine/media/particle_system.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/CarSelection.h"
#include "frontend/frontend_log_items.h"
#include "frontend/register_frontend.h"
#include "frontend/weaponSelection.h"
#include "game/state/GameManger.h"

namespace {

// The vehicle screen fixture: the menu's showroom (vehicle numbers 1 to 3 on pages 1 to 3; page 0
// is never reached) and the car screen over three vehicle records.
class VehicleScreen : public ::testing::Test {
protected:
    // Both steps come before any scene is loaded, because building a scene needs its component
    // types registered and its assets found.
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(QD_TEST_DATA_DIR);
    }
    // Both settings are written before the scene is loaded, so its components see the wanted
    // vehicle and balance from their first frame, which the closing tick runs. A second call
    // within one test acts as a new menu visit.
    void load(int gun_no, int coins) {
        engine::settings().set_int("gun_no", gun_no);
        engine::settings().set_int("coins", coins);
        std::ifstream in(std::string(QD_TEST_DATA_DIR) + "/scenes/vehicle_screen.json");
        std::stringstream text;
        text << in.rdbuf();
        h.load_scene(text.str(), "vehicle_screen.json");
        h.tick();
    }
    // Components on a hidden panel first run once it is active, so the tick lets the page set
    // itself up before anything is checked.
    void open(const char* panel) {
        h.object(panel).set_active(true);
        h.tick();
    }
    bool shown(const std::string& path) { return h.object(path).active_in_hierarchy(); }
    // The vehicle number whose model, page and (when authored) stats panel alone are on show.
    void expect_showing(int n) {
        // Entry 0 is walked too, so that it is checked as hidden. With n = 2, P2 and Page2 must be
        // on, entries 0, 1 and 3 off, and both stats panels off.
        for (int i = 0; i < 4; ++i) {
            const std::string num = std::to_string(i);
            EXPECT_EQ(shown("/Showroom/Holder/P" + num), i == n) << "model " << i;
            EXPECT_EQ(shown("/Canvas/Weapon/Page" + num), i == n) << "page " << i;
        }
        EXPECT_EQ(shown("/Canvas/Specs/S1"), n == 1);
        EXPECT_EQ(shown("/Canvas/Specs/S3"), n == 3);
        EXPECT_EQ(h.component<weaponSelection>("/Canvas/Weapon").temp, n);
    }
    bool playing(const char* path) {
        return h.component<engine::ParticleSystem>(path).is_playing();
    }
    int stored(const char* key) { return engine::settings().get_int(key); }
    std::string coins_label() { return h.component<engine::ui::Text>("/Canvas/Coins").text; }

    engine::testing::Harness h;
};

TEST_F(VehicleScreen, FreshInstallShowsVehicleOneAndPlaysTheEffectsAfterAWhile) {
    load(1, 0);
    open("/Canvas/Weapon");
    expect_showing(1);
    EXPECT_TRUE(shown("/Canvas/Weapon/Page1/Unlocked"));
    // Nothing plays 0.35 s after the panel opens, and both effects do 0.1 s later, which pins the
    // delay to between roughly 0.35 and 0.45 s.
    h.tick_seconds(0.35);
    EXPECT_FALSE(playing("/Showroom/Glow"));
    h.tick_seconds(0.1);
    EXPECT_TRUE(playing("/Showroom/Glow"));
    EXPECT_TRUE(playing("/Showroom/Spark"));
}

TEST_F(VehicleScreen, BrowsingCyclesThroughOneToTheLastAndNeverShowsEntryZero) {
    load(1, 0);
    open("/Canvas/Weapon");
    struct Step {
        const char* button;
        int expected;
    };
    // The third Next goes from 3 to 1 and the first Prev from 1 to 3, so the wrap is crossed in
    // both directions without landing on 0.
    const Step steps[] = {{"Next", 2}, {"Next", 3}, {"Next", 1}, {"Prev", 3},
                          {"Prev", 2}, {"Prev", 1}, {"Prev", 3}};
    for (const Step& s : steps) {
        ASSERT_TRUE(h.press(std::string("/Canvas/Weapon/") + s.button));
        SCOPED_TRACE(s.button);
        // No tick comes between the press and this check, so the model, page and stats panel have
        // to change as part of the press.
        expect_showing(s.expected);
    }
    EXPECT_EQ(stored("gun_no"), 1) << "browsing stores nothing";
}

TEST_F(VehicleScreen, BuyingTheShownVehicleAgainstTheCoinLabel) {
    // Vehicle 2 costs 300; the coin label shows the stored balance.
    struct Case {
        int coins;
        bool bought;
        int coins_after;
    };
    // A balance equal to the price is enough: 300 - 300 leaves 0, while 299 is one short and stays
    // untouched. 5000 - 300 leaves 4700.
    const Case cases[] = {{300, true, 0}, {299, false, 299}, {5000, true, 4700}, {0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        load(1, c.coins);
        open("/Canvas/Weapon");
        ASSERT_TRUE(h.press("/Canvas/Weapon/Next"));
        ASSERT_TRUE(h.press("/Canvas/Weapon/Page2/Locked/Buy"));
        EXPECT_EQ(stored("coins"), c.coins_after);
        EXPECT_EQ(stored("gun_no"), c.bought ? 2 : 1);
        EXPECT_EQ(GameManger::gun_no, c.bought ? 2 : 1);
        EXPECT_EQ(shown("/Canvas/Weapon/Page2/Unlocked"), c.bought);
        EXPECT_EQ(shown("/Canvas/Weapon/Page2/Locked"), !c.bought);
        EXPECT_EQ(coins_label(), std::to_string(c.coins_after));
        // This static is separate from the settings that load() rewrites, so it is put back by
        // hand; a 2 left by a purchase could otherwise upset the check for a refusal in the next
        // case.
        GameManger::gun_no = 1;
    }
}

// Each row breaks one condition of a purchase and must leave coins and gun_no as they were. In the
// fifth row the label's 1000 covers the price of 300 but the stored 100 does not; in the last row
// it is the other way round, so both balances have to suffice.
TEST_F(VehicleScreen, ABadLabelOrAStaleBalanceBuysNothingForFree) {
    struct Case {
        const char* price;
        const char* balance;
        int stored_coins;
        bool bought;
    };
    const Case cases[] = {
        {"300", "12abc", 1000, false},  // balance not a whole number
        {"3.5", "1000", 1000, false},   // price not a whole number
        {"-300", "1000", 1000, false},  // a negative price would add coins
        {"", "1000", 1000, false},      // empty price
        {"300", "1000", 100, false},    // the label shows more than the player owns
        {"300", "100", 1000, false},    // the label is read as the balance the player sees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " / " + c.balance);
        load(1, c.stored_coins);
        open("/Canvas/Weapon");
        ASSERT_TRUE(h.press("/Canvas/Weapon/Next"));
        // The labels are overwritten once the page is on show and right before the press, so the
        // purchase has to read the text as it stands at that moment.
        h.component<engine::ui::Text>("/Canvas/Weapon/Page2/Locked/Price").text = c.price;
        h.component<engine::ui::Text>("/Canvas/Coins").text = c.balance;
        ASSERT_TRUE(h.press("/Canvas/Weapon/Page2/Locked/Buy"));
        EXPECT_EQ(stored("coins"), c.stored_coins);
        EXPECT_EQ(stored("gun_no"), 1);
    }
    EXPECT_TRUE(h.log().has(frontend::log_items::label_not_a_number));
}

TEST_F(VehicleScreen, BuyingVehicleThreeUnlocksUpToItAndConfirmingALowerOneKeepsItBought) {
    // Prev from vehicle 1 wraps to 3, which costs 800: 1000 - 800 leaves 200. Vehicle 2 is skipped
    // on the way, yet counts as unlocked afterwards.
    load(1, 1000);
    open("/Canvas/Weapon");
    ASSERT_TRUE(h.press("/Canvas/Weapon/Prev"));
    ASSERT_TRUE(h.press("/Canvas/Weapon/Page3/Locked/Buy"));
    EXPECT_EQ(stored("gun_no"), 3);
    EXPECT_EQ(stored("coins"), 200);
    EXPECT_TRUE(shown("/Canvas/Weapon/Page3/Unlocked")) << "the page on show is refreshed at once";

    // The confirmed vehicle is stored for the next level and the mode panel comes up.
    bool mode_panel = false;
    // The hook is set before the press on Continue, which calls it to bring up the mode panel;
    // here it just raises a flag.
    weaponSelection::show_mode_panel = [&] { mode_panel = true; };
    ASSERT_TRUE(h.press("/Canvas/Weapon/Prev"));
    h.tick();
    EXPECT_TRUE(shown("/Canvas/Weapon/Page2/Unlocked")) << "vehicle 2 counts as unlocked";
    ASSERT_TRUE(h.press("/Canvas/Weapon/Page2/Unlocked/Continue"));
    EXPECT_EQ(stored("gun_no"), 2);
    EXPECT_EQ(GameManger::gun_no, 2);
    EXPECT_TRUE(mode_panel);
    EXPECT_FALSE(shown("/Canvas/Weapon"));
    EXPECT_FALSE(shown("/Showroom/Holder"));
    EXPECT_FALSE(shown("/Showroom/Backdrop"));

    // Next menu visit: vehicle 2 is shown, and 3 is still bought.
    load(stored("gun_no"), stored("coins"));
    // The stored choice is 2 by now, so Page3 can show as unlocked because what has been bought is
    // remembered apart from gun_no.
    open("/Canvas/Weapon");
    expect_showing(2);
    ASSERT_TRUE(h.press("/Canvas/Weapon/Next"));
    h.tick();  // its lock component first runs
    EXPECT_TRUE(shown("/Canvas/Weapon/Page3/Unlocked"));
    EXPECT_FALSE(shown("/Canvas/Weapon/Page3/Locked"));
    EXPECT_EQ(stored("gun_no"), 2) << "still the chosen vehicle";
}

TEST_F(VehicleScreen, ConfirmingWithoutAMainMenuStillStoresAndSaysWhy) {
    load(1, 0);
    open("/Canvas/Weapon");
    ASSERT_TRUE(h.press("/Canvas/Weapon/Page1/Unlocked/Continue"));
    EXPECT_EQ(stored("gun_no"), 1);
    EXPECT_TRUE(h.log().has(frontend::log_items::mode_panel_unreachable));
}

// ---- the car screen over the vehicle records

class CarScreen : public VehicleScreen {
protected:
    // Looked up on each call and not kept, because load() replaces the scene and the component
    // with it.
    CarSelection& cars() { return h.component<CarSelection>("/Canvas/Cars"); }
    // Returns the shared record itself and not a copy, so flags changed by buying or selecting can
    // be read here, also after another load().
    CarsModel& record(int i) { return *cars().carModels[static_cast<std::size_t>(i)]; }
    float fill(const char* bar) {
        return h.component<engine::ui::Image>(std::string("/Canvas/Cars/") + bar).fill_amount();
    }
    bool buying() { return shown("/Canvas/Cars/Buy"); }
};

TEST_F(CarScreen, BrowsingShowsPriceAndStatsOnLockedCarsOnlyAndWrapsBothWays) {
    load(1, 0);
    EXPECT_EQ(CarSelection::currentCar, 0) << "a fresh process starts on car 0";
    open("/Canvas/Cars");
    EXPECT_FALSE(buying());
    EXPECT_TRUE(shown("/Canvas/Cars/Select"));
    EXPECT_FLOAT_EQ(fill("Speed"), 0.1f) << "an unlocked car leaves the bars alone";
    ASSERT_NE(cars().carmodel.get(), nullptr);
    EXPECT_EQ(cars().carmodel->parent(), &h.object("/Showroom/Point0"));

    // Car 1 is locked, so its price and four stats are written to the screen, replacing the 0.1
    // that car 0 had left in the Speed bar.
    ASSERT_TRUE(h.press("/Canvas/Cars/Next"));
    EXPECT_EQ(CarSelection::currentCar, 1);
    EXPECT_TRUE(buying());
    EXPECT_TRUE(shown("/Canvas/Cars/Price"));
    EXPECT_TRUE(shown("/Canvas/Cars/PriceTag"));
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Cars/Price").text, "500");
    EXPECT_FLOAT_EQ(fill("Speed"), 0.5f);
    EXPECT_FLOAT_EQ(fill("Accel"), 0.4f);
    EXPECT_FLOAT_EQ(fill("Control"), 0.7f);
    EXPECT_FLOAT_EQ(fill("Strength"), 0.8f);
    EXPECT_EQ(cars().carmodel->parent(), &h.object("/Showroom/Point1"));

    ASSERT_TRUE(h.press("/Canvas/Cars/Prev"));
    EXPECT_EQ(CarSelection::currentCar, 0);
    EXPECT_FALSE(buying());
    EXPECT_FLOAT_EQ(fill("Speed"), 0.5f) << "the previous car's fills stay";
    ASSERT_TRUE(h.press("/Canvas/Cars/Prev"));
    EXPECT_EQ(CarSelection::currentCar, 2);
    ASSERT_TRUE(h.press("/Canvas/Cars/Next"));
    EXPECT_EQ(CarSelection::currentCar, 0);
    // The replaced models are gone after a tick, so children are counted then. One child under
    // Point0 also shows that coming back to a car does not stack up a second model.
    h.tick();
    EXPECT_EQ(h.object("/Showroom/Point2").children().size(), 0u) << "the old model is gone";
    EXPECT_EQ(h.object("/Showroom/Point0").children().size(), 1u);
}

TEST_F(CarScreen, BuyingACarWithExactlyTooFewAndManyCoins) {
    struct Case {
        int coins;
        bool bought;
        int coins_after;
    };
    const Case cases[] = {{500, true, 0}, {499, false, 499}, {100000, true, 99500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // Without the relaunch, the 499 case would find car 1 still unlocked by the 500 case
        // before it.
        h.relaunch();  // the records' authored values apply again
        engine::assets().set_root(QD_TEST_DATA_DIR);
        load(1, c.coins);
        open("/Canvas/Cars");
        ASSERT_TRUE(h.press("/Canvas/Cars/Next"));
        ASSERT_TRUE(h.press("/Canvas/Cars/Buy"));
        EXPECT_EQ(stored("coins"), c.coins_after);
        EXPECT_EQ(record(1).IsUnlocked, c.bought);
        EXPECT_EQ(record(1).locked, !c.bought);
        EXPECT_EQ(buying(), !c.bought);
        EXPECT_EQ(coins_label(), std::to_string(c.coins_after));
        // Buying an owned car again (the scene hides its buy button) takes nothing more.
        cars().BuyCar();
        EXPECT_EQ(stored("coins"), c.coins_after);
    }
}

TEST_F(CarScreen, SelectingKeepsTheCarForTheNextLevelAndALockedCarClearsEveryFlag) {
    load(1, 500);
    open("/Canvas/Cars");
    ASSERT_TRUE(h.press("/Canvas/Cars/Next"));
    ASSERT_TRUE(h.press("/Canvas/Cars/Buy"));
    ASSERT_TRUE(h.press("/Canvas/Cars/Select"));
    EXPECT_TRUE(record(1).Selected);
    EXPECT_TRUE(record(0).Selected) << "other flags are left as they were";
    EXPECT_TRUE(shown("/Canvas/Mode"));
    EXPECT_FALSE(shown("/Canvas/Cars"));
    EXPECT_EQ(CarSelection::currentCar, 1) << "what the level start places";

    // Kept across scene loads in the process, on the shared loaded record.
    load(1, 0);
    EXPECT_EQ(CarSelection::currentCar, 1);
    EXPECT_TRUE(record(1).Selected);

    open("/Canvas/Cars");
    // currentCar is still 1, so Next leads to car 2. Selecting it while locked sets nothing and
    // clears the flags of all three records, those of cars 0 and 1 included.
    ASSERT_TRUE(h.press("/Canvas/Cars/Next"));
    cars().SelectCar();  // car 2 is locked; the scene offers no select button for it
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(record(i).Selected) << i;

    h.relaunch();
    engine::assets().set_root(QD_TEST_DATA_DIR);
    load(1, 0);
    EXPECT_EQ(CarSelection::currentCar, 0);
    EXPECT_TRUE(record(0).Selected) << "a restart brings the authored flags back";
    EXPECT_FALSE(record(1).Selected);
}

TEST_F(CarScreen, BackShowsTheMainPanel) {
    load(1, 0);
    open("/Canvas/Cars");
    ASSERT_TRUE(h.press("/Canvas/Cars/Back"));
    EXPECT_TRUE(shown("/Canvas/Main"));
}

}  // namespace
