// Scene 1: the main menu with every screen of the front end — main panel, vehicles, modes, the
// four level screens, settings and controls, exit, the driver's profile and the loader — laid
// out on the 1280x720 canvas.
#include <string>
#include <vector>

#include "app/quarry-menu-author/author.h"
#include "app/quarry-menu-author/menu_layout.h"
#include "app/quarry-menu-author/vehicles.h"
#include "game/state/modes.h"

namespace menu_author {

namespace {

using namespace palette;

// Path of the object that carries the mainManu component. Most buttons send their clicks there, so
// it has to match the root object's name in menu_scene.
const std::string kMenu = "/Menu";
const std::string kCanvas = "/Canvas";
// The number of faces on offer, with pictures named avatar_0 to avatar_5. The row in the profile
// card is 660 wide, which six choices at a pitch of 110 fill exactly; a seventh would stick out.
constexpr int kAvatars = 6;

// Takes the path below the canvas without a leading slash, so "Modes/Back" gives
// "/Canvas/Modes/Back".
std::string canvas_path(const std::string& rest) {
    return kCanvas + "/" + rest;
}

// Centred on the 1280 wide canvas. The object is named "Title" on each screen, which is fine
// because paths include the screen's own name.
Json title(const std::string& words, double y = 70) {
    return label("Title", words, 640, y, 1000, 90, 60, white);
}

// The default name is part of the paths in back_key, such as "/Canvas/Modes/Back". Passing another
// name means changing that list too.
Json back_button(std::vector<Json> bindings, const std::string& name = "Back") {
    return icon_button(name, "icon_back", 80, 70, 100, orange, std::move(bindings));
}

// The parameter starts as false, so a state tied to it is not asked for until something sets it.
Json bool_parameter(const std::string& name) {
    return Json{{"name", name}, {"kind", "bool"}, {"value", false}};
}

// A closing state (set by the bool of its name) takes the object out of view after the state
// "open", which brings it in each time it shows.
Json animator(std::vector<std::string> bools, const std::string& state = "",
              const std::string& effect = "None", double length = 0.5, bool closing = false) {
    // Gives one of three shapes. With closing set there are two states, "open" and the named one
    // running outwards. With just a state name there is that state alone. With neither, only the
    // parameters are written, as the level screens' slides use it.
    Json params = Json::array();
    for (const auto& b : bools) params.push_back(bool_parameter(b));
    Json fields = {{"parameters", params}};
    if (closing)
        fields["states"] = Json::array(
            {open_state(),
             {{"name", state}, {"effect", effect}, {"direction", "Out"}, {"length", length}}});
    else if (!state.empty())
        fields["states"] = Json::array({{{"name", state}, {"effect", effect}, {"length", length}}});
    return component("Animator", std::move(fields));
}

// ---- Main panel --------------------------------------------------------------------------

const char* kPromoLinks[] = {
    "https://play.google.com/store/apps/details?id=com.quarrydash.cargo",
    "https://play.google.com/store/apps/details?id=com.quarrydash.tractor",
    "https://play.google.com/store/apps/details?id=com.quarrydash.ferry",
};

// Three game buttons on a strip plus three stops for it. Button centres lie at 70, 215 and 360, a
// pitch of 145, and the stops use the same pitch with the sign turned: moving the strip by -145
// puts the second game where the first one was. Change both numbers together.
Json promotion_strip() {
    std::vector<Json> games;
    const char* names[] = {"Cargo", "Tractor", "Ferry"};
    const char* colors[] = {purple, green, blue};
    // The index is zero-based, while object names and handler names count from 1: i = 0 gives
    // "Game1" and "Main_Menu_Game_1_Button_Pressed".
    for (int i = 0; i < 3; ++i)
        games.push_back(label_button(
            "Game" + std::to_string(i + 1), names[i], 70 + i * 145.0, 45, 135, 64, colors[i],
            {call("/Canvas/Main/Promotion",
                  "Main_Menu_Game_" + std::to_string(i + 1) + "_Button_Pressed")}));
    std::vector<Json> stops;
    for (int i = 0; i < 3; ++i)
        stops.push_back(at_position(object("Stop" + std::to_string(i)), -145.0 * i, 0, 0));
    // The component finds the strip and the stops by full path, so the names "Promotion", "Strip",
    // "Stops" and "Stop0" to "Stop2" are repeated there and have to change along with the objects.
    return object(
        "Promotion",
        {rect(1050, 650, 430, 90),
         component("Cross_Promotion",
                   {{"Cp_MM_Button_1_Link", kPromoLinks[0]},
                    {"Cp_MM_Button_2_Link", kPromoLinks[1]},
                    {"Cp_MM_Button_3_Link", kPromoLinks[2]},
                    {"Cp_Gp_Button_1_Link", kPromoLinks[0]},
                    {"Cp_Gp_Button_2_Link", kPromoLinks[1]},
                    {"Cp_Gp_Button_3_Link", kPromoLinks[2]},
                    {"Button_positions", paths({"/Canvas/Main/Promotion/Stops/Stop0",
                                                "/Canvas/Main/Promotion/Stops/Stop1",
                                                "/Canvas/Main/Promotion/Stops/Stop2"})},
                    {"content", "/Canvas/Main/Promotion/Strip"}})},
        {object("Strip", {full_rect()}, std::move(games)), object("Stops", {}, std::move(stops))});
}

// One click does two things: it hands the main panel to nec_selection on the profile screen, then
// swaps the two panels. The panel goes as an object argument, because a bare path would arrive as
// plain text.
Json profile_button() {
    Json b = icon_button(
        "Profile", "icon_profile", 90, 70, 100, purple,
        {call("/Canvas/UserName", "set_panel", object_argument("/Canvas/Main"), "nec_selection"),
         call("/Canvas/Main/Profile", "switch_panels")});
    // The switch_panels binding above targets this very button, so the PanelSwitch has to sit on
    // it. icon_button takes no extra components, hence the append afterwards.
    b["components"].push_back(panel_switch({"/Canvas/UserName"}, {"/Canvas/Main"}));
    return b;
}

// Starts hidden, since screen() makes panels inactive unless told otherwise. The share button has
// an empty click list; its sharesocial component gets the button by the "object:component" form of
// path instead. "Exit" is also named in back_key, and it sits at y = 150 to clear the 80 high top
// bar.
Json main_panel() {
    return screen(
        "Main",
        {label("Title", "Quarry Dash", 640, 150, 1000, 130, 110, white),
         label("Subtitle", "Pick up, drop off, park it right!", 640, 240, 900, 50, 34, white),
         label_button("Play", "PLAY", 640, 390, 440, 140, green, {call(kMenu, "play_btn_pressed")},
                      "icon_play"),
         icon_button("Settings", "icon_settings", 210, 70, 100, blue,
                     {call(kMenu, "setting_btn_pressed")}),
         icon_button("Exit", "icon_exit", 1200, 150, 90, red, {call(kMenu, "exit_btn_pressed")}),
         profile_button(),
         object("Share",
                {rect(90, 640, 90, 90), image(orange, "round"), button({}),
                 component("sharesocial", {{"shareButton", "/Canvas/Main/Share:Button"}})},
                {picture("Icon", "icon_share", 45, 45, 54, 54)}),
         icon_button("Rate", "icon_rate", 200, 640, 90, yellow, {call(kMenu, "RateUs")}),
         icon_button("More", "icon_more", 310, 640, 90, green, {call(kMenu, "MoreGames")}),
         icon_button("PrivacyPolicy", "icon_privacy", 420, 640, 90, grey, {call(kMenu, "Privacy")}),
         promotion_strip()});
}

// ---- Vehicles ----------------------------------------------------------------------------

Json stat_bar(const std::string& name, const std::string& words, double y, double fill,
              const std::string& color) {
    // The row is 290 wide inside a 300 wide specs card. The fill is centred in the track and has
    // the same 160 by 22 size, so a fill of 1 covers it entirely.
    return object(name, {rect(150, y, 290, 50)},
                  {label("Label", words, 60, 25, 120, 40, 22),
                   object("Track", {rect(205, 25, 160, 22), image("#cfd8dc", "button")},
                          {object("Fill", {rect(80, 11, 160, 22), filled_image(color, fill)})})});
}

// `number` counts from 1 for real vehicles. A null `v` is the entry for number 0.
Json vehicle_page(int number, const VehicleSpec* v) {
    const std::string page = "/Canvas/Vehicles/Page" + std::to_string(number);
    // Page 0 is an empty, inactive object. It exists so that the page list can be indexed by
    // vehicle number without an offset.
    if (!v) return inactive(object("Page" + std::to_string(number), {full_rect()}));
    // Continue first tells weaponSelection about the choice and then lets the menu go on, so two
    // objects take part in one click. This half starts hidden while "Locked" starts visible.
    Json unlocked = object(
        "Unlocked", {full_rect()},
        {label_button("Continue", "DRIVE", 520, 620, 340, 100, green,
                      {call("/Canvas/Vehicles", "Next_btn_pressed", nullptr, "weaponSelection"),
                       call(kMenu, "weapon_play_btn_pressed")},
                      "icon_play")},
        false);
    // Buy passes the path of the price object as a plain string, not as an object argument. The
    // path repeats the names "Locked", "PriceTag" and "Price" used just here, so renaming one of
    // them breaks the purchase binding.
    Json locked = object("Locked", {full_rect()},
                         {picture("Lock", "lock", 700, 240, 80, 80),
                          object("PriceTag", {rect(520, 540, 220, 60), image(shade, "button")},
                                 {picture("Coin", "coin", 35, 30, 44, 44),
                                  object("Price", {rect(130, 30, 150, 50),
                                                   text(std::to_string(v->price), 36, white)})}),
                          label_button("Buy", "BUY", 520, 625, 300, 90, orange,
                                       {call("/Canvas/Vehicles", "buy_gun",
                                             page + "/Locked/PriceTag/Price", "weaponSelection")},
                                       "coin")});
    // The gun component ties the number to both halves by path, which is how it can switch between
    // them. The page itself starts inactive, as its siblings do, so no two pages show at the
    // start.
    return inactive(object("Page" + std::to_string(number),
                           {full_rect(), component("gun", {{"gun_no", number},
                                                           {"unlock_panel", page + "/Unlocked"},
                                                           {"locked_panel", page + "/Locked"}})},
                           {label("Name", v->title, 520, 160, 600, 70, 54, white),
                            picture("Preview", "vehicle_" + v->name, 520, 340, 460, 290),
                            std::move(unlocked), std::move(locked)}));
}

// Four bars at y = 40, 100, 160 and 220, a pitch of 60, fill the 260 high card; a fifth would need
// a taller one. The object names and the printed words differ on purpose of lookup and display:
// "Acceleration" reads "Power" and "Control" reads "Handling".
Json vehicle_specs(int number, const VehicleSpec* v) {
    const std::string name = "S" + std::to_string(number);
    if (!v) return inactive(object(name, {rect(960, 360, 300, 260)}));
    return inactive(object(name,
                           {rect(960, 360, 300, 260), image(panel, "card"), opening("Slide", 0.3)},
                           {stat_bar("Speed", "Speed", 40, top_speed_fill(*v), orange),
                            stat_bar("Acceleration", "Power", 100, acceleration_fill(*v), green),
                            stat_bar("Control", "Handling", 160, control_fill(*v), blue),
                            stat_bar("Strength", "Strength", 220, strength_fill(*v), red)}));
}

// Two numberings meet here. Pages, players and specs are indexed by vehicle number and have an
// entry 0; records, points and shades are indexed from 0 without a gap. For 3 vehicles that means
// Page0 to Page3 but Point0 to Point2. The showroom builds the objects behind these paths, so its
// loops have to run over the same ranges.
Json vehicles_panel(const std::vector<VehicleSpec>& all) {
    const int count = static_cast<int>(all.size());
    std::vector<std::string> pages, players, specs, records, points, shades;
    std::vector<Json> children = {title("Choose your vehicle")};
    for (int n = 0; n <= count; ++n) {
        // Vehicle number n is element n - 1 of the list, and number 0 has no vehicle, so it gets a
        // null pointer instead of reading before the start.
        const VehicleSpec* v = n == 0 ? nullptr : &all[static_cast<std::size_t>(n - 1)];
        pages.push_back("/Canvas/Vehicles/Page" + std::to_string(n));
        players.push_back("/Showroom/Holder/P" + std::to_string(n));
        // Number 0 has no specs card. The empty string turns into null in paths(), which keeps S1
        // at index 1.
        specs.push_back(n == 0 ? "" : "/Canvas/Vehicles/Specs/S" + std::to_string(n));
        children.push_back(vehicle_page(n, v));
    }
    std::vector<Json> spec_panels;
    for (int n = 1; n <= count; ++n)
        spec_panels.push_back(vehicle_specs(n, &all[static_cast<std::size_t>(n - 1)]));
    // The cards share one parent and one place on the canvas. Each starts inactive, so they do not
    // cover each other.
    children.push_back(object("Specs", {full_rect()}, std::move(spec_panels)));
    // Here i is the number minus 1: record 0, Point0 and Shade0 belong to vehicle 1.
    for (int i = 0; i < count; ++i) {
        records.push_back(vehicle_record(all[static_cast<std::size_t>(i)]));
        points.push_back("/Showroom/Point" + std::to_string(i));
        shades.push_back("/Showroom/Shade" + std::to_string(i));
    }
    // The car screen browses the same vehicles in step (index = number - 1), so the level start
    // places the one on show; its own price and buttons stay hidden, the pages sell the cars.
    children.push_back(inactive(object(
        "CarScreen", {full_rect()},
        {picture("PriceTag", "coin", 0, 0, 1, 1), object("Price", {rect(0, 0, 1, 1), text("", 10)}),
         object("Buy", {rect(0, 0, 1, 1)}), object("Select", {rect(0, 0, 1, 1)}),
         object("Speed", {rect(0, 0, 1, 1), filled_image(white, 0)}),
         object("Acceleration", {rect(0, 0, 1, 1), filled_image(white, 0)}),
         object("Control", {rect(0, 0, 1, 1), filled_image(white, 0)}),
         object("Strength", {rect(0, 0, 1, 1), filled_image(white, 0)})})));
    // Both components sit on the same object, so each binding names the component it is meant for.
    // Leaving out one of the two calls would let the page on show and the car selection drift
    // apart; the same holds for the previous button.
    children.push_back(
        icon_button("Next", "icon_next", 1210, 360, 100, orange,
                    {call("/Canvas/Vehicles", "next_click", nullptr, "weaponSelection"),
                     call("/Canvas/Vehicles", "onClickNext", nullptr, "CarSelection")}));
    children.push_back(
        icon_button("Prev", "icon_prev", 70, 360, 100, orange,
                    {call("/Canvas/Vehicles", "pre_click", nullptr, "weaponSelection"),
                     call("/Canvas/Vehicles", "onClickPrev", nullptr, "CarSelection")}));
    children.push_back(back_button({call(kMenu, "back_weapon_selection")}));
    // Prefix for the parts of the hidden car screen. The names after it must match the children of
    // "CarScreen".
    const std::string cs = "/Canvas/Vehicles/CarScreen/";
    // Three components share this object: one for the pages, one for the cars, and one that is
    // given both of them by path. The ":" in a path picks a component on the object, for example
    // the Text of the coin amount in the top bar.
    return screen("Vehicles", std::move(children), false,
                  {component("weaponSelection", {{"guns", paths(pages)},
                                                 {"coins_text", "/Canvas/TopBar/Coins/Amount:Text"},
                                                 {"players", paths(players)},
                                                 {"specsPanel", paths(specs)},
                                                 {"playerParent", "/Showroom/Holder"},
                                                 {"envirnmentParent", "/Showroom/Backdrop"},
                                                 {"particle", "/Showroom/Glow:ParticleSystem"},
                                                 {"Spark", "/Showroom/Spark:ParticleSystem"}}),
                   component("CarSelection", {{"carModels", paths(records)},
                                              {"CarsSpawnPoint", paths(points)},
                                              {"CarsShadowSpawnPoint", paths(shades)},
                                              {"CarPriceImage", cs + "PriceTag:Image"},
                                              {"CarPrice", cs + "Price:Text"},
                                              {"BuyButton", cs + "Buy"},
                                              {"SelectButton", cs + "Select"},
                                              {"SpeedSlider", cs + "Speed:Image"},
                                              {"AccelarationSlider", cs + "Acceleration:Image"},
                                              {"ControlSlider", cs + "Control:Image"},
                                              {"StrengthSlider", cs + "Strength:Image"},
                                              {"Mode_Panel", "/Canvas/Modes"},
                                              {"main_panel", "/Canvas/Main"}}),
                   component("VehicleScreenSync", {{"weapons", "/Canvas/Vehicles:weaponSelection"},
                                                   {"cars", "/Canvas/Vehicles:CarSelection"}})});
}

// ---- Modes -------------------------------------------------------------------------------

struct ModeCard {
    // Goes to Mode_Btn_Pressed as the argument and also names the card, so 4 gives "Mode4".
    int mode;
    int look;  // index into the highlight arrays
    // This and the pointers below refer to string literals or palette constants, so copying a card
    // is harmless and nothing has to be freed.
    const char* name;
    const char* subtitle;
    const char* icon;
    const char* color;
    std::string opens;  // the level screen the scene opens with the menu's opener
};

// The order of the list is the order on screen from left to right, not the order of the mode
// numbers.
std::vector<ModeCard> mode_cards() {
    // What a card says under its name: its size once the mode can be played.
    auto subtitle = [](int mode, const char* size) {
        return mode_playable(mode) ? size : "Coming soon";
    };
    // An empty last field means the card adds no panel switch of its own. The looks 5, 1, 3 and 2
    // must stay distinct, because each one names its own pair of highlight objects and its own
    // slot in the arrays.
    return {{4, 5, "Parking", subtitle(4, "30 levels"), "mode_parking", blue, ""},
            {1, 1, "Parking 2", subtitle(1, "25 night levels"), "mode_parking", purple,
             "/Canvas/Mode1Challenge"},
            {3, 3, "Snow", subtitle(3, "25 levels"), "mode_snow", "#4dd0e1", "/Canvas/SnowLevels"},
            {2, 2, "Racing", subtitle(2, "15 races"), "mode_racing", red, ""}};
}

// Collects highlights and cards separately and merges them at the end, since drawing order follows
// the order of the children.
Json modes_panel() {
    std::vector<Json> children = {title("Choose a mode")};
    // Six slots, indexed by look. The loop below fills 0 and 4 and the cards fill 1, 2, 3 and 5,
    // so no slot is left empty and none turns into null in paths().
    std::vector<std::string> plain(6), selected(6);
    std::vector<Json> looks;
    // No card uses looks 0 and 4. They get 1 by 1 objects so that their array entries still point
    // at something that exists.
    for (int i : {0, 4}) {
        plain[static_cast<std::size_t>(i)] = "/Canvas/Modes/Plain" + std::to_string(i);
        selected[static_cast<std::size_t>(i)] = "/Canvas/Modes/Selected" + std::to_string(i);
        looks.push_back(object("Plain" + std::to_string(i), {rect(0, 0, 1, 1)}));
        looks.push_back(object("Selected" + std::to_string(i), {rect(0, 0, 1, 1)}));
    }
    const auto cards = mode_cards();
    for (std::size_t c = 0; c < cards.size(); ++c) {
        const ModeCard& m = cards[c];
        // Centres fall at 190, 490, 790 and 1090. The widest plate is 290, so neighbours stay 10
        // apart and the last one ends at 1235, inside the canvas. A fifth card would start past
        // the right edge.
        const double x = 190 + 300.0 * static_cast<double>(c);
        const std::string look = std::to_string(m.look);
        plain[static_cast<std::size_t>(m.look)] = "/Canvas/Modes/Plain" + look;
        selected[static_cast<std::size_t>(m.look)] = "/Canvas/Modes/Selected" + look;
        // Both plates share the card's centre but are larger than its 250 by 370. The plain one
        // shows as a rim of 10, the yellow one as a rim of 20.
        looks.push_back(
            object("Plain" + look, {rect(x, 370, 270, 390), image("#ffffff80", "card")}));
        looks.push_back(object("Selected" + look, {rect(x, 370, 290, 410), image(yellow, "card")}));
        std::vector<Json> bindings = {call(kMenu, "Mode_Btn_Pressed", m.mode)};
        std::vector<Json> extra;
        const std::string name = "Mode" + std::to_string(m.mode);
        if (!m.opens.empty()) {
            // The menu's opener only hides the mode panel for these modes; the card opens the
            // mode's screen at the same moment.
            bindings.push_back(call("/Canvas/Modes/" + name, "switch_panels"));
            // Half a second passes before the level screen opens. The hide list is empty because
            // the opener already takes the mode panel away.
            extra.push_back(panel_switch({m.opens}, {}, 0.5));
        }
        Json card_object = object(
            name, {rect(x, 370, 250, 370), image(m.color, "card"), button(std::move(bindings))},
            {picture("Icon", m.icon, 125, 130, 150, 150),
             label("Name", m.name, 125, 260, 230, 60, 40, white),
             label("Subtitle", m.subtitle, 125, 320, 230, 40, 26, white)});
        // Appended after the card is built, so the PanelSwitch lands on the same object that the
        // binding above names.
        for (auto& e : extra) card_object["components"].push_back(std::move(e));
        children.push_back(std::move(card_object));
    }
    // Highlights sit behind the cards: put them first.
    std::vector<Json> ordered = {children[0]};
    // children[0] is the title and was copied into the new list already, which is why the second
    // loop starts at 1. The result is title, highlights, cards, then the controls.
    for (auto& l : looks) ordered.push_back(std::move(l));
    for (std::size_t i = 1; i < children.size(); ++i) ordered.push_back(std::move(children[i]));
    ordered.push_back(back_button({call(kMenu, "Mode_Back_btn_Pressed")}));
    // An inactive 1 by 1 object with nothing on it, there because ModesSelection is given its
    // path.
    ordered.push_back(inactive(object("LevelsButton", {rect(0, 0, 1, 1)})));
    return screen("Modes", std::move(ordered), false,
                  {component("ModesSelection", {{"modelevelsbutton", "/Canvas/Modes/LevelsButton"},
                                                {"unselectedImages", paths(plain)},
                                                {"selectedImages", paths(selected)}})});
}

Json racing_panel() {
    // The races are played in order: the panel starts the racing scene's loader at the next
    // race, and once the series is done it offers every race again.
    const auto starts_race = [](const std::string& path) {
        // `path` must be the button's own path, because the PanelSwitch that answers the call sits
        // on the button itself.
        return std::vector<Json>{call(path, "switch_panels")};
    };
    // This button carries no race number, unlike those of the picker below; it merely opens the
    // loader.
    Json start = label_button("Start", "RACE!", 380, 60, 300, 90, green,
                              starts_race("/Canvas/Racing/Card/Next/Start"), "icon_play");
    // Shows the race loader and hides this panel in one go. The loader exists only when
    // mode_playable(2) holds, so this path depends on the same condition as the one in menu_scene.
    start["components"].push_back(panel_switch({"/Canvas/RaceLoading"}, {"/Canvas/Racing"}));
    std::vector<Json> races;
    // The number of races comes from the game's own mode table and not from a constant here, but
    // the sentence "Fifteen one-against-one races" on the card is fixed text and would have to be
    // edited by hand.
    for (int r = 1; r <= game::mode_row(2).levels; ++r) {
        const std::string name = "Race" + std::to_string(r);
        // Five to a row: race 7 has column 6 % 5 = 1 and row 6 / 5 = 1, so it sits at x = 250, y =
        // 110. The inner division is on integers and has to stay so. Three rows end at 216 of the
        // picker's 230, so a sixteenth race would fall outside.
        const double x = 120 + 130.0 * ((r - 1) % 5), y = 35 + 75.0 * ((r - 1) / 5);
        std::vector<Json> bindings = {call("/Canvas/Racing/Card", "race_btn_pressed", r)};
        // The race number's binding comes first in the list, ahead of the one that opens the
        // loader.
        for (Json& b : starts_race("/Canvas/Racing/Card/Picker/" + name))
            bindings.push_back(std::move(b));
        Json race = label_button(name, std::to_string(r), x, y, 110, 62, blue, std::move(bindings));
        // Each race button needs its own switch, as its second binding targets the button and not
        // the card.
        race["components"].push_back(panel_switch({"/Canvas/RaceLoading"}, {"/Canvas/Racing"}));
        races.push_back(std::move(race));
    }
    // Named "Close" because back_key looks for it under that name. It hides the racing panel and
    // shows nothing in its place.
    Json back = icon_button("Close", "icon_back", 60, 60, 80, orange,
                            {call("/Canvas/Racing/Card/Close", "switch_panels")});
    back["components"].push_back(panel_switch({}, {"/Canvas/Racing"}));
    // "Next" and "Picker" occupy the same part of the card. The picker starts inactive, so they do
    // not overlap at first, and RaceSeries is given both paths. "Status" starts as empty text and
    // is passed to it as well.
    return screen(
        "Racing",
        {modal_shade(),
         object("Card",
                {rect(640, 380, 760, 460), image(panel, "card"), opening("Slide", 0.3),
                 component("RaceSeries", {{"next_race", "/Canvas/Racing/Card/Next"},
                                          {"picker", "/Canvas/Racing/Card/Picker"},
                                          {"status", "/Canvas/Racing/Card/Status:Text"}})},
                {label("Title", "Racing", 380, 60, 700, 80, 56, red),
                 label("Body", "Fifteen one-against-one races against a rival driver.", 380, 125,
                       700, 72, 28),
                 label("Status", "", 380, 192, 680, 50, 32, blue),
                 object("Next", {rect(380, 330, 760, 120)}, {std::move(start)}),
                 inactive(object("Picker", {rect(380, 325, 760, 230)}, std::move(races))),
                 std::move(back)})},
        false);
}

// ---- Level screens -----------------------------------------------------------------------

std::string right_handler(int page) {
    // The first page's handler has no number: page 0 gives "right_btn_Pressed" and page 1 gives
    // "right1_btn_Pressed".
    return page == 0 ? "right_btn_Pressed" : "right" + std::to_string(page) + "_btn_Pressed";
}
// The numbering is not regular: pages 1, 2 and 3 give "left", "left1" and "left3", so there is no
// "left2". Page 0 must not be passed; level_screen asks only for pages above 0.
std::string left_handler(int page) {  // shows page - 1, hides page
    if (page == 1) return "left_btn_Pressed";
    if (page == 2) return "left1_btn_Pressed";
    return "left" + std::to_string(page) + "_btn_Pressed";
}

// Lists that grow by one entry per tile. Since tiles are made in the order 0, 1, 2 and so on,
// entry n belongs to level n. The glow list stays empty for screens without glow marks.
struct TilePaths {
    std::vector<std::string> glow, unlocked, locked;
};

// One level's tile: the glow behind, the unlocked button with its highlight, the locked look.
Json level_tile(const LevelScreenSpec& s, const std::string& base, int n, double x, double y,
                double size, TilePaths& out) {
    // The caller has to put the returned object directly under `base`, or the recorded paths point
    // at nothing.
    const std::string at = base + "/Level" + std::to_string(n);
    if (s.glow) out.glow.push_back(at + "/Glow");
    out.unlocked.push_back(at + "/Unlocked");
    out.locked.push_back(at + "/Locked");
    std::vector<Json> parts;
    // 28 larger than the tile, so 14 shows on each side. It goes in first to be drawn behind the
    // others, and starts hidden.
    if (s.glow)
        parts.push_back(inactive(object(
            "Glow", {rect(size / 2, size / 2, size + 28, size + 28), image(yellow, "card")})));
    // The click sends the level number to the handler the screen names, so one tile builder serves
    // each of the level screens. The text and star positions are fractions of the tile size, which
    // lets it work for tiles of 170, 130 and the 10 of the unused one.
    Json unlocked = object(
        "Unlocked",
        {rect(size / 2, size / 2, size, size), image(green, "card"),
         animator({"active"}, "active", "Scale", 0.6), button({call(kMenu, s.pick, n)})},
        {label("Number", std::to_string(n), size / 2, size * 0.42, size, size * 0.6, 56, white),
         picture("Star", "star", size / 2, size * 0.8, size * 0.3, size * 0.3)});
    // Component 2 is the animator: the order above is rect, image, animator, button. It starts
    // disabled, so the pulsing does not run until something enables it. Inserting a component
    // ahead of it would disable the wrong one.
    unlocked["components"][2]["enabled"] = false;
    parts.push_back(std::move(unlocked));
    // Same size and centre as the unlocked look and added after it, so it covers that look as long
    // as it is active.
    parts.push_back(
        object("Locked", {rect(size / 2, size / 2, size, size), image(grey, "card")},
               {picture("Lock", "lock", size / 2, size * 0.45, size * 0.5, size * 0.5),
                label("Number", std::to_string(n), size / 2, size * 0.85, size, 30, 24, white)}));
    return object("Level" + std::to_string(n), {rect(x, y, size, size)}, std::move(parts));
}

// `hidden` matters only for a playable mode; the "Coming soon" button is returned visible either
// way.
Json play_button(const LevelScreenSpec& s, bool hidden) {
    if (!mode_playable(s.mode)) {
        Json b = label_button("Play", "Coming soon", 1060, 640, 320, 90, grey, {});
        // Component 2 of a label_button is its Button. The flag is set afterwards because
        // label_button has no parameter for it.
        b["components"][2]["fields"]["interactable"] = false;
        return b;
    }
    Json b = label_button("Play", "PLAY", 1060, 640, 300, 100, green,
                          {call(kMenu, "PlayBtn_Pressed")}, "icon_play");
    // A hidden button is still in the scene with its binding, so it can be shown later by path.
    return hidden ? inactive(std::move(b)) : b;
}

// Builds a whole level screen from its record. Tiles are made page by page while their paths are
// collected, then the pages are regrouped, the component's fields are filled from the collected
// paths, and the controls are added on top. `back_hides` lists the panels that the back button
// hides itself; when it is empty the button leaves that to the menu.
Json level_screen(const LevelScreenSpec& s, std::vector<Json> extra_children,
                  std::vector<std::string> back_hides) {
    const std::string base = canvas_path(s.object);
    TilePaths tiles;
    // Entry 0 is never shown by a level button of the screen, but the arrays start there.
    std::vector<Json> children = {title(s.title)};
    // This call has to come before the page loop: it puts a path at index 0 of each list, and that
    // is what makes level 1 land at index 1. Its base ends in "/Unused" to match the object it is
    // placed in.
    children.push_back(inactive(object("Unused", {rect(0, 0, 10, 10)},
                                       {level_tile(s, base + "/Unused", 0, 0, 0, 10, tiles)})));
    std::vector<std::string> pages;
    // Division rounded up: 25 levels at 9 a page give 33 / 9 = 3, and 30 at 5 give 34 / 5 = 6.
    const int used_pages = (s.levels + s.per_page - 1) / s.per_page;
    // Two layouts are known: 9 to a page is a 3 by 3 grid, and anything else is treated as one row
    // of five. A page size above 5 other than 9 would start further rows without centring them.
    const int columns = s.per_page == 9 ? 3 : 5;
    const double size = s.per_page == 9 ? 130 : 170;
    const double gap = s.per_page == 9 ? 22 : 30;
    // Runs over s.pages and not used_pages, so the page array has the length the class addresses.
    // The surplus pages, such as P6 and P7 of the parking screen, are objects without children.
    for (int p = 0; p < s.pages; ++p) {
        const std::string page = base + "/Pages/P" + std::to_string(p);
        pages.push_back(page);
        std::vector<Json> page_children;
        for (int i = 0; i < s.per_page; ++i) {
            // Levels count from 1 across pages: with 9 to a page, p = 2 and i = 3 give level 22.
            const int n = p * s.per_page + i + 1;
            // Ends a part-filled page early. With 25 levels the third page stops at i = 7, where n
            // would be 26.
            if (n > s.levels || p >= used_pages) break;
            const int col = i % columns, row = i / columns;
            const double rows = s.per_page == 9 ? 3 : 1;
            // Centres the grid on x = 640. Five columns with a pitch of 200 give 240, 440, 640,
            // 840 and 1040; three with a pitch of 152 give 488, 640 and 792. The division by 2.0
            // keeps halves if the column count is even.
            const double x = 640 + (col - (columns - 1) / 2.0) * (size + gap);
            const double y = 380 + (row - (rows - 1) / 2.0) * (size + gap);
            page_children.push_back(level_tile(s, page, n, x, y, size, tiles));
        }
        // Without the pager each page carries its own arrows, because the handler differs from
        // page to page. A pager screen gets one shared pair further down instead.
        if (!s.pager) {
            // The last page with levels gets no right arrow, so the player cannot step on to the
            // empty ones.
            if (p + 1 < used_pages)
                page_children.push_back(icon_button("Right", "icon_next", 1200, 380, 100, orange,
                                                    {call(base, right_handler(p))}));
            // The first page has nothing before it, and the empty pages get no arrow at all.
            if (p > 0 && p < used_pages)
                page_children.push_back(icon_button("Left", "icon_prev", 80, 380, 100, orange,
                                                    {call(base, left_handler(p))}));
        }
        // Only P0 starts active. The pages sit in `children` for the moment and move under "Pages"
        // below, which is the place their paths already name.
        children.push_back(
            object("P" + std::to_string(p), {full_rect()}, std::move(page_children), p == 0));
    }
    // Pages are drawn under the screen's other controls.
    Json pages_object = object("Pages", {full_rect()});
    // Entries 0 and 1 are the title and "Unused"; the pages start at 2. The new object has no
    // "children" key yet, and the first push_back turns the null that the lookup creates into an
    // array.
    for (std::size_t i = 2; i < children.size(); ++i)
        pages_object["children"].push_back(children[i]);
    // Drops the pages from the top level now that they have been copied. Without it each page
    // would appear twice.
    children.resize(2);
    children.push_back(std::move(pages_object));

    Json fields = Json::object();
    // Screens without glow marks leave the key out altogether instead of writing an empty list.
    if (s.glow) fields["glowImage"] = paths(tiles.glow);
    fields["unlocked_level"] = paths(tiles.unlocked);
    fields["locked_level"] = paths(tiles.locked);
    // Pager classes expect sliding panels besides the pages. These are 1 by 1 objects that carry
    // an animator with four bools and no states, so they draw nothing; the pages themselves hold
    // the tiles.
    if (s.pager) {
        std::vector<std::string> slides, contents;
        std::vector<Json> slide_objects, content_objects;
        for (int i = 0; i < s.slides; ++i) {
            slides.push_back(base + "/Slides/S" + std::to_string(i));
            slide_objects.push_back(object(
                "S" + std::to_string(i),
                {rect(0, 0, 1, 1), animator({"panel1", "panel2", "panel1reset", "panel2reset"})}));
        }
        children.push_back(object("Slides", {full_rect()}, std::move(slide_objects)));
        fields["levelsPanel"] = paths(slides);
        // Only the night screen's class takes this extra array, so it is picked by component name.
        // The snow screen is a pager too but goes without it.
        if (s.component == "parkinglevelselection2") {
            for (int i = 0; i < 3; ++i) {
                contents.push_back(base + "/Contents/C" + std::to_string(i));
                content_objects.push_back(
                    inactive(object("C" + std::to_string(i), {rect(0, 0, 1, 1)})));
            }
            children.push_back(object("Contents", {full_rect()}, std::move(content_objects)));
            fields["Levelpanels"] = paths(contents);
        }
        fields["guns"] = paths(pages);
        // One pair of arrows for the screen, placed directly under it and given to the component
        // by path. Both call the screen's own object, not the menu.
        fields["rightBtn"] = base + "/Right";
        fields["leftBtn"] = base + "/Left";
        children.push_back(
            icon_button("Right", "icon_next", 1200, 380, 100, orange, {call(base, "Next")}));
        // Starts hidden because the first page is on show and there is nothing before it.
        children.push_back(inactive(
            icon_button("Left", "icon_prev", 80, 380, 100, orange, {call(base, "Previous")})));
    } else {
        fields["guns"] = paths(pages);
    }
    // The parking screen's button is also handed to mainManu as "ParkPlayBtn", so its path has to
    // stay "/Canvas/ParkingLevels/Play".
    const bool hidden_play = s.component == "parkinglevelselection";
    children.push_back(play_button(s, hidden_play));
    // The menu's handler is in the list for each screen. The switch is added only where the screen
    // has to hide panels itself.
    std::vector<Json> back = {call(kMenu, "back_level_selection")};
    if (!back_hides.empty()) {
        back.push_back(call(base + "/Back", "switch_panels"));
    }
    Json back_object = back_button(std::move(back));
    // Guarded by the same test as the binding above: the call and the PanelSwitch that answers it
    // must come and go together.
    if (!back_hides.empty()) back_object["components"].push_back(panel_switch({}, back_hides));
    children.push_back(std::move(back_object));
    // Extras come last and so are drawn above the tiles and controls.
    for (auto& e : extra_children) children.push_back(std::move(e));
    return screen(s.object, std::move(children), false,
                  {component(s.component, std::move(fields))});
}

// Swaps one level screen for another: `to` is shown and `owner` hidden. The caller must place the
// button directly under `owner`, because the binding names it as owner + "/Tab". At 380 wide it
// ends at x = 830, clear of the play button that starts at 910.
Json tab_button(const std::string& owner, const std::string& words, const std::string& to) {
    Json b = label_button("Tab", words, 640, 640, 380, 80, purple,
                          {call(canvas_path(owner) + "/Tab", "switch_panels")});
    b["components"].push_back(panel_switch({canvas_path(to)}, {canvas_path(owner)}));
    return b;
}

// ---- Settings, controls, exit, profile, loading -----------------------------------------

Json volume_row(const std::string& name, const std::string& icon, double y,
                const std::string& handler) {
    // Both buttons call the same handler and differ only in the argument, 0 for down and 1 for up.
    // The bar starts full. mainManu finds it as "Track/Bar" below the row, so those names are
    // fixed by the paths in menu_scene.
    return object(
        name, {rect(430, y, 760, 100)},
        {picture("Icon", icon, 60, 50, 70, 70, blue),
         icon_button("Down", "icon_minus", 170, 50, 80, orange, {call(kMenu, handler, 0)}),
         object("Track", {rect(420, 50, 360, 36), image("#cfd8dc", "button")},
                {object("Bar", {rect(180, 18, 360, 36), filled_image(green, 1)})}),
         icon_button("Up", "icon_plus", 670, 50, 80, orange, {call(kMenu, handler, 1)})});
}

Json settings_panel() {
    // Two things happen on a click: the menu is told, and the button's own switch opens the
    // controls panel later.
    Json controls = label_button(
        "Controls", "Controls", 430, 400, 340, 90, purple,
        {call(kMenu, "control_btn"), call("/Canvas/Settings/Card/Controls", "switch_panels")},
        "icon_controls");
    // The delay equals the 1.4 s of the closing animation given to the settings screen at the end
    // of this function. A shorter one would show the controls while the settings still fade; keep
    // the two numbers equal.
    controls["components"].push_back(panel_switch({"/Canvas/ControlsPanel"}, {}, 1.4));
    // Brings its own animator, so screen() adds no default one. That animator holds both the
    // opening and a fade out named "back", tied to a bool of the same name.
    return screen(
        "Settings",
        {modal_shade(),
         object("Card", {rect(640, 380, 860, 520), image(panel, "card"), opening("Slide", 0.3)},
                {label("Title", "Settings", 430, 60, 600, 80, 56, blue),
                 volume_row("Sound", "icon_sound", 170, "sound_btn_pressed"),
                 volume_row("Music", "icon_music", 280, "music_btn_pressed"), controls,
                 icon_button("Back", "icon_check", 780, 60, 90, green,
                             {call(kMenu, "back_setting_pressed")})})},
        false, {animator({"back"}, "back", "Fade", 1.4, true)});
}

// A plain list of the three schemes. The cards have no click bindings, so choosing is not done
// here.
Json controls_panel() {
    Json back = label_button("Back", "Got it", 640, 620, 300, 90, green,
                             {call(kMenu, "back_control_btn_pressed"),
                              call("/Canvas/ControlsPanel/Back", "switch_panels")},
                             "icon_check");
    // Hides this panel 1.4 s after the click, the same wait the settings use when they open it.
    back["components"].push_back(panel_switch({}, {"/Canvas/ControlsPanel"}, 1.4));
    const char* names[] = {"Touch buttons", "Steering wheel", "Tilt"};
    const char* about[] = {"Arrows to steer, pedals to drive.", "Turn the wheel with one finger.",
                           "Tilt the phone to steer."};
    std::vector<Json> cards;
    // Centres at 260, 640 and 1020; at 340 wide the cards leave gaps of 40.
    for (int i = 0; i < 3; ++i)
        cards.push_back(object(
            "Scheme" + std::to_string(i),
            {rect(260 + i * 380.0, 350, 340, 300), image(panel, "card"), opening("Slide", 0.3)},
            {picture("Icon", "icon_controls", 170, 90, 110, 110, blue),
             label("Name", names[i], 170, 190, 320, 50, 34, blue),
             label("About", about[i], 170, 250, 320, 60, 24)}));
    // Put at the front after the loop, so the title is the first child like on the other screens.
    cards.insert(cards.begin(), title("Controls"));
    cards.push_back(
        label("Hint", "Pick a scheme in any level from the pause menu; the keyboard always works.",
              640, 540, 1100, 40, 26, white));
    cards.push_back(std::move(back));
    return screen("ControlsPanel", std::move(cards), false);
}

// "No" is the button that back_key names for this screen, so the back key means staying, not
// leaving.
Json exit_panel() {
    return screen(
        "Exit",
        {modal_shade(),
         object(
             "Card", {rect(640, 360, 700, 360), image(panel, "card"), opening("Slide", 0.3)},
             {label("Title", "Leave Quarry Dash?", 350, 90, 640, 80, 48, red),
              label_button("Yes", "Yes", 190, 250, 240, 90, red, {call(kMenu, "yes_btn_pressed")}),
              label_button("No", "Stay", 510, 250, 240, 90, green, {call(kMenu, "no_btn_pressed")},
                           "icon_check")})},
        false);
}

// Builds the choices and the large preview side by side, then gives Profile three lists of image
// paths in the same order, so index i means the same face in each of them.
Json profile_panel() {
    // These prefixes repeat the nesting of the card built further down. Moving "Row" or "Display"
    // means changing them as well.
    const std::string row = "/Canvas/UserName/Card/Row/";
    const std::string display = "/Canvas/UserName/Card/Display/";
    std::vector<std::string> plain, glow, shown;
    std::vector<Json> choices, avatars;
    // One index drives everything: the picture name, the three paths, the position in the row and
    // the argument of SelectAvater.
    for (int i = 0; i < kAvatars; ++i) {
        const std::string n = std::to_string(i);
        plain.push_back(row + "Choice" + n + "/Plain:Image");
        glow.push_back(row + "Choice" + n + "/Selected:Image");
        shown.push_back(display + "Avatar" + n + ":Image");
        // The children are drawn from back to front: the 110 wide yellow ring, the 90 wide plain
        // disc, then the face. The ring is larger than the disc, so its edge stays visible around
        // it.
        choices.push_back(
            object("Choice" + n,
                   {rect(60 + i * 110.0, 55, 100, 100),
                    button({call("/Canvas/UserName", "SelectAvater", i)})},
                   {object("Selected", {rect(50, 50, 110, 110), image(yellow, "round")}),
                    object("Plain", {rect(50, 50, 90, 90), image("#ffffffb0", "round")}),
                    picture("Face", "avatar_" + n, 50, 50, 84, 84)}));
        // All the previews share one rect in the display, so they lie on top of each other when
        // more than one is active.
        avatars.push_back(
            object("Avatar" + n, {rect(90, 90, 160, 160), image(white, "avatar_" + n)}));
    }
    // Joins the previews as the last child of the display. It is the text under the face that
    // Profile receives as "DisplayText".
    avatars.push_back(object("Name", {rect(90, 200, 240, 50), text("", 32, blue)}));
    // Save lists ChooseBtn_pressed ahead of the call that leaves, so the choice is stored before
    // the panel is closed. Close has just the second of the two.
    return screen(
        "UserName",
        {modal_shade(),
         object("Card", {rect(640, 380, 1000, 600), image(panel, "card"), opening("Slide", 0.3)},
                {label("Title", "Your driver", 500, 50, 600, 70, 52, blue),
                 // Leaves without saving, as the back key does.
                 icon_button(
                     "Close", "icon_back", 70, 60, 80, grey,
                     {call("/Canvas/UserName", "back_style_pressed", nullptr, "nec_selection")}),
                 object("Display", {rect(160, 230, 180, 240)}, std::move(avatars)),
                 label("NameLabel", "Your name", 600, 140, 500, 40, 28),
                 object("Name", {rect(600, 200, 500, 70), image(white, "button"),
                                 component("InputField", {{"placeholder", "Type your name"},
                                                          {"character_limit", 16}})}),
                 label("AvatarLabel", "Pick a face", 500, 300, 500, 40, 28),
                 object("Row", {rect(500, 380, 660, 110)}, std::move(choices)),
                 label_button(
                     "Confirm", "Save", 500, 530, 300, 90, green,
                     {call("/Canvas/UserName", "ChooseBtn_pressed", nullptr, "Profile"),
                      call("/Canvas/UserName", "back_style_pressed", nullptr, "nec_selection")},
                     "icon_check")})},
        false,
        {component("Profile", {{"userName", "/Canvas/UserName/Card/Name"},
                               {"SelectAvatarImage", paths(plain)},
                               {"DisplayAvatarImage", paths(shown)},
                               {"SelectedGlowAvatarImage", paths(glow)},
                               {"DisplayText", display + "Name:Text"}}),
         component("nec_selection")},
        // An animator would hold its closing for the 1.4 s of a closing animation; it closes at
        // once, and its card slides in.
        false);
}

// A loader panel; `scene` is where it goes unless its caller sets another.
Json loading_panel(const std::string& name, int scene) {
    // Used for the paths of the bar and the percentage, so the panel has to be placed directly
    // under the canvas with the same name.
    const std::string at = "/Canvas/" + name;
    Json backdrop = picture("Backdrop", "backdrop", 640, 360, 1280, 720);
    // Component 1 of a picture is its image, after the rect. The flag makes the backdrop take the
    // taps, so buttons under a running loader cannot be pressed.
    backdrop["components"][1]["fields"]["blocks_taps"] = true;
    // The bar starts at 0 and is 790 by 34 inside an 800 by 44 track, which leaves an edge of 5
    // all round. The text starts at the matching "0 %".
    return screen(name,
                  {std::move(backdrop), label("Title", "Get ready!", 640, 250, 900, 120, 90, white),
                   object("Track", {rect(640, 520, 800, 44), image(shade, "button")},
                          {object("Bar", {rect(400, 22, 790, 34), filled_image(yellow, 0)})}),
                   label("Percent", "0 %", 640, 590, 300, 60, 36, white)},
                  false,
                  {component("Loading", {{"fill_bar", at + "/Track/Bar:Image"},
                                         {"prctage_txt", at + "/Percent:Text"},
                                         {"scen_index", scene},
                                         {"waitTime", 3}})});
}

Json top_bar() {
    // The amount's path is used twice, by show_value here and by weaponSelection on the vehicles
    // screen, so renaming a level of this nesting affects both.
    return object(
        "TopBar", {rect(640, 40, 1280, 80)},
        {object("Coins", {rect(1140, 40, 230, 64), image(shade, "button")},
                {picture("Coin", "coin", 36, 32, 52, 52),
                 object("Amount",
                        {rect(130, 32, 150, 56), text("0", 36, white),
                         component("show_value",
                                   {{"em_value", "Coins"},
                                    {"text_value", "/Canvas/TopBar/Coins/Amount:Text"}})})})});
}

// Short messages over every screen, below the middle where no screen keeps a button.
Json toast() {
    // The component sits on the outer object, which stays active, while the panel it is given
    // starts hidden. If it were on the panel, hiding the panel would take the component out with
    // it.
    return object("Toast",
                  {rect(640, 500, 560, 64),
                   component("Toast", {{"panel", "/Canvas/Toast/Panel"},
                                       {"message", "/Canvas/Toast/Panel/Text:Text"}})},
                  {inactive(object("Panel", {full_rect(), image("#263238e6", "button")},
                                   {object("Text", {full_rect(), text("", 32, white)})}))});
}

// ---- World -------------------------------------------------------------------------------

Json showroom(const std::vector<VehicleSpec>& vehicles) {
    // Makes the objects that vehicles_panel refers to by path. Both have to be built from the same
    // vehicle list.
    const int count = static_cast<int>(vehicles.size());
    std::vector<Json> holder, children;
    // Runs from 0 to count inclusive, so holder entry n belongs to vehicle number n and P0 is the
    // empty one.
    for (int n = 0; n <= count; ++n) holder.push_back(inactive(object("P" + std::to_string(n))));
    children.push_back(object("Holder", {}, std::move(holder)));
    children.push_back(
        object("Backdrop", {component("Renderer", {{"material", "materials/menu_floor.json"},
                                                   {"shape", "Circle"},
                                                   {"size", {9, 0.1, 9}}})}));
    children.push_back(
        object("Glow", {component("ParticleSystem", {{"duration", 0.8}, {"looping", false}})}));
    children.push_back(
        object("Spark", {component("ParticleSystem", {{"duration", 0.5}, {"looping", false}})}));
    // Points and shades run from 0 to count - 1, one for each car record. They are turned by 150
    // degrees, and the shade lies 0.01 above the point so that the two do not share a height.
    for (int i = 0; i < count; ++i)
        children.push_back(at_position(object("Point" + std::to_string(i)), 0, 0, 0, 150));
    for (int i = 0; i < count; ++i)
        children.push_back(at_position(object("Shade" + std::to_string(i)), 0, 0.01, 0, 150));
    // Hidden as a whole at the start; mainManu receives it as "players".
    return inactive(object("Showroom", {}, std::move(children)));
}

// The back key presses the back button of the screen on top; on the main panel it asks about
// leaving, as a phone's back does.
Json back_key() {
    // The race loader is listed under the same condition that creates it, so the list names no
    // object that is missing.
    std::vector<std::string> loaders = {"/Canvas/Loading"};
    if (mode_playable(2)) loaders.push_back("/Canvas/RaceLoading");
    // Panels that open over others come first in the list and the main panel's exit comes last.
    // The paths must match the buttons' names in the builders above, so a new screen needs its
    // entry here too, ahead of the screens it can cover.
    return component(
        "BackKey",
        {{"buttons",
          paths({"/Canvas/UserName/Card/Close", "/Canvas/Exit/Card/No",
                 mode_playable(2) ? "/Canvas/Racing/Card/Close" : "/Canvas/Racing/Card/Ok",
                 "/Canvas/ControlsPanel/Back", "/Canvas/Settings/Card/Back",
                 "/Canvas/ParkingLevels/Back", "/Canvas/Mode1Levels/Back",
                 "/Canvas/Mode1Challenge/Back", "/Canvas/SnowLevels/Back", "/Canvas/Modes/Back",
                 "/Canvas/Vehicles/Back", "/Canvas/Main/Exit"})},
         {"ignore_while", paths(loaders)}});
}

}  // namespace

// Puts the whole scene together from the builders above. Components find one another by absolute
// path, so the names of the root objects and their nesting are part of the contract between them.
Json menu_scene(const std::vector<VehicleSpec>& vehicles) {
    Json camera = object("Main Camera",
                         {component("Camera", {{"main", true}, {"field_of_view", 50}}),
                          component("AudioSource"), component("AudioPause", {{"is_sound", true}}),
                          component("playfx", {{"click_sound", "sounds/click.wav"}})});
    // Written directly because at_position can set only the turn about the y axis, and this camera
    // is tilted 12 degrees about x.
    camera["transform"] = {{"position", {0, 2.4, -8}}, {"rotation", {12, 0, 0}}};
    // The order of the children is the drawing order: backdrop first, then the screens, with the
    // top bar over most of them. The profile and the loader come after the top bar and so cover it
    // too.
    Json canvas = object(
        "Canvas", {full_rect(), back_key()},
        {picture("Backdrop", "backdrop", 640, 360, 1280, 720), main_panel(),
         vehicles_panel(vehicles), modes_panel(), racing_panel(),
         level_screen(parking_screen(), {}, {}),
         level_screen(
             mode1_screen(),
             {tab_button(mode1_screen().object, "Challenges", mode1_challenge_screen().object)},
             {canvas_path(mode1_screen().object)}),
         level_screen(
             mode1_challenge_screen(),
             {tab_button(mode1_challenge_screen().object, "Classic levels", mode1_screen().object)},
             {canvas_path(mode1_challenge_screen().object)}),
         level_screen(snow_screen(), {}, {canvas_path(snow_screen().object)}), settings_panel(),
         controls_panel(), exit_panel(), top_bar(), profile_panel(), loading_panel("Loading", 2)});
    // Added before the toast, so that messages stay on top of this loader as well. It leads to
    // scene 3, while the general loader above is built with scene 2.
    if (mode_playable(2)) canvas["children"].push_back(loading_panel("RaceLoading", 3));
    canvas["children"].push_back(toast());
    // The order of the root objects matters where noted below. "garage" and "Garage" are two
    // separate objects that differ in the case of one letter; mainManu is given both, and the
    // first starts hidden.
    return Json{
        {"name", "Menu"},
        {"objects",
         Json::array(
             {// The shared sound player starts before the menu, whose handlers play its click.
              with_tag(
                  object("Sound",
                         {component("AudioSource"), component("AudioPause", {{"is_sound", true}}),
                          component("interactiveSound", {{"Click_sound", "sounds/click.wav"}}),
                          component("ButtonClicks",
                                    {{"canvas", "/Canvas"}, {"click_sound", "sounds/click.wav"}})}),
                  "interactiveSound"),
              // The menu's own loop; it ends with the scene, so coming back never doubles it.
              object("Music",
                     {component("AudioSource", {{"clip", "sounds/music_menu.wav"}, {"loop", true}}),
                      component("AudioPause", {{"is_music", true}})}),
              object(
                  "Menu",
                  {component("mainManu",
                             {{"lMode", "/Canvas/Racing"},
                              {"UserNamePanel", "/Canvas/UserName"},
                              {"mainMenu_envirn", "/Envirn"},
                              {"players", "/Showroom"},
                              {"main_panel", "/Canvas/Main"},
                              {"mode_Panel", "/Canvas/Modes"},
                              {"setting_panel", "/Canvas/Settings"},
                              {"weapon_panel", "/Canvas/Vehicles"},
                              {"ParkingLevels", "/Canvas/ParkingLevels"},
                              {"loading_panel", "/Canvas/Loading"},
                              {"exit_panel", "/Canvas/Exit"},
                              {"garage", "/garage"},
                              {"ParkPlayBtn", "/Canvas/ParkingLevels/Play"},
                              {"Garage", "/Garage"},
                              {"soundfillbar", "/Canvas/Settings/Card/Sound/Track/Bar:Image"},
                              {"musicfillbar", "/Canvas/Settings/Card/Music/Track/Bar:Image"}})}),
              camera,
              object("Envirn", {component("Renderer", {{"material", "materials/menu_ground.json"},
                                                       {"shape", "Box"},
                                                       {"size", {60, 0.1, 60}}})}),
              showroom(vehicles),
              inactive(at_position(
                  object("garage",
                         {component("Renderer", {{"material", "materials/menu_floor.json"},
                                                 {"shape", "Box"},
                                                 {"size", {12, 4, 0.2}}})}),
                  0, 2, 6)),
              at_position(
                  object("Garage", {component("Renderer", {{"material", "materials/menu_rock.json"},
                                                           {"shape", "Box"},
                                                           {"size", {20, 6, 2}}})}),
                  0, 3, 14),
              canvas})}};
}

}  // namespace menu_author
