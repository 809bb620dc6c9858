// Reading, writing, copying and remapping the values of reflected fields: one FieldKind<T> per
// field kind (bool, integers, floats, strings, enums, vectors, quaternions, colours, object and
// component references, assets, plain records (structs with `describe`) and lists of these), and
// the visitors that walk a `describe` function with them. Only loaders and registration include
// this header; it brings in the whole JSON library. Depends on objects, assets and nlohmann/json.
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
//                                  "" or what was expected (a string), or a ContentProblem;
//   v.required(name)               the field described just before (a reference or a list of
//                                  them) must be set by content; once the file's references
//                                  are resolved, the load reports every unset one at once
//                                  (scene_data_check.h).
// Only loading takes values from outside, so only the loader acts on checks.

// Walks a const object with a visitor that only reads. Descriptions have no effects of their own
// (setters and checks are left to the visitors), so the one non-const `describe` serves here.
template <class T, class V>
void describe_const(const T& object, V& visitor) {
    static_assert(V::reads_only, "only visitors that never write may walk a const object");
    const_cast<T&>(object).describe(visitor);
}

// A visitor that accepts anything; used to tell records (types with `describe`) apart.
struct DescribeProbe {
    template <class F>
    void field(std::string_view, F&) {}
    template <class F, class Set>
    void field(std::string_view, F&, Set&&) {}
    template <class P>
    void check(std::string_view, P&&) {}
    void required(std::string_view) {}
    template <class M>
    void method(std::string_view, M) {}
};

template <class T>
concept Described = requires(T& t, DescribeProbe& v) {
    t.describe(v);
};
template <class T>
concept Record = Described<T> && !std::is_base_of_v<Component, T>;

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

// Everything about one kind of field, in one place: specialise FieldKind<T> with
//   static std::string name();                                            "int", "list of vec3"
//   static void read(const Json&, T&, LoadContext&, const std::string& at);  throws ContentError
//   static void write(const T&, Json&);
//   static void remap(T&, const RefRemap&);     only kinds that hold references do anything
// (NoReferences supplies the last). The kinds below cover every type a `describe` may name.
template <class T>
struct FieldKind {
    static_assert(sizeof(T) == 0, "this field type cannot be reflected");
};

struct NoReferences {
    template <class T>
    static void remap(T&, const RefRemap&) {}
};

template <class T>
std::string kind_name() {
    return FieldKind<T>::name();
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
    void required(std::string_view) {}
    template <class M>
    void method(std::string_view, M) {}
};

struct RecordSaver {
    static constexpr bool reads_only = true;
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
    void required(std::string_view) {}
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
    void required(std::string_view) {}
    template <class M>
    void method(std::string_view, M) {}
};

template <class T>
void read_value(const Json& j, T& out, LoadContext& ctx, const std::string& at) {
    FieldKind<T>::read(j, out, ctx, at);
}
template <class T>
void write_value(const T& v, Json& out) {
    FieldKind<T>::write(v, out);
}
template <class T>
void remap_value(T& v, const RefRemap& map) {
    FieldKind<T>::remap(v, map);
}

template <>
struct FieldKind<bool> : NoReferences {
    static std::string name() { return "bool"; }
    static void read(const Json& j, bool& out, LoadContext& ctx, const std::string& at) {
        if (!j.is_boolean()) throw_expected(ctx, at, "true or false", j);
        out = j.get<bool>();
    }
    static void write(bool v, Json& out) { out = v; }
};

template <class T>
requires std::is_integral_v<T>
struct FieldKind<T> : NoReferences {
    static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>,
                  "whole-number fields fit a long long");
    static std::string name() { return "int"; }
    static void read(const Json& j, T& out, LoadContext& ctx, const std::string& at) {
        if (!j.is_number_integer()) throw_expected(ctx, at, "a whole number", j);
        const auto v = whole_number(j);
        if (!v || *v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            *v > static_cast<long long>(std::numeric_limits<T>::max()))
            throw_expected(ctx, at,
                           "a whole number from " + std::to_string(std::numeric_limits<T>::min()) +
                               " to " + std::to_string(std::numeric_limits<T>::max()),
                           j);
        out = static_cast<T>(*v);
    }
    static void write(T v, Json& out) { out = v; }
};

template <class T>
requires std::is_floating_point_v<T>
struct FieldKind<T> : NoReferences {
    static std::string name() { return "float"; }
    static void read(const Json& j, T& out, LoadContext& ctx, const std::string& at) {
        out = static_cast<T>(read_number(j, ctx, at));
    }
    static void write(T v, Json& out) { out = v; }
};

template <>
struct FieldKind<std::string> : NoReferences {
    static std::string name() { return "string"; }
    static void read(const Json& j, std::string& out, LoadContext& ctx, const std::string& at) {
        if (!j.is_string()) throw_expected(ctx, at, "a string", j);
        out = j.get<std::string>();
    }
    static void write(const std::string& v, Json& out) { out = v; }
};

// By name when the enum has names (see enum_names.h), else by number.
template <class T>
requires std::is_enum_v<T>
struct FieldKind<T> : NoReferences {
    static std::string name() { return "enum"; }
    static void read(const Json& j, T& out, LoadContext& ctx, const std::string& at) {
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
    }
    static void write(T v, Json& out) {
        if constexpr (NamedEnum<T>) {
            const auto names = enum_names(T{});
            const auto i = static_cast<std::size_t>(v);
            if (i < names.size()) {
                out = std::string(names[i]);
                return;
            }
        }
        out = static_cast<int>(v);
    }
};

template <glm::length_t N>
requires(N >= 2 && N <= 4) struct FieldKind<glm::vec<N, float, glm::defaultp>> : NoReferences {
    using T = glm::vec<N, float, glm::defaultp>;
    static std::string name() { return "vec" + std::to_string(N); }
    static void read(const Json& j, T& out, LoadContext& ctx, const std::string& at) {
        if (!j.is_array() || j.size() != N)
            throw_expected(ctx, at, "an array of " + std::to_string(N) + " numbers", j);
        for (glm::length_t i = 0; i < N; ++i)
            out[i] = read_number(j[static_cast<std::size_t>(i)], ctx,
                                 join_pointer(at, std::to_string(i)));
    }
    static void write(const T& v, Json& out) {
        out = Json::array();
        for (glm::length_t i = 0; i < N; ++i) out.push_back(v[i]);
    }
};

template <>
struct FieldKind<glm::quat> : NoReferences {
    static std::string name() { return "quat"; }
    static void read(const Json& j, glm::quat& out, LoadContext& ctx, const std::string& at) {
        out = read_rotation(j, ctx, at);
    }
    static void write(const glm::quat& v, Json& out) { out = Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldKind<Color> : NoReferences {
    static std::string name() { return "color"; }
    static void read(const Json& j, Color& out, LoadContext& ctx, const std::string& at) {
        out = read_color(j, ctx, at);
    }
    static void write(const Color& v, Json& out) { out = Json::array({v.r, v.g, v.b, v.a}); }
};

// A reference to a component (of T or a type derived from it) by "path" or "path:Type".
template <class T>
struct FieldKind<Ref<T>> {
    static std::string name() { return "component"; }
    static void read(const Json& j, Ref<T>& out, LoadContext& ctx, const std::string& at) {
        Component* c = read_component_path(j, ctx, at, [](Component& candidate) {
            return dynamic_cast<T*>(&candidate) != nullptr;
        });
        out = c ? dynamic_cast<T*>(c) : nullptr;
    }
    static void write(const Ref<T>& v, Json& out) {
        out = v ? Json(component_path(*v)) : Json(nullptr);
    }
    static void remap(Ref<T>& v, const RefRemap& map) {
        if (T* old = v.get()) {
            auto it = map.find(static_cast<const Referenceable*>(old));
            if (it != map.end()) v = static_cast<T*>(it->second);
        }
    }
};

template <>
struct FieldKind<Ref<Object>> {
    static std::string name() { return "object"; }
    static void read(const Json& j, Ref<Object>& out, LoadContext& ctx, const std::string& at) {
        out = read_object_path(j, ctx, at);
    }
    static void write(const Ref<Object>& v, Json& out) {
        out = v ? Json(v->path()) : Json(nullptr);
    }
    static void remap(Ref<Object>& v, const RefRemap& map) {
        if (Object* old = v.get()) {
            auto it = map.find(static_cast<const Referenceable*>(old));
            if (it != map.end()) v = static_cast<Object*>(it->second);
        }
    }
};

template <>
struct FieldKind<MethodArg> {
    static std::string name() { return "argument"; }
    static void read(const Json& j, MethodArg& out, LoadContext& ctx, const std::string& at) {
        out = read_argument(j, ctx, at);
    }
    static void write(const MethodArg& v, Json& out) { write_argument(v, out); }
    static void remap(MethodArg& v, const RefRemap& map) {
        if (auto* r = std::get_if<Ref<Object>>(&v)) FieldKind<Ref<Object>>::remap(*r, map);
    }
};

// An asset by name; a name that names no file is reported where it is written.
template <class T>
struct FieldKind<Asset<T>> : NoReferences {
    static std::string name() { return "asset"; }
    static void read(const Json& j, Asset<T>& out, LoadContext& ctx, const std::string& at) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string()) throw_expected(ctx, at, "an asset name", j);
        try {
            out = assets().get<T>(j.get<std::string>());
        } catch (const AssetNameError& e) {
            // Errors inside the asset keep their own file.
            throw ContentError(ctx.file, at,
                               "asset \"" + j.get<std::string>() + "\": " + e.reason());
        }
    }
    static void write(const Asset<T>& v, Json& out) { out = v ? Json(v.name()) : Json(nullptr); }
};

template <class T>
struct FieldKind<std::vector<T>> {
    static std::string name() { return "list of " + FieldKind<T>::name(); }
    static void read(const Json& j, std::vector<T>& out, LoadContext& ctx, const std::string& at) {
        if (!j.is_array()) throw_expected(ctx, at, "an array", j);
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldKind<T>::read(j[i], out[i], ctx, join_pointer(at, std::to_string(i)));
    }
    static void write(const std::vector<T>& v, Json& out) {
        out = Json::array();
        for (const auto& e : v) FieldKind<T>::write(e, out.emplace_back());
    }
    static void remap(std::vector<T>& v, const RefRemap& map) {
        if constexpr (!std::is_arithmetic_v<T>)
            for (auto& e : v) FieldKind<T>::remap(e, map);
    }
};

// A plain struct with its own `describe`, read as a JSON object of its fields.
template <Record T>
struct FieldKind<T> {
    static std::string name() { return "record"; }
    static void read(const Json& j, T& out, LoadContext& ctx, const std::string& at) {
        if (!j.is_object()) throw_expected(ctx, at, "an object", j);
        RecordLoader loader{j, ctx, at, {}};
        out.describe(loader);
        reject_unknown_keys(j, loader.consumed, ctx, at, "field");
    }
    static void write(const T& v, Json& out) {
        out = Json::object();
        RecordSaver saver{out};
        describe_const(v, saver);
    }
    static void remap(T& v, const RefRemap& map) {
        RefRemapper remapper{map};
        v.describe(remapper);
    }
};

}  // namespace engine
