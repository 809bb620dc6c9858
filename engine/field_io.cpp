/*
 * Turns JSON values from content into numbers, rotations, colours, method arguments and
 * references, and writes arguments, component paths and whole components back out. The readers
 * take a value, the load context and a JSON pointer to that value, and extend the pointer for each
 * element, so an error names the exact place. Bad content ends in a ContentError, mostly through
 * throw_expected, which never returns, so code after a check may rely on what was checked. Paths
 * resolve through the context's resolve_object, so the objects they name must be findable by then.
 */
#include "engine/field_io.h"

#include <glm/gtc/constants.hpp>
#include <sstream>

#include "engine/reflect.h"

namespace engine {

std::string json_type_name(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "a value of another kind";
    }
}

// Escapes the key as JSON pointers require: key "a/b~c" below "/x" gives "/x/a~1b~0c". Working one
// character at a time keeps the "~" of a fresh "~1" from being escaped again.
std::string join_pointer(const std::string& at, std::string_view key) {
    std::string out = at + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

namespace {
// A short text of a value for messages: stops once `limit` characters are written, so a huge or
// deeply nested value costs no more than its first few characters.
void preview(const Json& j, std::string& out, std::size_t limit) {
    // Only text longer than the limit stops the walk, so the caller can tell from the size alone
    // that something was left out.
    if (out.size() > limit) return;
    if (j.is_array() || j.is_object()) {
        out += j.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= limit; ++it) {
            if (!first) out += ", ";
            first = false;
            // Dumping the key as a JSON string gives it quotes and escapes.
            if (j.is_object()) out += Json(it.key()).dump() + ": ";
            preview(*it, out, limit);
        }
        // After an early stop the closing brackets land past the limit, where throw_expected cuts
        // them off.
        out += j.is_array() ? ']' : '}';
    } else {
        out += j.dump();
    }
}
}  // namespace

void throw_expected(const LoadContext& ctx, const std::string& at, const std::string& expected,
                    const Json& found) {
    std::string shown;
    preview(found, shown, 60);
    // 57 characters and the dots make 60 again.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw ContentError(ctx.file, at,
                       "expected " + expected + ", found " + json_type_name(found) + " " + shown);
}

float read_number(const Json& j, const LoadContext& ctx, const std::string& at) {
    if (!j.is_number()) throw_expected(ctx, at, "a number", j);
    const double v = j.get<double>();
    // Checked in double before narrowing, since casting a value beyond float's range is undefined.
    // NaN needs the isfinite test because it compares false with the maximum.
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        throw_expected(ctx, at, "a number within the range of a float", j);
    return static_cast<float>(v);
}

float read_number(const Json& j, const LoadContext& ctx, const std::string& at, float limit) {
    const float v = read_number(j, ctx, at);
    if (std::fabs(v) > limit)
        throw_expected(ctx, at,
                       "a number from " + format_number(-limit) + " to " + format_number(limit), j);
    return v;
}

glm::vec3 read_extent(const Json& j, const LoadContext& ctx, const std::string& at) {
    if (!j.is_array() || j.size() != 3) throw_expected(ctx, at, "an array of 3 numbers", j);
    glm::vec3 out;
    for (int i = 0; i < 3; ++i)
        out[i] = read_number(j[static_cast<std::size_t>(i)], ctx,
                             join_pointer(at, std::to_string(i)), max_extent);
    return out;
}

// The negated comparison makes NaN fail too, which a plain "greater than" would let through.
std::string extent_problem(std::initializer_list<float> values) {
    for (float v : values)
        if (!(std::fabs(v) <= max_extent))
            return "numbers from " + format_number(-max_extent) + " to " +
                   format_number(max_extent) + ", not " + format_number(v);
    return "";
}

// Default stream formatting keeps six significant digits: 100000 prints in full, 1234567 as
// 1.23457e+06. Meant for messages, not for storing values.
std::string format_number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// The callers check is_number_integer first; a fraction would be silently cut here.
std::optional<long long> whole_number(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        // Unsigned values from 9223372036854775808 up would turn negative in the cast below.
        if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(u);
    }
    return j.get<long long>();
}

glm::quat read_rotation(const Json& j, const LoadContext& ctx, const std::string& at) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw_expected(ctx, at, "3 Euler angles in degrees or a quaternion [x, y, z, w]", j);
    // With three angles the fourth element stays unused.
    float v[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
        v[i] = read_number(j[i], ctx, join_pointer(at, std::to_string(i)));
    if (j.size() == 3) return glm::quat(glm::radians(glm::vec3(v[0], v[1], v[2])));
    // In double: the squares of large float components overflow a float.
    const glm::dquat q(v[3], v[0], v[1], v[2]);
    // Any usable length is accepted and scaled to 1, so [0, 0, 0, 2] reads as no rotation. Near
    // zero there is no direction to keep, and the division would give infinities or NaN.
    const double len = glm::length(q);
    if (len < 1e-6) throw_expected(ctx, at, "a quaternion of non-zero length", j);
    return glm::quat(q / len);
}

Color read_color(const Json& j, const LoadContext& ctx, const std::string& at) {
    const char* expected =
        "a colour [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\"/\"#rrggbbaa\"";
    if (j.is_string()) {
        const auto s = j.get<std::string>();
        // Checking every digit up front matters because stoi would accept a sign or a space and
        // stop quietly at a bad second digit.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
            s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            throw_expected(ctx, at, expected, j);
        // Takes the two digits starting at index i: "#ff8000" gives 1, 128/255 (about 0.502) and
        // 0, with alpha 1 because no fourth pair follows.
        auto byte = [&](std::size_t i) {
            return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
        };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw_expected(ctx, at, expected, j);
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < j.size(); ++i)
        v[i] = read_number(j[i], ctx, join_pointer(at, std::to_string(i)));
    return {v[0], v[1], v[2], v[3]};
}

MethodArg read_argument(const Json& j, const LoadContext& ctx, const std::string& at) {
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    // Must come before the is_number test, which is also true for whole numbers and would turn 3
    // into a float. Values beyond an int, such as 3000000000, are refused rather than wrapped.
    if (j.is_number_integer()) {
        const auto v = whole_number(j);
        if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
            throw_expected(ctx, at, "a whole number in range", j);
        return static_cast<int>(*v);
    }
    if (j.is_number()) return read_number(j, ctx, at);
    if (j.is_string()) return j.get<std::string>();
    // An object is written {"object": "/Path"}, so that a plain string stays a string.
    if (j.is_object() && j.size() == 1 && j.contains("object"))
        return Ref<Object>(read_object_path(j["object"], ctx, at + "/object"));
    throw_expected(ctx, at, "null, true/false, a number, a string or {\"object\": \"/Path\"}", j);
}

// The inverse of read_argument. An unset object reference becomes {"object": null}, not plain
// null, so it reads back as a reference and not as no argument.
void write_argument(const MethodArg& arg, Json& out) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                out = nullptr;
            else if constexpr (std::is_same_v<V, Ref<Object>>)
                out = Json{{"object", v ? Json(v->path()) : Json(nullptr)}};
            else
                out = v;
        },
        arg);
}

Object* read_object_path(const Json& j, const LoadContext& ctx, const std::string& at) {
    if (j.is_null()) return nullptr;
    if (!j.is_string())
        throw_expected(ctx, at, "an object path such as \"/Root/Child\" or null", j);
    const auto path = j.get<std::string>();
    // Without a resolver every path fails as unknown; only null gives an unset reference.
    Object* o = ctx.resolve_object ? ctx.resolve_object(path) : nullptr;
    if (!o)
        throw ContentError(
            ctx.file, at,
            "expected a path to an object in this file, but \"" + path + "\" leads to no object");
    return o;
}

Component* read_component_path(const Json& j, const LoadContext& ctx, const std::string& at,
                               bool (*accepts)(Component&)) {
    if (j.is_null()) return nullptr;
    if (!j.is_string())
        throw_expected(ctx, at, "a component path such as \"/Root/Child:Type\" or null", j);
    const auto text = j.get<std::string>();
    // Splits at the last colon, so "/A:B:Door" means type Door on "/A:B". An object name holding a
    // colon therefore needs the type written after it.
    const auto colon = text.rfind(':');
    const std::string path = colon == std::string::npos ? text : text.substr(0, colon);
    const std::string type = colon == std::string::npos ? "" : text.substr(colon + 1);
    Object* o = ctx.resolve_object ? ctx.resolve_object(path) : nullptr;
    if (!o)
        throw ContentError(
            ctx.file, at,
            "expected a path to an object in this file, but \"" + path + "\" leads to no object");
    // The first component in the object's order that fits wins. With no type given, `accepts`
    // alone decides.
    for (const auto& c : o->components())
        if ((type.empty() || c->type_name() == type) && accepts(*c)) return c.get();
    throw ContentError(ctx.file, at,
                       "the object \"" + path + "\" has no component" +
                           (type.empty() ? std::string(" of the field's type")
                                         : " of type '" + type + "' that fits the field"));
}

std::string component_path(const Component& c) {
    return c.object().path() + ":" + c.type_name();
}

// Run after the record's describe, once `consumed` holds the keys it asked for; a misspelt field
// then fails the load instead of silently keeping its default.
void reject_unknown_keys(const Json& object, const std::set<std::string>& consumed,
                         const LoadContext& ctx, const std::string& at, const std::string& what) {
    for (const auto& [key, value] : object.items()) {
        if (consumed.count(key)) continue;
        throw ContentError(ctx.file, join_pointer(at, key), "unknown " + what + " '" + key + "'");
    }
}

Json inspect(const Component& component) {
    Json out = Json::object();
    // A type without a save function yields an empty object.
    if (component.type().save) component.type().save(component, out);
    return out;
}

}  // namespace engine
