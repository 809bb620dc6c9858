/*
 * Checks the command line at two levels. The first tests call parse_options directly and look at
 * the returned fields or at the text of the std::invalid_argument it throws. The later ones run
 * the built app as a process and look at the exit status and output held in AppRun: 0 for a
 * finished run, 2 for a refused command line or a level or vehicle the mode lacks, and 1 when the
 * start itself fails. Runs that need a store get a temporary folder, and runs within one test may
 * share it, so their order can matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/quarry-dash/options.h"
#include "engine/testing/temp_dir.h"
#include "run_app.h"

using app_test::AppRun;
using app_test::run_app;

TEST(Options, ParsesFlagsAndRejectsBadOnes) {
    const auto o = app::parse_options({"--headless", "--frames", "30", "--data-dir", "/tmp/x"});
    EXPECT_EQ(o.mode, app::Mode::Headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.data_dir->string(), "/tmp/x");
    // The bad values cover a flag with nothing after it, a negative count, a number with trailing
    // characters and an unknown flag. "3x" must fail as a whole, not be read as 3.
    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "-1"}, {"--frames", "3x"}, {"--fly"}})
        EXPECT_THROW(app::parse_options(bad), std::invalid_argument) << bad[0];

    // With neither --headless nor --screenshot the mode falls to Window, where a frame count of 0
    // means no limit.
    const auto window = app::parse_options({"--mute", "--size", "800x600"});
    EXPECT_EQ(window.mode, app::Mode::Window);
    EXPECT_TRUE(window.mute);
    EXPECT_EQ(*window.size, glm::ivec2(800, 600));
    EXPECT_EQ(window.frames, 0) << "the window plays until it is closed";

    // A screenshot is one frame unless told otherwise.
    const auto shot = app::parse_options({"--screenshot", "a.png"});
    EXPECT_EQ(shot.mode, app::Mode::Screenshot);
    EXPECT_EQ(shot.frames, 1);
    EXPECT_EQ(shot.screenshot->string(), "a.png");
    // --frames comes before --screenshot here, so the screenshot's default of 1 must not overwrite
    // a count that was already given.
    EXPECT_EQ(app::parse_options({"--frames", "90", "--screenshot", "a.png"}).frames, 90);
    // Taps may be given in any order and repeat; they are played in frame order.
    const auto taps = app::parse_options(
        {"--screenshot", "a.png", "--frames", "60", "--tap", "5,6@40", "--tap", "1,2@10"});
    // The tap for frame 40 was given first and must come out second. The size is asserted because
    // the indexing below would otherwise read past the end.
    ASSERT_EQ(taps.taps.size(), 2u);
    EXPECT_EQ(taps.taps[0].frame, 10);
    EXPECT_EQ(taps.taps[0].position, glm::ivec2(1, 2));
    EXPECT_EQ(taps.taps[1].frame, 40);

    const auto play = app::parse_options({"--headless", "--autoplay", "--vehicle", "3"});
    EXPECT_EQ(play.autoplay_vehicle, 3);
    // The vehicle is an optional, so "not given" stays distinct from vehicle 0, which is a valid
    // index.
    EXPECT_FALSE(app::parse_options({"--headless", "--autoplay"}).autoplay_vehicle)
        << "without --vehicle the car screen's current car drives";
    EXPECT_EQ(app::parse_options({"--headless", "--autoplay", "--pace", "human"}).autoplay_pace,
              "human");

    // A level's picture: --level, --vehicle and --mode choose it with --screenshot too.
    const auto level_shot = app::parse_options({"--gles", "--screenshot", "a.png", "--level", "7",
                                                "--vehicle", "2", "--mode", "4", "--frames", "9"});
    // A screenshot stores its level and vehicle in the same autoplay_ fields that an autoplay
    // uses, while the autoplay flag stays false. Code that reads these options has to test the
    // flag or the mode, not whether a level is present.
    EXPECT_EQ(level_shot.mode, app::Mode::Screenshot);
    EXPECT_TRUE(level_shot.gles);
    EXPECT_EQ(level_shot.autoplay_level, 7);
    EXPECT_EQ(level_shot.autoplay_vehicle, 2);
    EXPECT_FALSE(level_shot.autoplay);
    EXPECT_TRUE(app::parse_options({"--gles"}).gles);
    EXPECT_FALSE(app::parse_options({"--screenshot", "a.png"}).gles);

    // --monkey takes a seed and, with no --frames given, sets the frame count to 3000.
    EXPECT_EQ(app::parse_options({"--headless", "--monkey", "7"}).monkey_seed, 7u);
    EXPECT_EQ(app::parse_options({"--headless", "--monkey", "7"}).frames, 3000);
    // The seed is refused without --headless, when it is not a number, and together with
    // --autoplay, since both would drive the game.
    for (const auto& bad :
         std::vector<std::vector<std::string>>{{"--monkey", "7"},
                                               {"--headless", "--monkey", "x"},
                                               {"--headless", "--autoplay", "--monkey", "1"}})
        EXPECT_THROW(app::parse_options(bad), std::invalid_argument) << bad.back();
}

// A value the player gave is used as given or refused, never replaced by a default or by
// whatever came last.
TEST(Options, RefusesValuesThatWouldBeTakenSilently) {
    // The text in says is a fragment searched for in the error message, so rewording a message in
    // the parser can break a row here. A row needs at least two arguments, because the trace below
    // reads args[1]. Some rows mark the edge of a range: a size of 0 or 9000 falls outside 1 to
    // 8192, and with --frames 5 the frames are numbered 0 to 4, so a tap at 5 would come after the
    // picture.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--assets", ""}, "--assets needs a value, not an empty one"},
        {{"--frames", ""}, "--frames needs a value, not an empty one"},
        {{"--data-dir", "--headless"}, "--data-dir needs a folder, not \"--headless\""},
        {{"--assets", "-h"}, "--assets needs a folder"},
        {{"--data-dir", "/a", "--data-dir", "/b"}, "--data-dir is given more than once"},
        {{"--frames", "5", "--frames", "9"}, "--frames is given more than once"},
        {{"--frames", " 5"}, "whole number"},
        {{"--frames", "+5"}, "whole number"},
        {{"--screenshot", "-x.png"}, "--screenshot needs a file, not \"-x.png\""},
        {{"--screenshot", "a.png", "--frames", "0"}, "at least one frame"},
        {{"--screenshot", "a.png", "--headless"}, "leave out --headless"},
        {{"--headless", "--close-after", "3"}, "there is none here"},
        {{"--size", "800"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x600"}, "each 1 to 8192"},
        {{"--size", "800x"}, "WIDTHxHEIGHT"},
        {{"--size", "x600"}, "WIDTHxHEIGHT"},
        {{"--size", "800x-6"}, "WIDTHxHEIGHT"},
        {{"--size", "9000x600"}, "each 1 to 8192"},
        {{"--headless", "--autoplay", "--level", "one"}, "--level needs a whole number"},
        {{"--level", "3"}, "add --autoplay"},
        {{"--mode", "4", "--headless"}, "add --autoplay"},
        {{"--headless", "--vehicle", "1"}, "add --autoplay"},
        {{"--headless", "--autoplay", "--vehicle", "-1"}, "--vehicle needs a whole number"},
        {{"--headless", "--autoplay", "--vehicle", "two"}, "--vehicle needs a whole number"},
        {{"--headless", "--autoplay", "--vehicle", "1", "--vehicle", "2"}, "more than once"},
        {{"--headless", "--pace", "human"}, "add --autoplay"},
        {{"--headless", "--autoplay", "--pace", "fast"}, "--pace needs best, human or slow"},
        {{"--autoplay", "--level", "2"}, "add --headless"},
        {{"--screenshot", "a.png", "--vehicle", "2"}, "--screenshot and --level"},
        {{"--screenshot", "a.png", "--level", "2", "--pace", "human"}, "add --autoplay"},
        {{"--headless", "--gles"}, "--headless draws nothing"},
        {{"--headless", "--tap", "10,10@0"}, "leave out --headless"},
        {{"--screenshot", "a.png", "--tap", "10,10"}, "--tap needs X,Y@FRAME"},
        {{"--screenshot", "a.png", "--tap", "10@3,4"}, "--tap needs X,Y@FRAME"},
        {{"--screenshot", "a.png", "--tap", "-1,5@0"}, "--tap needs X,Y@FRAME"},
        {{"--screenshot", "a.png", "--frames", "5", "--tap", "1,1@5"}, "after the pictured frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " \"" + c.args[1] + "\"");
        try {
            // Returning normally is the failure here: the next line is reached when nothing was
            // thrown. ADD_FAILURE does not leave the loop, so the remaining rows still run. An
            // exception of another type is not caught and ends the test.
            app::parse_options(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
    // The counterpart of the refused "-h" and "-x.png": a path whose name starts with a dash is
    // accepted once "./" stands before it.
    EXPECT_EQ(app::parse_options({"--data-dir", "./-odd"}).data_dir->string(), "./-odd");
}

// The autoplay as the command line runs it: a level of the repository's content played and won,
// with the starter and with a vehicle picked by its car screen index, and a level or vehicle the
// mode does not have refused.
TEST(App, AutoplayPlaysALevelAndSaysHowItWent) {
    // The runs below share this data folder, so a later run starts from the store the earlier ones
    // left.
    const engine::testing::TempDir temp("qd-app-autoplay");
    const std::string common = "--headless --autoplay --data-dir " + temp.path().string();
    const AppRun won = run_app(common + " --mode 4 --level 1");
    EXPECT_EQ(won.status, 0) << won.output;
    EXPECT_NE(won.output.find("mode 4 level 1: won, used "), std::string::npos) << won.output;
    // No --mode is given, yet the message names mode 4, so this also pins the default mode. 31 is
    // the first level past the end.
    const AppRun missing = run_app(common + " --level 31");
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("mode 4 has levels 1 to 30, not 31"), std::string::npos)
        << missing.output;
    // 4 is the last valid vehicle index. The result line names the vehicle here, while the first
    // run, which gave none, expects "level 1: won" with nothing in between.
    const AppRun coach = run_app(common + " --level 1 --vehicle 4");
    EXPECT_EQ(coach.status, 0) << coach.output;
    EXPECT_NE(coach.output.find("mode 4 level 1, vehicle 4: won, used "), std::string::npos)
        << coach.output;
    // As with the vehicle, the pace appears in the result line when it was given.
    const AppRun human = run_app(common + " --level 1 --pace human");
    EXPECT_EQ(human.status, 0) << human.output;
    EXPECT_NE(human.output.find("mode 4 level 1, human pace: won, used "), std::string::npos)
        << human.output;
    const AppRun no_vehicle = run_app(common + " --level 1 --vehicle 5");
    EXPECT_EQ(no_vehicle.status, 2) << no_vehicle.output;
    EXPECT_NE(no_vehicle.output.find("mode 4 has vehicles 0 to 4, not 5"), std::string::npos)
        << no_vehicle.output;
}

// The folder is built up step by step, so that each run gets past the previous obstacle and stops
// at the next one.
TEST(App, SaysPlainlyWhatItCannotStart) {
    namespace fs = std::filesystem;
    const engine::testing::TempDir temp("qd-app-test");
    const fs::path& root = temp.path();
    fs::create_directories(root / "assets");
    std::ofstream(root / "assets" / "build.json") << R"({"scenes": []})";
    // Ends with the flag and a space, so that a run appends the assets folder as its value.
    const std::string common = "--headless --data-dir " + (root / "data").string() + " --assets ";

    // The build file is valid JSON but its scene list is empty, which must stop the start with a
    // status of 1, not 2.
    const AppRun empty = run_app(common + (root / "assets").string());
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find("names no scenes yet"), std::string::npos) << empty.output;

    // Opening the stream again truncates the file, so this replaces the empty list. The scene it
    // names is never created, and the error must point at the list entry, /scenes/0, not just at
    // the build file.
    std::ofstream(root / "assets" / "build.json") << R"({"scenes": ["scenes/menu.json"]})";
    const AppRun missing = run_app(common + (root / "assets").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("build.json at /scenes/0"), std::string::npos) << missing.output;

    // The store of --data-dir is opened at start: a damaged one stops the app with its path.
    fs::create_directories(root / "bad");
    std::ofstream(root / "bad" / "settings.db") << "not a settings file, not even close to one";
    const AppRun damaged = run_app("--headless --data-dir " + (root / "bad").string());
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.output.find((root / "bad" / "settings.db").string()), std::string::npos)
        << damaged.output;
    // Just the two failed content runs above used this folder, so the store is created even when
    // the content then stops the start.
    EXPECT_TRUE(fs::exists(root / "data" / "settings.db")) << "the flag's folder holds the store";

    // An unknown flag is a command line error, hence status 2 and the usage text, unlike the
    // failed starts above.
    const AppRun usage = run_app("--nonsense");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("usage: quarry-dash"), std::string::npos);
}

// Empty values on the command line are a bad command line (status 2); in the environment they
// stop the start (status 1). Either way the message names what was empty and nothing is written
// to the default data directory.
TEST(App, EmptyChoicesAreRefusedNotDefaulted) {
    namespace fs = std::filesystem;
    const engine::testing::TempDir temp("qd-app-empty-test");
    const fs::path& root = temp.path();
    // Where the default data directory would be.
    const std::string home = "env -u QUARRY_DASH_DATA_DIR -u XDG_DATA_HOME HOME=" + root.string();
    // Added to the rows about assets, so that the data folder has a proper value and the empty
    // assets choice is what gets refused.
    const std::string data_dir = " --data-dir " + (root / "data").string();
    const struct {
        std::string command;
        int status;
        const char* says;
    } cases[] = {
        {home + " " + QD_APP_BINARY + " --headless --data-dir ''", 2, "--data-dir needs a value"},
        {home + " " + QD_APP_BINARY + " --headless --assets ''" + data_dir, 2,
         "--assets needs a value"},
        {home + " QUARRY_DASH_ASSETS= " + QD_APP_BINARY + " --headless" + data_dir, 1,
         "QUARRY_DASH_ASSETS is set but empty"},
        {home + " QUARRY_DASH_DATA_DIR= " + QD_APP_BINARY + " --headless", 1,
         "QUARRY_DASH_DATA_DIR is set but empty"},
    };
    // These rows go through run_command with the whole command line, since they have to set or
    // clear environment variables in front of the binary.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        const AppRun run = app_test::run_command(c.command);
        const std::string& output = run.output;
        EXPECT_EQ(run.status, c.status) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // With HOME set to the temporary folder and XDG_DATA_HOME cleared, the default data folder
        // would appear under .local here. The rows share that folder, so one that creates it makes
        // the rows after it fail as well.
        EXPECT_FALSE(fs::exists(root / ".local")) << output;
    }
}
