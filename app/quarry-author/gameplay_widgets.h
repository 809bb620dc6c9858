// The pieces the gameplay screens are built from: anchored UI elements, panels, texts, pictures,
// buttons, badges and the speedometer, in the bright palette the menus use. Shared by the
// parking modes' HUD and the racing HUD, so the screens read as the same game. Depends on the
// JSON writer.
#pragma once

#include <string>
#include <utility>

#include "app/quarry-author/json_out.h"

namespace author::widgets {

inline constexpr const char* kWhite = "#ffffffff";
inline constexpr const char* kOrange = "#ff9800ff";
inline constexpr const char* kGreen = "#43a047ff";
inline constexpr const char* kBlue = "#1e88e5ff";
inline constexpr const char* kBadge = "#263238c0";
// Held controls are half see-through so the lot shows behind them.
inline constexpr const char* kPedalGas = "#43a047d8";
inline constexpr const char* kPedalBrake = "#e53935d8";
inline constexpr const char* kSteer = "#1e88e5c0";

// A UI element anchored at a point of its parent (0..1 both ways), placed and sized in pixels
// of the 1280×720 canvas.
Json ui(const std::string& name, std::pair<float, float> anchor, std::pair<float, float> at,
        std::pair<float, float> size);
// A panel covering its parent.
Json panel(const std::string& name, bool active, const char* colour);
// A panel shown over the level: it keeps taps off the controls and buttons under it.
Json modal_panel(const std::string& name, const char* colour);
// Fades its object in each time it shows.
Json opening(const char* effect = "Fade", float length = 0.25f);
// A results or pause panel: a modal panel that fades in.
Json shown_panel(const std::string& name, const char* colour);
Json text(const std::string& value, int font_size = 28, const char* colour = kWhite);
Json image(const char* colour, const std::string& picture);
// A picture centred in its parent at an offset, in canvas pixels (y up).
Json picture(const std::string& name, const std::string& picture_name, std::pair<float, float> at,
             float size, const char* colour = kWhite);
// A caption centred in its parent at an offset.
Json caption(const std::string& name, const std::string& value, std::pair<float, float> at,
             std::pair<float, float> size, int font_size);
Json binding(const std::string& target, const std::string& method);
template <class Arg>
Json binding(const std::string& target, const std::string& method, Arg argument) {
    Json b = binding(target, method);
    b["argument"] = argument;
    return b;
}
// A labelled button on a rounded plate, calling the bindings when clicked.
Json button(Json element, const std::string& label, Json bindings, const char* colour = kBlue,
            const std::string& plate = "button");
// A round icon button (pause, reset).
Json icon_button(Json element, const std::string& icon, Json bindings, const char* colour);
Json with_children(Json o, Json children);
// A one-time sound that plays each time its panel shows, at the stored effects volume.
Json panel_sound(Json p, const std::string& clip);
// The speed in km/h and the gear on a dial, as a child of the panel at path `at`.
Json speedometer(const std::string& at);
// A badge hung from a top corner: a dark rounded plate holding a value, with an optional icon at
// its left end.
Json badge(const std::string& name, std::pair<float, float> anchor, std::pair<float, float> at,
           float width, const std::string& icon = "");

}  // namespace author::widgets
