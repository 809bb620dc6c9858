/*
 * Builds the JSON of the racing mode and puts it into a scene that already has a canvas. The panel
 * builders make the screens, `race_ui` stacks them under one root, and `add_racing_part` inserts
 * that root, adds the objects that drive it and ends with `set_race_series`, which fills in tracks
 * and rewards. Objects refer to one another by path strings, so renaming one means changing the
 * paths that mention it. Order among siblings matters too, both for drawing and for which object
 * is created first.
 */
#include "app/quarry-author/race_scene.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/quarry-author/gameplay_widgets.h"
#include "app/quarry-author/race_track.h"
#include "app/quarry-author/race_track_template.h"

namespace author {

namespace {

using namespace widgets;

// The root panel that `race_ui` names "Race", once it sits under the scene's "Canvas".
constexpr const char* kUi = "/Canvas/Race";
// Must stay in step with `kRacingGroup` and the object "HUD" that `add_racing_part` puts in that
// group; the buttons here bind to this path.
constexpr const char* kHud = "/Racing/HUD";
constexpr const char* kRed = "#e53935ff";
// The number of player pictures, "avatar_0" to "avatar_5"; each index needs its picture.
constexpr int kAvatars = 6;

std::string ui_path(const std::string& rest) {
    return std::string(kUi) + "/" + rest;
}

// The method is given by name and bound to the racing HUD object, so a misspelt name still
// compiles.
Json hud_button(Json element, const std::string& label, const std::string& method,
                const char* colour = kBlue) {
    return button(std::move(element), label, Json::array({binding(kHud, method)}), colour);
}

// Shown from the search on: the race's number, under the coins.
Json info_panel() {
    Json info = panel("Info", false, "#00000000");
    Json race_no = badge("RaceNo", {0, 1}, {20, -20}, 220);
    // The badge carries the component that writes its own text, so the path below has to follow
    // the names "Info" and "RaceNo".
    race_no["components"].push_back(
        component("RaceNumber", {{"label", ui_path("Info/RaceNo:Text")}}));
    return with_children(info, Json::array({race_no}));
}

// Shown from the release: pause, the headlights and the speedometer.
Json driving_panel() {
    Json p = panel("InGame", false, "#00000000");
    // The back key refers to this button by the path "InGame/PauseButton".
    Json pause = icon_button(ui("PauseButton", {1, 1}, {-20, -20}, {84, 84}), "icon_pause",
                             Json::array({binding(kHud, "paused_btn_pressed")}), kOrange);
    // No reset: a race has no respawn point until its first checkpoint; restart is on the pause
    // panel.
    Json on = hud_button(ui("LightsOn", {1, 1}, {-20, -120}, {150, 56}), "Lights on", "LightOn");
    Json off =
        hud_button(ui("LightsOff", {1, 1}, {-20, -184}, {150, 56}), "Lights off", "LightOff");
    return with_children(p, Json::array({pause, on, off, speedometer(ui_path("InGame"))}));
}

// The count to the start, big in the middle of the view.
Json countdown_panel() {
    Json p = panel("Countdown", false, "#00000000");
    Json count = caption("Count", "3", {0, 80}, {400, 220}, 180);
    // Reaches the text by position: `caption` has to keep the component that takes the colour at
    // index 1.
    count["components"][1]["fields"]["color"] = "#ffd54fff";
    return with_children(p, Json::array({count}));
}

// The number n is passed to `control_btn_pressed` and also places the button: 0, 1 and 2 give x =
// -260, 0 and 260, which leaves 40 between buttons 220 wide.
Json scheme_button(int n, const char* label) {
    Json b = button(ui("Scheme" + std::to_string(n), {0.5f, 0.5f},
                       {static_cast<float>(-260 + 260 * n), -170}, {220, 70}),
                    label, Json::array({binding(kHud, "control_btn_pressed", n)}));
    // A thin bar on the button that shows the scheme in use. The HUD gets the three bars in
    // `control_active`, in the order of n, so index and scheme number agree.
    Json mark = ui("Mark", {0.5f, 0}, {0, -30}, {180, 8});
    mark["components"].push_back(component("Image", {{"color", "#f2d21b"}}));
    b["children"].push_back(mark);
    return b;
}

Json title(const std::string& words, float y, int size = 48) {
    return caption("Title", words, {0, y}, {800, 70}, size);
}

// "Resume" and the three "Scheme" buttons are reached by path from `add_racing_part`, for the back
// key and for the marks, so their names are fixed.
Json pause_panel() {
    return with_children(
        shown_panel("Pause", "#000000b0"),
        Json::array(
            {title("Paused", 220, 44),
             hud_button(ui("Resume", {0.5f, 0.5f}, {0, 110}, {320, 80}), "Resume",
                        "resume_btn_pressed"),
             hud_button(ui("Restart", {0.5f, 0.5f}, {0, 20}, {320, 80}), "Restart race",
                        "restart_btn_pressed"),
             hud_button(ui("Home", {0.5f, 0.5f}, {0, -70}, {320, 80}), "Home", "home_btn_pressed"),
             scheme_button(0, "Buttons"), scheme_button(1, "Wheel"), scheme_button(2, "Tilt")}));
}

// The reason is a fixed text, and the buttons call the same HUD methods as those on the pause
// panel.
Json fail_panel() {
    return with_children(panel_sound(shown_panel("Fail", "#400000c0"), "fail"),
                         Json::array({title("You lost", 180, 56),
                                      caption("Reason", "Your rival crossed the line first.",
                                              {0, 110}, {900, 44}, 30),
                                      hud_button(ui("Restart", {0.5f, 0.5f}, {0, 10}, {360, 84}),
                                                 "Try again", "restart_btn_pressed", kGreen),
                                      hud_button(ui("Home", {0.5f, 0.5f}, {0, -90}, {320, 80}),
                                                 "Home", "home_btn_pressed")}));
}

Json success_panel() {
    Json coins = ui("Coins", {0.5f, 0.5f}, {30, 95}, {300, 60});
    // Starts empty because the amount differs by race; the HUD is handed this text as `coins_txt`.
    coins["components"].push_back(text("", 44));
    coins["children"] = Json::array({picture("Icon", "coin", {-120, 0}, 48)});
    return with_children(panel_sound(shown_panel("Success", "#003000c0"), "win"),
                         Json::array({title("You won!", 180, 56), coins,
                                      hud_button(ui("Next", {0.5f, 0.5f}, {0, -10}, {320, 84}),
                                                 "Next race", "next_btn_pressed", kGreen),
                                      hud_button(ui("Restart", {0.5f, 0.5f}, {0, -100}, {320, 80}),
                                                 "Race again", "restart_btn_pressed"),
                                      hud_button(ui("Home", {0.5f, 0.5f}, {0, -190}, {320, 80}),
                                                 "Home", "home_btn_pressed")}));
}

// This panel is "/Canvas/Race/Resume", the HUD's `resume_panel`; the button of the same name on
// the pause panel is "/Canvas/Race/Pause/Resume".
Json resume_panel() {
    return with_children(shown_panel("Resume", "#000000b0"),
                         Json::array({hud_button(ui("Continue", {0.5f, 0.5f}, {0, 0}, {360, 90}),
                                                 "Continue", "ads_vatach_revive")}));
}

// A side of the search screen: a dark round plate behind the pictures.
Json plate(const std::string& name, float x) {
    // At 300 against the player avatar's 240, the plate shows a rim of 30 around it. The caller
    // adds plates before the pictures, which keeps them behind.
    return picture(name, "round", {x, 40}, 300, "#263238e0");
}

// The clip is given without folder or ending: "click" becomes "sounds/click.wav".
Json audio(const std::string& name, const std::string& clip, bool loop) {
    Json o = object(name);
    o["components"] = Json::array(
        {component("AudioSource",
                   {{"clip", "sounds/" + clip + ".wav"}, {"loop", loop}, {"play_on_awake", true}}),
         component("AudioPause", {{"is_sound", true}})});
    return o;
}

// The opponent search: the player's avatar and name on the left, the rivals rolling in on the
// right until one is drawn, then the versus emblem between them.
Json opponent_panel() {
    Json p = modal_panel("Opponents", "#0d1b2aff");
    Json players = Json::array(), rivals = Json::array();
    Json player_paths = Json::array(), rival_paths = Json::array();
    Json children = Json::array({caption("Heading", "Finding a rival...", {0, 260}, {900, 70}, 48),
                                 plate("PlayerPlate", -320), plate("RivalPlate", 320)});
    // The avatars all lie on the same spot and start inactive, so switching one on shows just that
    // one. The paths are gathered in the same order, so an avatar's number is its index in
    // `PlayerAvatar`.
    for (int i = 0; i < kAvatars; ++i) {
        const std::string n = std::to_string(i);
        Json a = picture("Player" + n, "avatar_" + n, {-320, 40}, 240);
        a["active"] = false;
        children.push_back(a);
        player_paths.push_back(ui_path("Opponents/Player" + n));
    }
    // Six small pictures in two rows; the drawn one moves to the list's centre.
    Json list = ui("List", {0.5f, 0.5f}, {320, 40}, {240, 240});
    list["components"].push_back(component(
        "Animator",
        {{"states", Json::array({{{"name", "roll"}, {"effect", "Slide"}, {"length", 0.6}}})},
         {"default_state", "roll"}}));
    // Three to a row: rival 4 gets x = -130 + 130 * 1 = 0 and y = -70. The grid has room for six;
    // a seventh name would land on top of rival 3.
    for (std::size_t i = 0; i < rival_names().size(); ++i) {
        const std::string n = std::to_string(i);
        const float x = -130.0f + 130.0f * static_cast<float>(i % 3);
        const float y = i < 3 ? 70.0f : -70.0f;
        rivals.push_back(picture("AI" + n, "rival_" + n, {x, y}, 120));
        rival_paths.push_back(ui_path("Opponents/List/AI" + n));
    }
    children.push_back(with_children(list, rivals));
    children.push_back(caption("PlayerName", "", {-320, -150}, {420, 56}, 40));
    children.push_back(caption("AIName", "", {320, -150}, {420, 56}, 40));
    children.push_back(picture("Versus", "versus", {0, 40}, 220));
    children.push_back(audio("Searching", "click", true));
    children.push_back(audio("Selected", "coin", false));
    // `AIAvatar` and `AINames` run in parallel, so one index gives both the picture and the name
    // of a rival. The other paths must match the children added above.
    p["components"].push_back(
        component("OpponentSearching", {{"searchingAudio", ui_path("Opponents/Searching")},
                                        {"selectedAudio", ui_path("Opponents/Selected")},
                                        {"Versus", ui_path("Opponents/Versus")},
                                        {"contant", ui_path("Opponents/List")},
                                        {"PlayerAvatar", player_paths},
                                        {"AIAvatar", rival_paths},
                                        {"AINames", rival_names()},
                                        {"PlayerName", ui_path("Opponents/PlayerName:Text")},
                                        {"AINameDisplay", ui_path("Opponents/AIName:Text")}}));
    return with_children(p, children);
}

// Later children are drawn over earlier ones, so the opponent search comes last and covers the
// rest. "CallPanel" is empty and is there for the path that `RacingMode` holds in `callPanel`.
Json race_ui() {
    Json root = panel("Race", false, "#00000000");
    Json call = panel("CallPanel", false, "#00000000");
    return with_children(
        root, Json::array({info_panel(), driving_panel(), countdown_panel(), call, pause_panel(),
                           fail_panel(), success_panel(), resume_panel(), opponent_panel()}));
}

// Returns a reference into the parent's child list, good only until that list changes. A missing
// name throws, so a scene of the wrong shape stops the build.
Json& child_named(Json& parent, const std::string& name) {
    for (Json& c : parent["children"])
        if (c["name"] == name) return c;
    throw std::logic_error("scene 3 has no " + name);
}

}  // namespace

std::vector<RaceEntry> series_races(const std::vector<TrackDescription>& tracks) {
    std::vector<RaceEntry> races;
    for (int r = 1; r <= kRaceTracks; ++r) {
        // Without written tracks the reward is worked out from the race number: race 1 pays 450,
        // race 15 pays 1150.
        if (tracks.empty()) {
            // Longer, harder races pay more.
            races.push_back({track_template_name(r), 400 + 50 * r});
            continue;
        }
        // Clamps the race to the last written track: with 3 tracks, race 5 takes index min(5, 3) -
        // 1 = 2. Name and reward both come from that track, so a repeated track also repeats its
        // pay.
        const TrackDescription& t =
            tracks[static_cast<std::size_t>(std::min<int>(r, static_cast<int>(tracks.size())) - 1)];
        races.push_back({track_template_name(t.race), t.reward});
    }
    return races;
}

namespace {

// Puts the first race in twice, so the race number itself is the index: races A, B, C become A, A,
// B, C. `races` must not be empty, since `front` is read without a check.
Json race_list(const std::vector<RaceEntry>& races, Json (*value)(const RaceEntry&)) {
    Json list = Json::array({value(races.front())});
    for (const RaceEntry& r : races) list.push_back(value(r));
    return list;
}
Json track_of(const RaceEntry& r) {
    return r.track;
}
Json reward_of(const RaceEntry& r) {
    return r.reward;
}

// Looks only at direct children of a top-level object named `group`, and returns the first
// component of that type. The reference lasts until one of the lists around it changes.
Json& component_of(Json& scene, const std::string& group, const std::string& name,
                   const std::string& type) {
    for (Json& o : scene["objects"]) {
        if (o["name"] != group) continue;
        for (Json& c : o["children"])
            if (c["name"] == name)
                for (Json& k : c["components"])
                    if (k["type"] == type) return k;
    }
    throw std::logic_error("scene 3 has no " + type);
}

}  // namespace

// Replaces both lists whole, so it can be run again on a finished scene when the tracks change.
// Tracks and rewards come from the same races in the same order, so one index fits both. Throws if
// the racing part has not been added.
void set_race_series(Json& scene, const std::vector<RaceEntry>& races) {
    component_of(scene, kRacingGroup, "Race", "RacingMode")["fields"]["Levels"] =
        race_list(races, track_of);
    component_of(scene, kRacingGroup, "HUD", "RaceModeUI")["fields"]["LevelReward"] =
        race_list(races, reward_of);
}

// Built on the first call and kept, so the reference stays valid. The number of names also sets
// how many rival pictures the search panel asks for, "rival_0" upwards.
const std::vector<std::string>& rival_names() {
    static const std::vector<std::string> names = {"Rook",  "Flint",  "Slate",
                                                   "Marla", "Gravel", "Jas"};
    return names;
}

Json race_intro_template() {
    Json intro = object("RaceIntro");
    // Drawn after the chase camera, so it is what the player sees until the start.
    intro["components"] = Json::array({component("Camera", {{"field_of_view", 55}, {"depth", 1}})});
    return intro;
}

// Expects a scene with a "Canvas" that has a "Loading" child, and at least one vehicle and one
// race. Call it once per scene: nothing looks for an earlier racing part, so a second call would
// add everything again.
void add_racing_part(Json& scene, const std::vector<RaceEntry>& races,
                     const std::vector<game::VehicleSpec>& vehicles) {
    Json& objects = scene["objects"];
    // The race panels go under the shared canvas, before its loading panel (drawn over them).
    Json& canvas = [&]() -> Json& {
        for (Json& o : objects)
            if (o["name"] == "Canvas") return o;
        throw std::logic_error("scene 3 has no canvas");
    }();
    // This refers into an element of `objects`, so it may be used only until something is added to
    // `objects` further down, which can move the elements.
    Json& canvas_children = canvas["children"];
    for (std::size_t i = 0; i < canvas_children.size(); ++i)
        if (canvas_children[i]["name"] == "Loading") {
            canvas_children.insert(canvas_children.begin() + static_cast<std::ptrdiff_t>(i),
                                   race_ui());
            // Needed to end the loop: the insertion pushes "Loading" to i + 1, where the next pass
            // would find it and insert again without end.
            break;
        }
    // Called for its check alone: it throws if there was no "Loading" panel and the race panels
    // were therefore not inserted.
    child_named(canvas, "Race");

    // Both lists are indexed by the vehicle number (`GameManger.gun_no`, 1 to the count); entry 0
    // is the starter again.
    Json players = Json::array({game::vehicle_template(vehicles.front())}), music = Json::array();
    for (const game::VehicleSpec& v : vehicles) players.push_back(game::vehicle_template(v));
    // Runs one past the vehicle count to match `players`: three vehicles give "/Music0" to
    // "/Music3". Only the paths are written here.
    for (std::size_t i = 0; i <= vehicles.size(); ++i)
        music.push_back("/Music" + std::to_string(i));

    Json hud = object("HUD");
    // `LevelReward`, like `Levels` in `RacingMode` below, is left empty here and filled by
    // `set_race_series` at the end.
    hud["components"] = Json::array({component(
        "RaceModeUI", {{"disable_obj", Json::array()},
                       {"ingame_panel", ui_path("InGame")},
                       {"pause_panel", ui_path("Pause")},
                       {"fail_panel", ui_path("Fail")},
                       {"level_success", ui_path("Success")},
                       {"loading_panel", "/Canvas/Loading"},
                       {"control_active",
                        Json::array({ui_path("Pause/Scheme0/Mark"), ui_path("Pause/Scheme1/Mark"),
                                     ui_path("Pause/Scheme2/Mark")})},
                       {"LevelReward", Json::array()},
                       {"coins_txt", ui_path("Success/Coins:Text")},
                       {"resume_panel", ui_path("Resume")}})});
    Json race = object("Race");
    // `ingame_panel` means a different panel here than in the HUD: the race start gets "Info",
    // shown from the search on, while the HUD gets "InGame", the driving controls.
    race["components"] =
        Json::array({component("RacingMode", {{"OpponentPanel", ui_path("Opponents")},
                                              {"CutSence", kRaceIntroTemplate},
                                              {"callPanel", ui_path("CallPanel")},
                                              {"GameTime", ui_path("Info/RaceNo")},
                                              {"ingame_panel", ui_path("Info")},
                                              {"AICars", kRaceOpponentTemplate},
                                              {"Players", players},
                                              {"PlayerBGMusic", music},
                                              {"Levels", Json::array()}})});
    Json countdown = object("Countdown");
    countdown["components"] =
        Json::array({component("RaceCountdown", {{"panel", ui_path("Countdown")},
                                                 {"label", ui_path("Countdown/Count:Text")},
                                                 {"search_view", "/SearchView"}})});
    // The back key pauses the race and, on the pause panel, resumes it; not over the search.
    Json back = object("BackKey");
    back["components"] = Json::array({component(
        "BackKey",
        {{"buttons", Json::array({ui_path("Pause/Resume"), ui_path("InGame/PauseButton")})},
         {"ignore_while", Json::array({ui_path("Opponents"), "/Canvas/Loading"})}})});
    Json group = object(kRacingGroup);
    // Starts inactive because `ModeObjects` below lists this group among the objects of mode 2 and
    // decides whether it is used.
    group["active"] = false;
    // The HUD first: the race start hides its driving panel when it is created.
    group["children"] = Json::array({hud, race, countdown, back});
    objects.push_back(std::move(group));

    // Before anything else is created: which mode's part the scene plays.
    Json parts = object("ModeParts");
    parts["components"] = Json::array({component(
        "ModeObjects",
        {{"mode", 2},
         {"in_mode", Json::array({"/SearchView", kUi, std::string("/") + kRacingGroup})},
         {"out_of_mode", Json::array({"/ParkingNight", "/BackKey", "/Canvas/Start", "/Canvas/Fade",
                                      "/Canvas/LevelNo", "/Canvas/GameTime"})}})});
    // The view while the search screen is up, before the main camera in the scene's order.
    Json view = object("SearchView");
    view["active"] = false;
    view["components"] = Json::array({component("Camera", {{"main", true}})});
    // Each insertion goes to the very front, so the order is reversed: the view goes in first and
    // `parts` then lands ahead of it, at index 0.
    objects.insert(objects.begin(), std::move(view));
    objects.insert(objects.begin(), std::move(parts));
    // Has to come last, since it searches the scene for the racing group added above.
    set_race_series(scene, races);
}

}  // namespace author
