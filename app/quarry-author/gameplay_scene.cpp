#include "app/quarry-author/gameplay_scene.h"

#include <algorithm>
#include <utility>

#include "app/quarry-author/gameplay_widgets.h"
#include "app/quarry-author/level_description.h"
#include "app/quarry-author/level_template.h"
#include "app/quarry-media/plates.h"

namespace author {

namespace widgets {

// A UI element anchored at a point of its parent (0..1 both ways), placed and sized in pixels
// of the 1280×720 canvas.
Json ui(const std::string& name, std::pair<float, float> anchor, std::pair<float, float> at,
        std::pair<float, float> size) {
    Json o = object(name);
    const Json a = Json::array({anchor.first, anchor.second});
    o["components"] =
        Json::array({component("Rect", {{"anchor_min", a},
                                        {"anchor_max", a},
                                        {"pivot", a},
                                        {"anchored_position", Json::array({at.first, at.second})},
                                        {"size", Json::array({size.first, size.second})}})});
    return o;
}

// A panel covering its parent.
Json panel(const std::string& name, bool active, const char* colour) {
    Json o = object(name);
    if (!active) o["active"] = false;
    o["components"] = Json::array({
        component("Rect", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}}),
        component("Image", {{"color", colour}}),
    });
    return o;
}

// A panel shown over the level (pause, results, loading): it keeps taps off the controls and
// buttons under it.
Json modal_panel(const std::string& name, const char* colour) {
    Json o = panel(name, false, colour);
    o["components"][1]["fields"]["blocks_taps"] = true;
    return o;
}

// Fades its object in each time it shows (the art's 0.2 to 0.3 s).
Json opening(const char* effect, float length) {
    return component(
        "Animator",
        {{"states", Json::array({{{"name", "open"}, {"effect", effect}, {"length", length}}})}});
}

// A results or pause panel: a modal panel that fades in.
Json shown_panel(const std::string& name, const char* colour) {
    Json o = modal_panel(name, colour);
    o["components"].push_back(opening());
    return o;
}

Json text(const std::string& value, int font_size, const char* colour) {
    return component(
        "Text",
        {{"text", value}, {"font_size", font_size}, {"color", colour}, {"alignment", "Centre"}});
}

Json image(const char* colour, const std::string& picture) {
    Json fields = {{"color", colour}, {"picture", picture}};
    if (const auto border = media_plates::border_of(picture)) fields["border"] = *border;
    return component("Image", std::move(fields));
}

// A picture centred in its parent at an offset, in canvas pixels (y up).
Json picture(const std::string& name, const std::string& picture_name, std::pair<float, float> at,
             float size, const char* colour) {
    Json o = ui(name, {0.5f, 0.5f}, at, {size, size});
    o["components"].push_back(image(colour, picture_name));
    return o;
}

// A caption centred in its parent at an offset.
Json caption(const std::string& name, const std::string& value, std::pair<float, float> at,
             std::pair<float, float> size, int font_size) {
    Json o = ui(name, {0.5f, 0.5f}, at, size);
    o["components"].push_back(text(value, font_size));
    return o;
}

Json binding(const std::string& target, const std::string& method) {
    return {{"target", target}, {"method", method}};
}

// A labelled button on a rounded plate, calling the bindings when clicked.
Json button(Json element, const std::string& label, Json bindings, const char* colour,
            const std::string& plate) {
    element["components"].push_back(image(colour, plate));
    element["components"].push_back(component("Button", {{"on_click", std::move(bindings)}}));
    Json caption = object("Label");
    caption["components"] = Json::array({
        component("Rect", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}}),
        text(label),
    });
    element["children"] = Json::array({caption});
    return element;
}

// A round icon button (pause, reset), like the menu's.
Json icon_button(Json element, const std::string& icon, Json bindings, const char* colour) {
    element["components"].push_back(image(colour, "round"));
    element["components"].push_back(component("Button", {{"on_click", std::move(bindings)}}));
    const float size = element["components"][0]["fields"]["size"][0].get<float>();
    element["children"] = Json::array({picture("Icon", icon, {0, 2}, size * 0.55f)});
    return element;
}

Json with_children(Json o, Json children) {
    o["children"] = std::move(children);
    return o;
}

// A one-time sound that plays each time its panel shows, at the stored effects volume.
Json panel_sound(Json p, const std::string& clip) {
    p["components"].push_back(component("AudioSource", {{"clip", "sounds/" + clip + ".wav"}}));
    p["components"].push_back(component("AudioPause", {{"is_sound", true}}));
    return p;
}

// Above the pedals on the right: a dark dial with the speed in km/h, ringed by a sweep that
// fills with the share of the top speed, and the gear (D, R, N) in a round badge beside it.
Json speedometer(const std::string& at) {
    Json o = ui("Speedometer", {1, 0}, {-40, 300}, {150, 150});
    o["components"].push_back(
        component("Speedometer", {{"speed_text", at + "/Speedometer/Speed:Text"},
                                  {"gear_text", at + "/Speedometer/Gear:Text"},
                                  {"dial", at + "/Speedometer/Dial:Image"}}));
    Json dial = ui("Dial", {0.5f, 0.5f}, {0, 0}, {150, 150});
    dial["components"].push_back(component("Image", {{"color", "#ffd54fe0"},
                                                     {"picture", "round"},
                                                     {"type", "Filled"},
                                                     {"fill_method", "Radial"},
                                                     {"fill_amount", 0}}));
    Json face = picture("Face", "round", {0, 0}, 124, "#263238e8");
    Json speed = caption("Speed", "0", {0, 10}, {120, 56}, 48);
    Json unit = caption("Unit", "km/h", {0, -32}, {120, 26}, 20);
    Json gear = ui("Gear", {0, 0.5f}, {-78, 0}, {60, 60});
    gear["components"].push_back(image(kBadge, "round"));
    gear["components"].push_back(text("N", 36));
    return with_children(o, Json::array({dial, face, speed, unit, gear}));
}

// A badge hung from a top corner: a dark rounded plate holding a value, with an optional icon at
// its left end (the value then sits right of it).
Json badge(const std::string& name, std::pair<float, float> anchor, std::pair<float, float> at,
           float width, const std::string& icon) {
    Json o = ui(name, anchor, at, {width, 56});
    o["components"].push_back(image(kBadge, "button"));
    o["components"].push_back(text("", 32));
    if (!icon.empty())
        o["children"] = Json::array({picture("Icon", icon, {-width / 2 + 30, 0}, 40)});
    return o;
}

}  // namespace widgets

namespace {

using namespace widgets;

// A held control of the on-screen driving controls (no click binding: it is read while held):
// a pedal with its mark above its word, or a round steering button with an arrow.
Json pedal(const std::string& name, std::pair<float, float> at, bool gas) {
    Json element = ui(name, {1, 0}, at, {130, 150});
    element["components"].push_back(image(gas ? kPedalGas : kPedalBrake, "card"));
    element["components"].push_back(component("Button", {{"on_click", Json::array()}}));
    element["children"] = Json::array({
        picture("Icon", gas ? "icon_gas" : "icon_brake", {0, 18}, 64),
        caption("Label", gas ? "GAS" : "BRAKE", {0, -44}, {120, 36}, 26),
    });
    return element;
}

Json steer_button(const std::string& name, std::pair<float, float> at, bool right) {
    Json element = ui(name, {0, 0}, at, {130, 130});
    element["components"].push_back(image(kSteer, "round"));
    element["components"].push_back(component("Button", {{"on_click", Json::array()}}));
    element["children"] =
        Json::array({picture("Icon", right ? "icon_next" : "icon_prev", {0, 4}, 70)});
    return element;
}

Json gas(std::pair<float, float> at = {-30, 30}) {
    return pedal("Gas", at, true);
}
Json brake(std::pair<float, float> at = {-180, 30}) {
    return pedal("Brake", at, false);
}

Json in_game_panel(const GameplaySceneSpec& s) {
    Json p = panel("InGame", false, "#00000000");
    // At the bottom, between the steering and the pedals: the top centre is the banner's and the
    // view above the car is where the bay's marker shows.
    Json hint = ui("Hint", {0.5f, 0}, {0, 24}, {640, 44});
    hint["components"].push_back(image(kBadge, "button"));
    hint["components"].push_back(text(s.hint, 22));
    // Gauges under the level's badges, on the left.
    Json petrol = ui("Petrol", {0, 1}, {24, -88}, {200, 14});
    petrol["components"].push_back(component(
        "Image",
        {{"color", "#ffb300"}, {"picture", "button"}, {"type", "Filled"}, {"fill_amount", 1}}));
    Json fill = ui("Fill", {0, 1}, {24, -108}, {200, 14});
    fill["components"].push_back(component(
        "Image",
        {{"color", "#29b6f6"}, {"picture", "button"}, {"type", "Filled"}, {"fill_amount", 1}}));
    Json pause = icon_button(ui("PauseButton", {1, 1}, {-20, -20}, {84, 84}), "icon_pause",
                             Json::array({binding(s.hud, "paused_btn_pressed")}), kOrange);
    Json reset = icon_button(
        ui("ResetButton", {1, 1}, {-118, -20}, {84, 84}), "icon_reset",
        Json::array({binding("/Managers", "ResetTruckPosition"), binding(s.hud, "reset_cars")}),
        kBlue);
    return with_children(
        p, Json::array({hint, petrol, fill, pause, reset, speedometer("/Canvas/InGame")}));
}

Json scheme_button(const GameplaySceneSpec& s, int n, const char* label) {
    Json b = button(ui("Scheme" + std::to_string(n), {0.5f, 0.5f},
                       {static_cast<float>(-260 + 260 * n), -150}, {220, 70}),
                    label, Json::array({binding(s.hud, "control_btn_pressed", n)}));
    Json mark = ui("Mark", {0.5f, 0}, {0, -30}, {180, 8});
    mark["components"].push_back(component("Image", {{"color", "#f2d21b"}}));
    b["children"].push_back(mark);
    return b;
}

Json pause_panel(const GameplaySceneSpec& s) {
    Json p = shown_panel("Pause", "#000000b0");
    Json title = ui("Title", {0.5f, 0.5f}, {0, 220}, {600, 60});
    title["components"].push_back(text("Paused", 44));
    return with_children(p, Json::array({
                                title,
                                button(ui("Resume", {0.5f, 0.5f}, {0, 110}, {320, 80}), "Resume",
                                       Json::array({binding(s.hud, "resume_btn_pressed")})),
                                button(ui("Restart", {0.5f, 0.5f}, {0, 20}, {320, 80}), "Restart",
                                       Json::array({binding(s.hud, s.restart_method)})),
                                button(ui("Home", {0.5f, 0.5f}, {0, -70}, {320, 80}), "Home",
                                       Json::array({binding(s.hud, "home_btn_pressed")})),
                                scheme_button(s, 0, "Buttons"),
                                scheme_button(s, 1, "Wheel"),
                                scheme_button(s, 2, "Tilt"),
                            }));
}

Json fail_panel(const GameplaySceneSpec& s) {
    Json p = panel_sound(shown_panel("Fail", "#400000c0"), "fail");
    Json title = ui("Title", {0.5f, 0.5f}, {0, 200}, {600, 60});
    title["components"].push_back(text("Level failed", 44));
    // What lost the level (the HUD writes it), and why a continue was not given (the revive
    // screen writes it).
    Json reason = ui("Reason", {0.5f, 0.5f}, {0, 135}, {900, 44});
    reason["components"].push_back(text("", 30));
    Json notice = ui("Notice", {0.5f, 0.5f}, {0, -150}, {900, 40});
    notice["components"].push_back(text("", 24, "#ffcc80ff"));
    // The plain retry beside the continue that costs a rewarded ad.
    return with_children(
        p, Json::array({
               title,
               reason,
               button(ui("Restart", {0.5f, 0.5f}, {-220, 40}, {400, 80}), "Try again",
                      Json::array({binding(s.hud, s.restart_method)})),
               button(ui("WatchAd", {0.5f, 0.5f}, {220, 40}, {400, 80}), "Watch an ad to continue",
                      Json::array({binding("/Canvas/Revive", "watch_ad_to_continue")}), kGreen),
               button(ui("Home", {0.5f, 0.5f}, {0, -70}, {320, 80}), "Home",
                      Json::array({binding(s.hud, "home_btn_pressed")})),
               notice,
           }));
}

Json success_panel(const GameplaySceneSpec& s) {
    Json p = panel_sound(shown_panel("Success", "#003000c0"), "win");
    Json title = ui("Title", {0.5f, 0.5f}, {0, 180}, {600, 60});
    title["components"].push_back(text(s.success_title, 48));
    Json coins = ui("Coins", {0.5f, 0.5f}, {0, 90}, {400, 60});
    coins["components"].push_back(text("", 40));
    return with_children(p, Json::array({
                                title,
                                coins,
                                button(ui("Next", {0.5f, 0.5f}, {0, -10}, {320, 80}), "Next level",
                                       Json::array({binding(s.hud, s.next_method)})),
                                button(ui("Restart", {0.5f, 0.5f}, {0, -100}, {320, 80}), "Replay",
                                       Json::array({binding(s.hud, s.restart_method)})),
                                button(ui("Home", {0.5f, 0.5f}, {0, -190}, {320, 80}), "Home",
                                       Json::array({binding(s.hud, "home_btn_pressed")})),
                            }));
}

Json loading_panel() {
    Json p = modal_panel("Loading", "#101418ff");
    p["components"].push_back(component("Loading", {{"fill_bar", "/Canvas/Loading/Bar:Image"},
                                                    {"prctage_txt", "/Canvas/Loading/Percent:Text"},
                                                    {"scen_index", 1}}));
    Json bar = ui("Bar", {0.5f, 0.3f}, {0, 0}, {800, 30});
    bar["components"].push_back(component("Image", {{"color", "#f2d21b"}, {"type", "Filled"}}));
    Json percent = ui("Percent", {0.5f, 0.3f}, {0, 50}, {300, 40});
    percent["components"].push_back(text("0 %"));
    return with_children(p, Json::array({bar, percent}));
}

Json resume_panel(const GameplaySceneSpec& s) {
    Json p = shown_panel("Resume", "#000000b0");
    return with_children(
        p, Json::array({button(ui("Continue", {0.5f, 0.5f}, {0, 0}, {360, 90}), "Continue",
                               Json::array({binding(s.hud, "ads_vatach_revive")}))}));
}

// What covers the level while the rewarded ad plays; the ad's reward continues the level.
Json revive_panel() {
    Json p = shown_panel("Revive", "#000000c0");
    p["components"].push_back(component("riveve_ads", {{"fail_panel", "/Canvas/Fail"},
                                                       {"ingame_panel", "/Canvas/InGame"},
                                                       {"rewarded_ad", "/RewardedAd:KorvaleAds"},
                                                       {"notice", "/Canvas/Fail/Notice:Text"}}));
    return with_children(p, Json::array({caption("Label", "Watch the ad to the end to continue.",
                                                 {0, 0}, {900, 60}, 32)}));
}

Json controls_canvas() {
    Json rcc = panel("Rcc", true, "#00000000");
    rcc["components"].push_back(
        component("MobileControls", {{"touch_buttons", "/Canvas/Rcc/Buttons"},
                                     {"steering_wheel", "/Canvas/Rcc/Wheel"},
                                     {"tilt", "/Canvas/Rcc/Tilt"},
                                     {"gas_button", "/Canvas/Rcc/Buttons/Gas"},
                                     {"brake_button", "/Canvas/Rcc/Buttons/Brake"},
                                     {"left_button", "/Canvas/Rcc/Buttons/Left"},
                                     {"right_button", "/Canvas/Rcc/Buttons/Right"},
                                     {"handbrake_button", "/Canvas/Rcc/Buttons/Handbrake"},
                                     {"wheel", "/Canvas/Rcc/Wheel/SteeringWheel"},
                                     {"wheel_gas_button", "/Canvas/Rcc/Wheel/Gas"},
                                     {"wheel_brake_button", "/Canvas/Rcc/Wheel/Brake"},
                                     {"tilt_gas_button", "/Canvas/Rcc/Tilt/Gas"},
                                     {"tilt_brake_button", "/Canvas/Rcc/Tilt/Brake"}}));
    Json handbrake = ui("Handbrake", {1, 0}, {-125, 196}, {90, 90});
    handbrake["components"].push_back(image(kSteer, "round"));
    handbrake["components"].push_back(component("Button", {{"on_click", Json::array()}}));
    handbrake["children"] = Json::array({caption("Label", "P", {0, 3}, {80, 60}, 40)});
    Json buttons = with_children(
        panel("Buttons", true, "#00000000"),
        Json::array({steer_button("Left", {30, 30}, false), steer_button("Right", {180, 30}, true),
                     gas(), brake(), handbrake}));
    // The wheel turns on a still round base, so the base is a sibling drawn before it.
    Json wheel_base = ui("WheelBase", {0, 0}, {30, 30}, {260, 260});
    wheel_base["components"].push_back(image("#00000060", "round"));
    Json wheel_control = ui("SteeringWheel", {0, 0}, {30, 30}, {260, 260});
    wheel_control["components"].push_back(image("#ffffffe0", "icon_controls"));
    wheel_control["components"].push_back(component("SteeringWheel"));
    Json steer_caption = ui("SteerLabel", {0, 0}, {30, 296}, {260, 34});
    steer_caption["components"].push_back(text("STEER", 24));
    Json wheel =
        with_children(panel("Wheel", true, "#00000000"),
                      Json::array({wheel_base, wheel_control, steer_caption, gas(), brake()}));
    Json tilt = with_children(panel("Tilt", true, "#00000000"), Json::array({gas(), brake()}));
    return with_children(rcc, Json::array({buttons, wheel, tilt}));
}

// Text the parking HUD keeps for the other modes but has nothing to show in (bags to carry, the
// level's seconds, which the timer already counts down from): written, never seen.
Json unseen(const std::string& name) {
    Json o = ui(name, {0, 1}, {0, 0}, {10, 10});
    o["components"].push_back(text("", 10, "#ffffff00"));
    return o;
}

Json start_panel(const GameplaySceneSpec& s) {
    Json start = panel("Start", true, "#00000090");
    start["components"].push_back(
        component("Button", {{"on_click", Json::array({binding(s.starter, "callPanelShow")})}}));
    Json play = picture("Play", "round", {0, 120}, 130, kGreen);
    play["children"] = Json::array({picture("Icon", "icon_play", {4, 2}, 72)});
    Json label = caption("Label", "Tap to start", {0, 10}, {900, 90}, 72);
    Json goal = ui("Goal", {0.5f, 0.5f}, {0, -70}, {820, 56});
    goal["components"].push_back(image(kBadge, "button"));
    goal["components"].push_back(text(s.goal, 30));
    Json follow = caption("Follow", s.follow, {0, -130}, {820, 40}, 26);
    return with_children(start, Json::array({play, label, goal, follow}));
}

Json canvas(const GameplaySceneSpec& s) {
    Json start = start_panel(s);
    Json call = panel("CallPanel", false, "#00000000");
    // Shown while a passenger waits for the car, at the bottom like the hint: it keeps no tap
    // off the controls.
    if (!s.call_text.empty()) {
        Json banner = ui("Banner", {0.5f, 0}, {0, 80}, {640, 44});
        banner["components"].push_back(image(kGreen, "button"));
        banner["components"].push_back(text(s.call_text, 22));
        call["children"] = Json::array({banner});
    }
    // The top centre is the banner's; the level's badges hang from the top-left corner.
    Json level_no = badge("LevelNo", {0, 1}, {20, -20}, 200);
    level_no["components"].push_back(
        component("ShowLevelNo", {{"levelno", "/Canvas/LevelNo:Text"}}));
    Json time = badge("GameTime", {0, 1}, {232, -20}, 150, "icon_clock");
    time["components"].push_back(component("Timer"));
    Json fade = panel("Fade", true, s.fade_colour.c_str());
    fade["components"].push_back(component(
        "Animator",
        {{"states", Json::array({{{"name", "fadeScreen"}, {"effect", "Fade"}, {"length", 1}}})},
         {"default_state", "fadeScreen"}}));
    Json coins = badge("Coins", {1, 1}, {-216, -20}, 170, "coin");
    coins["components"].push_back(
        component("show_value", {{"em_value", "Coins"}, {"text_value", "/Canvas/Coins:Text"}}));
    Json root = panel("Canvas", true, "#00000000");
    return with_children(
        root, Json::array({in_game_panel(s), controls_canvas(), pause_panel(s), fail_panel(s),
                           success_panel(s), resume_panel(s), revive_panel(), start, call, level_no,
                           time, unseen("Bags"), unseen("Given"), coins, fade, loading_panel()}));
}

// "HUD" of "/Mode1/HUD".
std::string last_name(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

Json vehicle_files(const std::vector<game::VehicleSpec>& vehicles,
                   std::string (*file)(const game::VehicleSpec&)) {
    Json list = Json::array();
    for (const game::VehicleSpec& v : vehicles) list.push_back(file(v));
    return list;
}

}  // namespace

Json build_gameplay_scene(const GameplaySceneSpec& s,
                          const std::vector<game::VehicleSpec>& vehicles) {
    Json objects = Json::array();
    Json managers = object("Managers");
    managers["components"] = Json::array(
        {component("GameManager1"), component("GameManger"), component("ResetCarPosition")});
    objects.push_back(managers);
    Json sound = object("Sound");
    sound["tag"] = "interactiveSound";
    sound["components"] =
        Json::array({component("AudioSource"), component("AudioPause", {{"is_sound", true}}),
                     component("interactiveSound", {{"Click_sound", "sounds/click.wav"},
                                                    {"coin_sound", "sounds/coin.wav"},
                                                    {"boarding_sound", "sounds/boarding.wav"}}),
                     // Resume goes back to the game without a click; the pedals never click.
                     component("ButtonClicks",
                               {{"canvas", "/Canvas"},
                                {"click_sound", "sounds/click.wav"},
                                {"quiet", Json::array({"/Canvas/Pause/Resume", "/Canvas/Rcc"})}})});
    objects.push_back(sound);
    // The level start switches on the chosen vehicle's music object and the HUD switches it off
    // when the level ends; every vehicle drives to the same loop.
    Json music_list = Json::array();
    for (std::size_t i = 0; i <= vehicles.size(); ++i) {
        Json music = object("Music" + std::to_string(i));
        music["active"] = false;
        music["components"] = Json::array(
            {component("AudioSource", {{"clip", "sounds/music_drive.wav"}, {"loop", true}}),
             component("AudioPause", {{"is_music", true}})});
        objects.push_back(music);
        music_list.push_back("/Music" + std::to_string(i));
    }
    Json camera = object("MainCamera");
    camera["transform"] = {{"position", vec3({0, 62, -42})}, {"rotation", Json::array({55, 0, 0})}};
    // Follows the placed car (the vehicle package's chase camera finds it by its tag), from
    // high enough behind it, looking far enough ahead, that the car sits in the lower third and
    // the lot ahead shows; C switches to the view from above.
    camera["components"] = Json::array(
        {component("Camera", {{"main", true}, {"field_of_view", 55}}),
         component("ChaseCamera",
                   {{"distance", 10}, {"height", 6}, {"look_ahead", 8}, {"top_view_height", 40}})});
    objects.push_back(camera);
    Json sky = object("Sky");
    Json sky_fields = {{"material", s.sky.material},
                       {"sun_direction", s.sky.sun_direction},
                       {"sun_color", s.sky.sun_color},
                       {"ambient_color", s.sky.ambient_color},
                       {"shadow_strength", s.sky.shadow_strength}};
    if (s.sky.fog_density >= 0) sky_fields["fog_density"] = s.sky.fog_density;
    sky["components"] = Json::array({component("SkySettings", std::move(sky_fields))});
    objects.push_back(sky);
    if (s.snowfall) {
        Json snow = object("Snowfall");
        snow["components"] =
            Json::array({component("Snowfall", {{"material", "materials/fx_snowflake.json"}})});
        objects.push_back(snow);
    }

    auto hud_fields = [&] {
        return Json{
            {"disable_obj", Json::array({"/Canvas/InGame/Hint"})},
            {"ingame_panel", "/Canvas/InGame"},
            {"pause_panel", "/Canvas/Pause"},
            {"fail_panel", "/Canvas/Fail"},
            {"level_success", "/Canvas/Success"},
            {"loading_panel", "/Canvas/Loading"},
            {"control_active",
             Json::array({"/Canvas/Pause/Scheme0/Mark", "/Canvas/Pause/Scheme1/Mark",
                          "/Canvas/Pause/Scheme2/Mark"})},
            {"LevelReward", s.rewards},
            {"coins_txt", "/Canvas/Success/Coins:Text"},
            {"petrol_bar", "/Canvas/InGame/Petrol:Image"},
            {"fill_bar", "/Canvas/InGame/Fill:Image"},
            {"resume_panel", "/Canvas/Resume"},
            {"sceneNo", s.scene_index},
            {"fail_reason", "/Canvas/Fail/Reason:Text"},
        };
    };
    const std::size_t hud_at = objects.size();
    // The mode's own objects (its HUDs and level start) sit under one group in a scene that
    // hosts more than one mode, so another mode's objects go beside them.
    Json mode_objects = Json::array();
    Json hud = object(last_name(s.hud));
    hud["tag"] = s.hud_component;
    hud["components"] = Json::array({component(s.hud_component, hud_fields())});
    mode_objects.push_back(hud);
    if (!s.second_hud.empty()) {
        Json second = object(last_name(s.second_hud));
        second["components"] = Json::array({component("ingameguiParking", hud_fields())});
        mode_objects.push_back(second);
    }
    // The rewarded ads of the gameplay screens' sequence index, for the revive screen.
    Json rewarded = object("RewardedAd");
    rewarded["components"] = Json::array({component("KorvaleAds", {{"index", 1}})});
    objects.push_back(rewarded);
    objects.push_back(canvas(s));
    // The back key pauses the level and, on the pause panel, resumes it.
    Json back = object("BackKey");
    back["components"] = Json::array({component(
        "BackKey",
        {{"buttons", Json::array({"/Canvas/Pause/Resume", "/Canvas/InGame/PauseButton"})},
         {"ignore_while", Json::array({"/Canvas/Start", "/Canvas/Loading"})}})});
    objects.push_back(back);

    Json starter = object(last_name(s.starter));
    starter["components"] = Json::array({component(
        "GameStarter", {
                           {"showLevelno", "/Canvas/LevelNo"},
                           {"fadeScreen", "/Canvas/Fade:Image"},
                           {"start_panel", "/Canvas/Start"},
                           {"No_of_Bags_in_Level", "/Canvas/Bags:Text"},
                           {"GivenTime", "/Canvas/Given:Text"},
                           {"callPanel", "/Canvas/CallPanel"},
                           {"GameTime", "/Canvas/GameTime"},
                           {"ingame_panel", "/Canvas/InGame"},
                           {"Players", vehicle_files(vehicles, s.vehicle_template)},
                           {"PlayersCars", vehicle_files(vehicles, game::vehicle_record)},
                           {"PlayerBGMusic", music_list},
                           {"Levels", s.templates},
                           {"Rcccanvas", "/Canvas/Rcc"},
                           {"LevelTime", s.times},
                       })});
    mode_objects.push_back(starter);
    if (s.group.empty()) {
        // The HUD before the rewarded ad and the canvas, the level start last, as ever.
        objects.insert(objects.begin() + hud_at, mode_objects.begin(), mode_objects.end() - 1);
        objects.push_back(mode_objects.back());
    } else {
        Json g = object(s.group);
        g["children"] = std::move(mode_objects);
        objects.push_back(std::move(g));
    }

    Json scene = Json::object();
    scene["name"] = s.name;
    scene["objects"] = std::move(objects);
    return scene;
}

void set_route_levels(GameplaySceneSpec& s, const std::vector<LevelDescription>& levels) {
    std::vector<const LevelDescription*> offered;
    for (int n = 1; n <= kParkingLevels; ++n)
        offered.push_back(&levels[static_cast<std::size_t>(
            std::min<int>(n, static_cast<int>(levels.size())) - 1)]);
    s.templates =
        level_list(offered, [](const LevelDescription* d) { return level_template_name(*d); });
    s.times = level_list(offered, [](const LevelDescription* d) { return d->time; });
    s.rewards = level_list(offered, [](const LevelDescription* d) { return d->reward; });
}

}  // namespace author
