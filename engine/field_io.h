// Reading, writing, copying and remapping the values of reflected fields. One overload set per
// field kind: bool, integers, floats, strings, enums, vectors, quaternions, colours, object and
// component references, assets, plain records (structs with `describe`) and lists of these.
// The visitors at the bottom walk a `describe` function with these functions.
#pragma once

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/asset_store.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/content_error.h"
#include "engine/content_limits.h"
#include "engine/enum_names.h"
#include "engine/load_context.h"
#include "engine/object.h"
#include "engine/ref.h"
#include "engine/type_registry.h"

namespace engine {

using Json = nlohmann::json;

// What a `describe` may state beside its fields and methods, understood by every visitor:
//   v.field(name, member, setter)  the member is read and copied through `setter(value)`, so a
//                                  clamp or cut applies to every value that comes in;
//   v.check(name, problem)         content that was read must satisfy `problem()`, which returns
//                                  "" or what was expected (a string), or a ContentProblem.
// Only loading takes values from outside, so only the loader acts on checks.

// A visitor that accepts anything; used to tell records (types with `describe`) apart.
struct DescribeProbe {
    template <class F>
    void field(std::string_view, F&) {}
    template <class F, class Set>
    void field(std::string_view, F&, Set&&) {}
    template <class P>
    void check(std::string_view, P&&) {}
    template <class M>
    void method(std::string_view, M) {}
};

template <class T>
concept Described = requires(T& t, DescribeProbe& v) {
    t.describe(v);
};
template <class T>
concept Record = Described<T> && !std::is_base_of_v<Component, T>;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using element = T;
};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using target = T;
};
template <class T>
struct IsAsset : std::false_type {};
template <class T>
struct IsAsset<Asset<T>> : std::true_type {
    using asset_type = T;
};

std::string json_type_name(const Json& j);
std::string join_pointer(const std::string& at, std::string_view key);
[[noreturn]] void throw_expected(const LoadContext& ctx, const std::string& at,
                                 const std::string& expected, const Json& found);
// A finite number within the range of a float (and within ±limit when one is given).
float read_number(const Json& j, const LoadContext& ctx, const std::string& at);
float read_number(const Json& j, const LoadContext& ctx, const std::string& at, float limit);
std::string format_number(double v);
// A vector of 3 numbers within ±max_extent.
glm::vec3 read_extent(const Json& j, const LoadContext& ctx, const std::string& at);

// A JSON whole number as a long long; empty when it is beyond that range.
std::optional<long long> whole_number(const Json& j);
glm::quat read_rotation(const Json& j, const LoadContext& ctx, const std::string& at);
Color read_color(const Json& j, const LoadContext& ctx, const std::string& at);
// A method argument as authored: null (none), true/false, a whole number, a number or a string.
MethodArg read_argument(const Json& j, const LoadContext& ctx, const std::string& at);
void write_argument(const MethodArg& arg, Json& out);
Object* read_object_path(const Json& j, const LoadContext& ctx, const std::string& at);
// The component a "path" or "path:Type" names; `accepts` says whether a candidate fits.
Component* read_component_path(const Json& j, const LoadContext& ctx, const std::string& at,
                               bool (*accepts)(Component&));
std::string component_path(const Component& c);
// Fails with the list of known keys when `object` holds a key nobody consumed.
void reject_unknown_keys(const Json& object, const std::set<std::string>& consumed,
                         const LoadContext& ctx, const std::string& at, const std::string& what);

template <class T>
std::string kind_name() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<T>)
        return "int";
    else if constexpr (std::is_floating_point_v<T>)
        return "float";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_enum_v<T>)
        return "enum";
    else if constexpr (std::is_same_v<T, glm::vec2>)
        return "vec2";
    else if constexpr (std::is_same_v<T, glm::vec3>)
        return "vec3";
    else if constexpr (std::is_same_v<T, glm::vec4>)
        return "vec4";
    else if constexpr (std::is_same_v<T, glm::quat>)
        return "quat";
    else if constexpr (std::is_same_v<T, Color>)
        return "color";
    else if constexpr (std::is_same_v<T, Ref<Object>>)
        return "object";
    else if constexpr (std::is_same_v<T, MethodArg>)
        return "argument";
    else if constexpr (IsRef<T>::value)
        return "component";
    else if constexpr (IsAsset<T>::value)
        return "asset";
    else if constexpr (IsVector<T>::value)
        return "list of " + kind_name<typename IsVector<T>::element>();
    else if constexpr (Record<T>)
        return "record";
    else
        static_assert(sizeof(T) == 0, "this field type cannot be reflected");
}

template <class T>
void read_value(const Json& j, T& out, LoadContext& ctx, const std::string& at);
template <class T>
void write_value(const T& v, Json& out);
template <class T>
void remap_value(T& v, const RefRemap& map);

struct RecordLoader {
    const Json& object;
    LoadContext& ctx;
    const std::string& at;
    std::set<std::string> consumed;
    template <class F>
    void field(std::string_view name, F& f) {
        auto it = object.find(name);
        if (it == object.end()) return;
        consumed.emplace(name);
        read_value(*it, f, ctx, join_pointer(at, name));
    }
    template <class F, class Set>
    void field(std::string_view name, F& f, Set&& set) {
        auto it = object.find(name);
        if (it == object.end()) return;
        consumed.emplace(name);
        const std::string field_at = join_pointer(at, name);
        F value = f;
        read_value(*it, value, ctx, field_at);
        try {
            set(std::move(value));
        } catch (const std::invalid_argument& e) {
            throw ContentError(ctx.file, field_at, e.what());
        }
    }
    template <class P>
    void check(std::string_view name, P&& problem) {
        auto found = problem();
        if constexpr (std::is_same_v<decltype(found), ContentProblem>) {
            if (!found.message.empty())
                throw ContentError(ctx.file, at + found.location, found.message);
        } else {
            const std::string expected = found;
            if (!expected.empty())
                throw ContentError(ctx.file, join_pointer(at, name), "expected " + expected);
        }
    }
    template <class M>
    void method(std::string_view, M) {}
};

struct RecordSaver {
    Json& out;
    template <class F>
    void field(std::string_view name, const F& f) {
        write_value(f, out[std::string(name)]);
    }
    template <class F, class Set>
    void field(std::string_view name, const F& f, Set&&) {
        field(name, f);
    }
    template <class P>
    void check(std::string_view, P&&) {}
    template <class M>
    void method(std::string_view, M) {}
};

struct RefRemapper {
    const RefRemap& map;
    template <class F>
    void field(std::string_view, F& f) {
        remap_value(f, map);
    }
    template <class F, class Set>
    void field(std::string_view, F& f, Set&& set) {
        F value = f;
        remap_value(value, map);
        set(std::move(value));
    }
    template <class P>
    void check(std::string_view, P&&) {}
    template <class M>
    void method(std::string_view, M) {}
};

template <class T>
void read_value(const Json& j, T& out, LoadContext& ctx, const std::string& at) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw_expected(ctx, at, "true or false", j);
        out = j.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>,
                      "whole-number fields fit a long long");
        if (!j.is_number_integer()) throw_expected(ctx, at, "a whole number", j);
        const auto v = whole_number(j);
        if (!v || *v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            *v > static_cast<long long>(std::numeric_limits<T>::max()))
            throw_expected(ctx, at,
                           "a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                               " to " + std::to_string(std::numeric_limits<T>::max()),
                           j);
        out = static_cast<T>(*v);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(read_number(j, ctx, at));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw_expected(ctx, at, "a string", j);
        out = j.get<std::string>();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            if (j.is_string()) {
                const auto names = enum_names(T{});
                const auto s = j.get<std::string>();
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (names[i] == s) {
                        out = static_cast<T>(i);
                        return;
                    }
                std::string list;
                for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
                throw_expected(ctx, at, "one of " + list, j);
            }
        }
        if (!j.is_number_integer()) throw_expected(ctx, at, "an enum name or number", j);
        const auto v = whole_number(j);
        using U = std::underlying_type_t<T>;
        long long low = std::numeric_limits<U>::min(), high = std::numeric_limits<U>::max();
        if constexpr (NamedEnum<T>) {
            low = 0;
            high = static_cast<long long>(enum_names(T{}).size()) - 1;
        }
        if (!v || *v < low || *v > high)
            throw_expected(ctx, at,
                           "an enum name or a number from " + std::to_string(low) + " to " +
                               std::to_string(high),
                           j);
        out = static_cast<T>(*v);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        constexpr int n = T::length();
        if (!j.is_array() || j.size() != n)
            throw_expected(ctx, at, "an array of " + std::to_string(n) + " numbers", j);
        for (int i = 0; i < n; ++i)
            out[i] = read_number(j[i], ctx, join_pointer(at, std::to_string(i)));
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        out = read_rotation(j, ctx, at);
    } else if constexpr (std::is_same_v<T, Color>) {
        out = read_color(j, ctx, at);
    } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        out = read_object_path(j, ctx, at);
    } else if constexpr (std::is_same_v<T, MethodArg>) {
        out = read_argument(j, ctx, at);
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::target;
        Component* c = read_component_path(j, ctx, at, [](Component& candidate) {
            return dynamic_cast<Target*>(&candidate) != nullptr;
        });
        out = c ? dynamic_cast<Target*>(c) : nullptr;
    } else if constexpr (IsAsset<T>::value) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) throw_expected(ctx, at, "an asset name", j);
        try {
            out = assets().get<typename IsAsset<T>::asset_type>(j.get<std::string>());
        } catch (const AssetNameError& e) {
            // Reported where the name is written; errors inside the asset keep their own file.
            throw ContentError(ctx.file, at,
                               "asset \"" + j.get<std::string>() + "\": " + e.reason());
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) throw_expected(ctx, at, "an array", j);
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            read_value(j[i], out[i], ctx, join_pointer(at, std::to_string(i)));
    } else if constexpr (Record<T>) {
        if (!j.is_object()) throw_expected(ctx, at, "an object", j);
        RecordLoader loader{j, ctx, at, {}};
        out.describe(loader);
        reject_unknown_keys(j, loader.consumed, ctx, at, "field");
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read");
    }
}

template <class T>
void write_value(const T& v, Json& out) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> ||
                  std::is_same_v<T, std::string>) {
        out = v;
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (NamedEnum<T>) {
            const auto names = enum_names(T{});
            const auto i = static_cast<std::size_t>(v);
            if (i < names.size()) {
                out = std::string(names[i]);
                return;
            }
        }
        out = static_cast<int>(v);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                         std::is_same_v<T, glm::vec4>) {
        out = Json::array();
        for (int i = 0; i < T::length(); ++i) out.push_back(v[i]);
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        out = Json::array({v.x, v.y, v.z, v.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        out = Json::array({v.r, v.g, v.b, v.a});
    } else if constexpr (std::is_same_v<T, Ref<Object>>) {
        out = v ? Json(v->path()) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, MethodArg>) {
        write_argument(v, out);
    } else if constexpr (IsRef<T>::value) {
        out = v ? Json(component_path(*v)) : Json(nullptr);
    } else if constexpr (IsAsset<T>::value) {
        out = v ? Json(v.name()) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        out = Json::array();
        for (const auto& e : v) write_value(e, out.emplace_back());
    } else if constexpr (Record<T>) {
        out = Json::object();
        RecordSaver saver{out};
        const_cast<T&>(v).describe(saver);
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be written");
    }
}

template <class T>
void remap_value(T& v, const RefRemap& map) {
    if constexpr (std::is_same_v<T, MethodArg>) {
        if (auto* r = std::get_if<Ref<Object>>(&v)) remap_value(*r, map);
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::target;
        if (Target* old = v.get()) {
            auto it = map.find(static_cast<const Referenceable*>(old));
            if (it != map.end()) v = static_cast<Target*>(it->second);
        }
    } else if constexpr (IsVector<T>::value) {
        if constexpr (!std::is_arithmetic_v<typename IsVector<T>::element>)
            for (auto& e : v) remap_value(e, map);
    } else if constexpr (Record<T>) {
        RefRemapper remapper{map};
        v.describe(remapper);
    }
}

}  // namespace engine
