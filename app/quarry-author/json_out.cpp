/*
 * Builds small JSON pieces for the scene and template builders and prints a finished tree as text.
 * Numbers are rounded while the pieces are built; the printer writes values as it finds them.
 */
#include "app/quarry-author/json_out.h"

#include <cmath>

namespace author {

double rounded(double v) {
    // 1.23456 becomes 1234.56, then 1235, then 1.235. A value such as -0.0004 rounds to -0, which
    // equals 0.0 and is replaced by plain 0.
    const double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;
}

Json vec3(glm::vec3 v) {
    return Json::array({rounded(v.x), rounded(v.y), rounded(v.z)});
}

Json ground(glm::vec2 p, float y) {
    // The second ground coordinate becomes z; y is the height.
    return vec3({p.x, y, p.y});
}

Json yaw(float degrees) {
    return Json::array({0, rounded(degrees), 0});
}

Json object(const std::string& name) {
    Json o = Json::object();
    o["name"] = name;
    return o;
}

Json component(const std::string& type, Json fields) {
    Json c = Json::object();
    c["type"] = type;
    if (!fields.empty()) c["fields"] = std::move(fields);
    return c;
}

namespace {

bool plain(const Json& j) {
    return !j.is_array() && !j.is_object();
}

// Appends the value from the current position: the caller has already written the indent and key.
// Pad lines up the closing bracket and inner the entries one level deeper.
void write(const Json& j, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    const std::string inner(static_cast<std::size_t>(indent + 1) * 2, ' ');
    if (j.is_array()) {
        bool all_plain = true;
        for (const Json& e : j) all_plain = all_plain && plain(e);
        if (j.empty() || all_plain) {
            out += j.dump();
            return;
        }
        out += "[\n";
        for (std::size_t i = 0; i < j.size(); ++i) {
            out += inner;
            write(j[i], indent + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "]";
    } else if (j.is_object()) {
        if (j.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        std::size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += inner + Json(it.key()).dump() + ": ";
            write(it.value(), indent + 1, out);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += pad + "}";
    } else {
        out += j.dump();
    }
}

}  // namespace

std::string write_json(const Json& j) {
    std::string out;
    write(j, 0, out);
    out += "\n";
    return out;
}

}  // namespace author
