#include "app/quarry-author/parking_scene.h"

#include <utility>

#include "app/quarry-author/level_template.h"

namespace author {

namespace {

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

Json text(const std::string& value, int font_size = 28) {
    return component("Text", {{"text", value}, {"font_size", font_size}, {"alignment", "Centre"}});
}

Json binding(const std::string& target, const std::string& method) {
    return {{"target", target}, {"method", method}};
}

template <class Arg>
Json binding(const std::string& target, const std::string& method, Arg argument) {
    Json b = binding(target, method);
    b["argument"] = argument;
    return b;
}

// A labelled button calling the bindings when clicked.
Json button(Json element, const std::string& label, Json bindings,
            const char* colour = "#2a6fdbff") {
    element["components"].push_back(component("Image", {{"color", colour}}));
    element["components"].push_back(component("Button", {{"on_click", std::move(bindings)}}));
    Json caption = object("Label");
    caption["components"] = Json::array({
        component("Rect", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}}),
        text(label),
    });
    element["children"] = Json::array({caption});
    return element;
}

// A held control of the on-screen driving controls (no click binding: it is read while held).
Json held(const std::string& name, std::pair<float, float> anchor, std::pair<float, float> at,
          const std::string& label) {
    return button(ui(name, anchor, at, {130, 130}), label, Json::array(), "#ffffff60");
}

Json with_children(Json o, Json children) {
    o["children"] = std::move(children);
    return o;
}

constexpr const char* kHud = "/HUD";

Json in_game_panel() {
    Json p = panel("InGame", false, "#00000000");
    Json hint = ui("Hint", {0.5f, 1}, {0, -90}, {700, 40});
    hint["components"].push_back(text("Park in the yellow bay. Keep off the red zones.", 24));
    Json petrol = ui("Petrol", {0, 1}, {20, -20}, {220, 24});
    petrol["components"].push_back(
        component("Image", {{"color", "#e0a020"}, {"type", "Filled"}, {"fill_amount", 1}}));
    Json fill = ui("Fill", {0, 1}, {20, -50}, {220, 24});
    fill["components"].push_back(
        component("Image", {{"color", "#20a0e0"}, {"type", "Filled"}, {"fill_amount", 1}}));
    Json pause = button(ui("PauseButton", {1, 1}, {-20, -20}, {90, 90}), "II",
                        Json::array({binding(kHud, "paused_btn_pressed")}));
    Json reset = button(
        ui("ResetButton", {1, 1}, {-120, -20}, {90, 90}), "Reset",
        Json::array({binding("/Managers", "ResetTruckPosition"), binding(kHud, "reset_cars")}));
    return with_children(p, Json::array({hint, petrol, fill, pause, reset}));
}

Json scheme_button(int n, const char* label) {
    Json b = button(ui("Scheme" + std::to_string(n), {0.5f, 0.5f},
                       {static_cast<float>(-260 + 260 * n), -150}, {220, 70}),
                    label, Json::array({binding(kHud, "control_btn_pressed", n)}));
    Json mark = ui("Mark", {0.5f, 0}, {0, -30}, {180, 8});
    mark["components"].push_back(component("Image", {{"color", "#f2d21b"}}));
    b["children"].push_back(mark);
    return b;
}

Json pause_panel() {
    Json p = panel("Pause", false, "#000000b0");
    Json title = ui("Title", {0.5f, 0.5f}, {0, 220}, {600, 60});
    title["components"].push_back(text("Paused", 44));
    return with_children(p, Json::array({
                                title,
                                button(ui("Resume", {0.5f, 0.5f}, {0, 110}, {320, 80}), "Resume",
                                       Json::array({binding(kHud, "resume_btn_pressed")})),
                                button(ui("Restart", {0.5f, 0.5f}, {0, 20}, {320, 80}), "Restart",
                                       Json::array({binding(kHud, "Parkrestart_btn_pressed")})),
                                button(ui("Home", {0.5f, 0.5f}, {0, -70}, {320, 80}), "Home",
                                       Json::array({binding(kHud, "home_btn_pressed")})),
                                scheme_button(0, "Buttons"),
                                scheme_button(1, "Wheel"),
                                scheme_button(2, "Tilt"),
                            }));
}

// The failure panel's way to the revive screen.
Json revive_offer() {
    Json offer = ui("Revive", {0.5f, 0.5f}, {0, -160}, {320, 80});
    offer["components"].push_back(
        component("PanelSwitch", {{"show_panels", Json::array({"/Canvas/Revive"})}}));
    return button(offer, "Revive", Json::array({binding("/Canvas/Fail/Revive", "switch_now")}),
                  "#2fa84fff");
}

Json fail_panel() {
    Json p = panel("Fail", false, "#400000c0");
    Json title = ui("Title", {0.5f, 0.5f}, {0, 160}, {600, 60});
    title["components"].push_back(text("Level failed", 44));
    return with_children(p, Json::array({
                                title,
                                button(ui("Restart", {0.5f, 0.5f}, {0, 40}, {320, 80}), "Try again",
                                       Json::array({binding(kHud, "Parkrestart_btn_pressed")})),
                                button(ui("Home", {0.5f, 0.5f}, {0, -60}, {320, 80}), "Home",
                                       Json::array({binding(kHud, "home_btn_pressed")})),
                                revive_offer(),
                            }));
}

Json success_panel() {
    Json p = panel("Success", false, "#003000c0");
    Json title = ui("Title", {0.5f, 0.5f}, {0, 180}, {600, 60});
    title["components"].push_back(text("Parked!", 48));
    Json coins = ui("Coins", {0.5f, 0.5f}, {0, 90}, {400, 60});
    coins["components"].push_back(text("", 40));
    return with_children(p, Json::array({
                                title,
                                coins,
                                button(ui("Next", {0.5f, 0.5f}, {0, -10}, {320, 80}), "Next level",
                                       Json::array({binding(kHud, "next_park_level")})),
                                button(ui("Restart", {0.5f, 0.5f}, {0, -100}, {320, 80}), "Replay",
                                       Json::array({binding(kHud, "Parkrestart_btn_pressed")})),
                                button(ui("Home", {0.5f, 0.5f}, {0, -190}, {320, 80}), "Home",
                                       Json::array({binding(kHud, "home_btn_pressed")})),
                            }));
}

Json loading_panel() {
    Json p = panel("Loading", false, "#101418ff");
    p["components"].push_back(component("Loading", {{"fill_bar", "/Canvas/Loading/Bar:Image"},
                                                    {"prctage_txt", "/Canvas/Loading/Percent:Text"},
                                                    {"scen_index", 1}}));
    Json bar = ui("Bar", {0.5f, 0.3f}, {0, 0}, {800, 30});
    bar["components"].push_back(component("Image", {{"color", "#f2d21b"}, {"type", "Filled"}}));
    Json percent = ui("Percent", {0.5f, 0.3f}, {0, 50}, {300, 40});
    percent["components"].push_back(text("0 %"));
    return with_children(p, Json::array({bar, percent}));
}

Json resume_panel() {
    Json p = panel("Resume", false, "#000000b0");
    return with_children(
        p, Json::array({button(ui("Continue", {0.5f, 0.5f}, {0, 0}, {360, 90}), "Continue",
                               Json::array({binding(kHud, "ads_vatach_revive")}))}));
}

Json revive_panel() {
    Json p = panel("Revive", false, "#000000c0");
    p["components"].push_back(component(
        "riveve_ads", {{"fail_panel", "/Canvas/Fail"}, {"ingame_panel", "/Canvas/InGame"}}));
    return with_children(
        p, Json::array({button(ui("ReviveButton", {0.5f, 0.5f}, {0, 0}, {360, 90}), "Revive",
                               Json::array({binding("/Canvas/Revive", "revive_again")}))}));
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
    Json buttons = with_children(
        panel("Buttons", true, "#00000000"),
        Json::array({held("Left", {0, 0}, {30, 30}, "<"), held("Right", {0, 0}, {180, 30}, ">"),
                     held("Gas", {1, 0}, {-30, 30}, "Gas"),
                     held("Brake", {1, 0}, {-180, 30}, "Brake"),
                     held("Handbrake", {1, 0}, {-105, 180}, "Hand")}));
    Json wheel_control = ui("SteeringWheel", {0, 0}, {30, 30}, {260, 260});
    wheel_control["components"].push_back(component("Image", {{"color", "#ffffff50"}}));
    wheel_control["components"].push_back(component("SteeringWheel"));
    Json wheel = with_children(panel("Wheel", true, "#00000000"),
                               Json::array({wheel_control, held("Gas", {1, 0}, {-30, 30}, "Gas"),
                                            held("Brake", {1, 0}, {-180, 30}, "Brake")}));
    Json tilt = with_children(panel("Tilt", true, "#00000000"),
                              Json::array({held("Gas", {1, 0}, {-30, 30}, "Gas"),
                                           held("Brake", {1, 0}, {-180, 30}, "Brake")}));
    return with_children(rcc, Json::array({buttons, wheel, tilt}));
}

Json labelled(const std::string& name, std::pair<float, float> anchor, std::pair<float, float> at,
              const std::string& value) {
    Json o = ui(name, anchor, at, {300, 50});
    o["components"].push_back(text(value, 30));
    return o;
}

Json canvas() {
    Json start = button(panel("Start", true, "#00000090"), "Tap to start",
                        Json::array({binding("/Starter", "callPanelShow")}), "#00000090");
    Json call = panel("CallPanel", false, "#00000000");
    Json level_no = labelled("LevelNo", {0.5f, 1}, {0, -20}, "");
    level_no["components"].push_back(
        component("ShowLevelNo", {{"levelno", "/Canvas/LevelNo:Text"}}));
    Json time = labelled("GameTime", {0.5f, 1}, {0, -60}, "");
    time["components"].push_back(component("Timer"));
    Json fade = panel("Fade", true, "#000000ff");
    fade["components"].push_back(component(
        "Animator",
        {{"states", Json::array({{{"name", "fadeScreen"}, {"effect", "Fade"}, {"length", 1}}})},
         {"default_state", "fadeScreen"}}));
    Json coins = labelled("Coins", {1, 1}, {-230, -20}, "");
    coins["components"].push_back(
        component("show_value", {{"em_value", "Coins"}, {"text_value", "/Canvas/Coins:Text"}}));
    Json root = panel("Canvas", true, "#00000000");
    return with_children(
        root, Json::array({in_game_panel(), controls_canvas(), pause_panel(), fail_panel(),
                           success_panel(), resume_panel(), revive_panel(), start, call, level_no,
                           time, labelled("Bags", {0, 1}, {20, -90}, ""),
                           labelled("Given", {0.5f, 0.5f}, {0, -120}, ""), coins, fade,
                           loading_panel()}));
}

Json vehicle_files(const std::string& folder) {
    Json list = Json::array();
    for (const char* name : kVehicles) list.push_back(folder + name + ".json");
    return list;
}

Json level_list(const std::vector<LevelDescription>& levels, auto value) {
    // Index 0 is what a level key that was never written plays: the first level again.
    Json list = Json::array({value(levels.front())});
    for (const LevelDescription& d : levels) list.push_back(value(d));
    return list;
}

}  // namespace

Json build_parking_scene(const std::vector<LevelDescription>& levels) {
    Json objects = Json::array();
    Json managers = object("Managers");
    managers["components"] = Json::array(
        {component("GameManager1"), component("GameManger"), component("ResetCarPosition")});
    objects.push_back(managers);
    Json sound = object("Sound");
    sound["tag"] = "interactiveSound";
    sound["components"] = Json::array({component("AudioSource"), component("interactiveSound")});
    objects.push_back(sound);
    Json music_list = Json::array();
    for (int i = 0; i <= kVehicleNumbers; ++i) {
        Json music = object("Music" + std::to_string(i));
        music["active"] = false;
        music["components"] = Json::array({component("AudioSource", {{"loop", true}})});
        objects.push_back(music);
        music_list.push_back("/Music" + std::to_string(i));
    }
    Json camera = object("MainCamera");
    camera["transform"] = {{"position", vec3({0, 62, -42})}, {"rotation", Json::array({55, 0, 0})}};
    // Follows the placed car (the vehicle package's chase camera finds it by its tag), from
    // high enough behind it to see the bay's neighbours; C switches to the view from above.
    camera["components"] = Json::array(
        {component("Camera", {{"main", true}, {"field_of_view", 55}}),
         component("ChaseCamera",
                   {{"distance", 8}, {"height", 5}, {"look_ahead", 3}, {"top_view_height", 40}})});
    objects.push_back(camera);
    Json sky = object("Sky");
    sky["components"] =
        Json::array({component("SkySettings", {{"material", "materials/sky.json"}})});
    objects.push_back(sky);

    Json hud = object("HUD");
    hud["tag"] = "ingamegui";
    hud["components"] = Json::array({component(
        "ingamegui",
        {
            {"disable_obj", Json::array({"/Canvas/InGame/Hint"})},
            {"ingame_panel", "/Canvas/InGame"},
            {"pause_panel", "/Canvas/Pause"},
            {"fail_panel", "/Canvas/Fail"},
            {"level_success", "/Canvas/Success"},
            {"loading_panel", "/Canvas/Loading"},
            {"control_active",
             Json::array({"/Canvas/Pause/Scheme0/Mark", "/Canvas/Pause/Scheme1/Mark",
                          "/Canvas/Pause/Scheme2/Mark"})},
            {"LevelReward", level_list(levels, [](const LevelDescription& d) { return d.reward; })},
            {"coins_txt", "/Canvas/Success/Coins:Text"},
            {"petrol_bar", "/Canvas/InGame/Petrol:Image"},
            {"fill_bar", "/Canvas/InGame/Fill:Image"},
            {"resume_panel", "/Canvas/Resume"},
            {"sceneNo", 2},
        })});
    objects.push_back(hud);
    objects.push_back(canvas());

    Json starter = object("Starter");
    starter["components"] = Json::array({component(
        "GameStarter",
        {
            {"showLevelno", "/Canvas/LevelNo"},
            {"fadeScreen", "/Canvas/Fade:Image"},
            {"start_panel", "/Canvas/Start"},
            {"No_of_Bags_in_Level", "/Canvas/Bags:Text"},
            {"GivenTime", "/Canvas/Given:Text"},
            {"callPanel", "/Canvas/CallPanel"},
            {"GameTime", "/Canvas/GameTime"},
            {"ingame_panel", "/Canvas/InGame"},
            {"Players", vehicle_files("templates/vehicles/")},
            {"PlayersCars", vehicle_files("vehicles/")},
            {"PlayerBGMusic", music_list},
            {"Levels",
             level_list(levels,
                        [](const LevelDescription& d) { return level_template_name(d.level); })},
            {"Rcccanvas", "/Canvas/Rcc"},
            {"LevelTime", level_list(levels, [](const LevelDescription& d) { return d.time; })},
        })});
    objects.push_back(starter);

    Json scene = Json::object();
    scene["name"] = "Parking";
    scene["objects"] = std::move(objects);
    return scene;
}

}  // namespace author
