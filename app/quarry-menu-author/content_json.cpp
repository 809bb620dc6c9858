/*
 * Builds the menu scene as nested JSON values and writes finished content to disk. Small builders
 * make single components. The object builder bundles them with children under a name, and the
 * widget builders (buttons, cards, screens) combine both into ready pieces. Callers may still
 * index into a returned value and change it, so the order of components inside a widget matters to
 * them. Nothing is shared between calls: each builder returns a fresh value, and only the writer
 * at the end touches the file system.
 */
#include "app/quarry-menu-author/content_json.h"

#include <fstream>
#include <stdexcept>

#include "app/quarry-media/plates.h"

namespace menu_author {

// Without fields the component is just its type, so a caller may index ["fields"] only when at
// least one field was passed.
Json component(const std::string& type, Json fields) {
    Json c = {{"type", type}};
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

// Keys go in as name, active, components, children, and the ordered JSON type keeps that order in
// the written file.
Json object(const std::string& name, std::vector<Json> components, std::vector<Json> children,
            bool active) {
    Json o = {{"name", name}};
    if (!active) o["active"] = false;
    if (!components.empty()) o["components"] = std::move(components);
    if (!children.empty()) o["children"] = std::move(children);
    return o;
}

// On an object built as active the key is appended after the children, whereas object() with
// active false puts it right after the name. The meaning is the same but the written bytes differ.
Json inactive(Json o) {
    o["active"] = false;
    return o;
}

Json with_tag(Json o, const std::string& tag) {
    o["tag"] = tag;
    return o;
}

Json at_position(Json o, double x, double y, double z, double yaw_degrees) {
    o["transform"] = {{"position", {x, y, z}}, {"rotation", {0, yaw_degrees, 0}}};
    return o;
}

// x and y name the centre, because the pivot is 0.5, 0.5: y = 70 is written as -70. Zero is
// handled apart since negating it gives -0.0, which would be written with its sign.
Json rect(double x, double y, double w, double h) {
    // The canvas has y up; the layout is written from the top, so it hangs from the top-left
    // corner.
    return component("Rect", {{"anchor_min", {0, 1}},
                              {"anchor_max", {0, 1}},
                              {"pivot", {0.5, 0.5}},
                              {"anchored_position", {x, y == 0 ? 0.0 : -y}},
                              {"size", {w, h}}});
}

Json full_rect() {
    return component("Rect", {{"anchor_min", {0, 0}}, {"anchor_max", {1, 1}}, {"size", {0, 0}}});
}

Json image(const std::string& color, const std::string& picture_name) {
    Json fields = {{"color", color}};
    if (!picture_name.empty()) fields["picture"] = picture_name;
    if (const auto border = media_plates::border_of(picture_name)) fields["border"] = *border;
    return component("Image", std::move(fields));
}

Json filled_image(const std::string& color, double fill) {
    return component("Image", {{"color", color}, {"type", "Filled"}, {"fill_amount", fill}});
}

Json text(const std::string& words, unsigned size, const std::string& color,
          const std::string& alignment) {
    Json fields = {{"text", words}, {"font_size", size}, {"color", color}};
    if (alignment != "Centre") fields["alignment"] = alignment;
    return component("Text", std::move(fields));
}

Json call(const std::string& target, const std::string& method, Json argument,
          const std::string& component_type) {
    Json b = {{"target", target}};
    if (!component_type.empty()) b["component"] = component_type;
    b["method"] = method;
    // Only a null argument is left out. A 0 is a number, so it is still written, which the volume
    // buttons rely on.
    if (!argument.is_null()) b["argument"] = std::move(argument);
    return b;
}

Json object_argument(const std::string& path) {
    return Json{{"object", path}};
}

Json button(std::vector<Json> bindings, bool interactable) {
    Json fields = Json::object();
    if (!interactable) fields["interactable"] = false;
    // Written even for an empty list, so a button has a fields object that callers can add to.
    fields["on_click"] = std::move(bindings);
    return component("Button", std::move(fields));
}

Json label(const std::string& name, const std::string& words, double x, double y, double w,
           double h, unsigned size, const std::string& color) {
    return object(name, {rect(x, y, w, h), text(words, size, color)});
}

Json picture(const std::string& name, const std::string& picture_name, double x, double y, double w,
             double h, const std::string& color) {
    return object(name, {rect(x, y, w, h), image(color, picture_name)});
}

Json label_button(const std::string& name, const std::string& words, double x, double y, double w,
                  double h, const std::string& color, std::vector<Json> bindings,
                  const std::string& icon, std::vector<Json> extra_components) {
    // Rect, image, button is a fixed order: play_button reaches the button as component 2. Extra
    // components therefore go behind these three.
    std::vector<Json> components = {rect(x, y, w, h), image(color, "button"),
                                    button(std::move(bindings))};
    for (auto& c : extra_components) components.push_back(std::move(c));
    std::vector<Json> children;
    const unsigned size = h >= 90 ? 40 : h >= 70 ? 32 : 26;
    if (icon.empty()) {
        children.push_back(
            label("Label", words, w / 2, h / 2, w - 20, h - 10, size, palette::white));
    } else {
        // With w = 300 and h = 100 the icon is 60 wide, centred at 55. The label is centred at 185
        // and 210 wide, so it runs from 80 to 290.
        const double icon_size = h * 0.6;
        children.push_back(picture("Icon", icon, h * 0.55, h / 2, icon_size, icon_size));
        children.push_back(label("Label", words, (w + h * 0.7) / 2, h / 2, w - h * 0.9, h - 10,
                                 size, palette::white));
    }
    return object(name, std::move(components), std::move(children));
}

Json icon_button(const std::string& name, const std::string& icon, double x, double y, double size,
                 const std::string& color, std::vector<Json> bindings) {
    return object(name,
                  {rect(x, y, size, size), image(color, "round"), button(std::move(bindings))},
                  {picture("Icon", icon, size / 2, size / 2, size * 0.6, size * 0.6)});
}

Json open_state(const std::string& effect, double length) {
    return Json{{"name", "open"}, {"effect", effect}, {"length", length}};
}

Json opening(const std::string& effect, double length) {
    return component("Animator", {{"states", Json::array({open_state(effect, length)})}});
}

Json screen(const std::string& name, std::vector<Json> children, bool active,
            std::vector<Json> components, bool fades) {
    std::vector<Json> all = {full_rect()};
    bool animated = false;
    for (auto& c : components) {
        animated = animated || c["type"] == "Animator";
        all.push_back(std::move(c));
    }
    // A caller's own Animator wins, so a screen does not get a second one from here.
    if (!animated && fades) all.push_back(opening());
    return object(name, std::move(all), std::move(children), active);
}

Json card(double x, double y, double w, double h, std::vector<Json> children) {
    return object("Card", {rect(x, y, w, h), image(palette::panel, "card"), opening("Slide", 0.3)},
                  std::move(children));
}

Json modal_shade() {
    Json shade = image(palette::shade);
    shade["fields"]["blocks_taps"] = true;
    return object("Shade", {full_rect(), std::move(shade)});
}

// An empty path becomes null instead of being dropped, so later entries keep their index.
Json paths(const std::vector<std::string>& list) {
    Json out = Json::array();
    for (const auto& p : list)
        if (p.empty())
            out.push_back(nullptr);
        else
            out.push_back(p);
    return out;
}

Json panel_switch(std::vector<std::string> show, std::vector<std::string> hide, double delay) {
    Json fields = {{"show_panels", paths(show)}, {"hide_panels", paths(hide)}};
    if (delay > 0) fields["delay"] = delay;
    return component("PanelSwitch", std::move(fields));
}

std::string dump(const Json& content) {
    return content.dump(1) + "\n";
}

void write_json(const std::filesystem::path& root, const std::string& relative,
                const Json& content) {
    const std::filesystem::path file = root / relative;
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends as a plain newline on each platform, and truncation clears a
    // longer earlier file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    out << dump(content);
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace menu_author
