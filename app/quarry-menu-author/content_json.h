// The menu author's building blocks: JSON for objects, components and UI widgets at the 1280x720
// reference canvas, and writing a content file the same way every time (key order kept, one
// indentation), so regenerating gives the committed bytes. Depends on nlohmann-json.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace menu_author {

using Json = nlohmann::ordered_json;

// The bright palette of the menus.
namespace palette {
inline constexpr const char* sky = "#4fc3f7";
inline constexpr const char* panel = "#ffffffe6";
inline constexpr const char* ink = "#263238";
inline constexpr const char* white = "#ffffff";
inline constexpr const char* orange = "#ff9800";
inline constexpr const char* green = "#43a047";
inline constexpr const char* blue = "#1e88e5";
inline constexpr const char* red = "#e53935";
inline constexpr const char* purple = "#8e24aa";
inline constexpr const char* grey = "#90a4ae";
inline constexpr const char* yellow = "#ffd54f";
inline constexpr const char* shade = "#00000080";
}  // namespace palette

Json component(const std::string& type, Json fields = Json::object());
// An object; `children` and `components` are left out when empty, `active` when true.
Json object(const std::string& name, std::vector<Json> components = {},
            std::vector<Json> children = {}, bool active = true);
Json inactive(Json object);
Json with_tag(Json object, const std::string& tag);
Json at_position(Json object, double x, double y, double z, double yaw_degrees = 0);

// A Rect centred at (x, y) from its parent's top-left corner, in canvas units (x right, y down).
Json rect(double x, double y, double w, double h);
// A Rect filling its parent.
Json full_rect();
Json image(const std::string& color, const std::string& picture = "");
Json filled_image(const std::string& color, double fill);
Json text(const std::string& words, unsigned size, const std::string& color = palette::ink,
          const std::string& alignment = "Centre");

// A click binding of a Button.
Json call(const std::string& target, const std::string& method, Json argument = nullptr,
          const std::string& component = "");
Json button(std::vector<Json> bindings, bool interactable = true);
// A binding's argument that is an object of the same file (a plain string stays a string).
Json object_argument(const std::string& path);

// A labelled button: a coloured plate with an optional icon left of its label.
Json label_button(const std::string& name, const std::string& label, double x, double y, double w,
                  double h, const std::string& color, std::vector<Json> bindings,
                  const std::string& icon = "", std::vector<Json> extra_components = {});
// A round icon-only button.
Json icon_button(const std::string& name, const std::string& icon, double x, double y, double size,
                 const std::string& color, std::vector<Json> bindings);
// The state "open" that brings a panel into view each time it shows (fading in, sliding up or
// growing), and an Animator with only that state.
Json open_state(const std::string& effect = "Fade", double length = 0.25);
Json opening(const std::string& effect = "Fade", double length = 0.25);
// A full-canvas panel; unless `components` hold an Animator, or `fades` is false, it fades in
// as it shows.
Json screen(const std::string& name, std::vector<Json> children, bool active = false,
            std::vector<Json> components = {}, bool fades = true);
// A white card that slides up into place as it shows.
Json card(double x, double y, double w, double h, std::vector<Json> children = {});
Json label(const std::string& name, const std::string& words, double x, double y, double w,
           double h, unsigned size, const std::string& color = palette::ink);
Json picture(const std::string& name, const std::string& picture_name, double x, double y, double w,
             double h, const std::string& color = palette::white);
// The dimmed full-canvas shade of a screen shown over another, keeping taps off what is under it.
Json modal_shade();
// A PanelSwitch component for a button that opens or closes panels itself.
Json panel_switch(std::vector<std::string> show, std::vector<std::string> hide, double delay = 0);
Json paths(const std::vector<std::string>& list);

// Writes `content` to root/relative (folders made), in the one committed layout.
void write_json(const std::filesystem::path& root, const std::string& relative,
                const Json& content);
std::string dump(const Json& content);

}  // namespace menu_author
