// Registering a component type. A component lists its fields and callable methods once, in a
// member template `describe`:
//     template <class V> void describe(V& v) {
//         v.field("speed", speed);
//         v.method("Begin", &Car::Begin);
//     }
// and is registered with `register_component<Car>("Car")`. From that one description come the
// loader, the copier, the reference remapper, the saver (inspection), calls by name and the
// load's check of the references marked `v.required(name)` (see scene_data_check.h).
#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/field_io.h"
#include "engine/scene_data_check.h"
#include "engine/type_registry.h"

namespace engine {

class World;
// Starts a routine returned by a method called by name (defined with the World).
void start_routine_by_call(Component& owner, Routine routine);

namespace reflect_detail {

// Names the kind of a parameter for the schema and for error messages, ignoring const and
// reference. A type outside the list stops compilation; the condition depends on A, so it fires
// only when such a method is actually described.
template <class A>
std::string arg_kind() {
    using D = std::remove_cvref_t<A>;
    // bool comes first because it is also an integral type and would otherwise be reported as
    // "int".
    if constexpr (std::is_same_v<D, bool>)
        return "bool";
    else if constexpr (std::is_integral_v<D>)
        return "int";
    else if constexpr (std::is_floating_point_v<D>)
        return "float";
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return "string";
    else if constexpr (std::is_same_v<D, Object*> || std::is_same_v<D, Object> ||
                       std::is_same_v<D, Ref<Object>>)
        return "object";
    else
        static_assert(sizeof(A) == 0,
                      "methods called by name take int, float, bool, string or object");
}

// Converts the passed argument to the parameter; an int is accepted for a float.
template <class A>
decltype(auto) convert(const MethodArg& arg, const std::string& method) {
    using D = std::remove_cvref_t<A>;
    // Builds the exception only when a branch below finds the wrong alternative, so a matching
    // call pays nothing for the message.
    auto fail = [&]() -> std::invalid_argument {
        return std::invalid_argument("method '" + method + "' takes " + arg_kind<A>() +
                                     ", but was called with a different argument");
    };
    // Tested before the integral branch, as in arg_kind, so a bool parameter takes a bool argument
    // and not an int.
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        throw fail();
    } else if constexpr (std::is_integral_v<D>) {
        // The int is cast to the parameter's own integral type, without a range check.
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        throw fail();
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        // An int argument 3 reaches a float parameter as 3.0. The reverse is refused: an int
        // parameter given a float throws.
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        throw fail();
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        // For a string_view parameter the result points into the string held by `arg`, so it is
        // valid only as long as that argument lives.
        if (auto* s = std::get_if<std::string>(&arg)) return D(*s);
        throw fail();
    } else if constexpr (std::is_same_v<D, Ref<Object>>) {
        if (auto* o = std::get_if<Ref<Object>>(&arg)) return *o;
        throw fail();
    } else if constexpr (std::is_same_v<D, Object*>) {
        // An empty or dead reference arrives as nullptr here, so a method taking Object* must
        // expect null.
        if (auto* o = std::get_if<Ref<Object>>(&arg)) return o->get();
        throw fail();
    } else {
        // An Object parameter cannot be null, so an empty reference throws MissingReference before
        // the method is entered. std::ref carries the object out without copying it.
        if (auto* o = std::get_if<Ref<Object>>(&arg)) return std::ref(o->require());
        throw fail();
    }
}

// Wraps a member function of zero or one parameter in a call that takes any Component and a
// MethodArg. The pattern matches non-const member functions.
template <class T, class R, class... Args>
MethodInfo make_method(std::string name, R (T::*m)(Args...)) {
    static_assert(sizeof...(Args) <= 1, "methods called by name take at most one argument");
    MethodInfo info;
    info.name = name;
    if constexpr (sizeof...(Args) == 1) info.argument = arg_kind<Args...>();
    // The member pointer and the name are captured by value because the stored call outlives this
    // function.
    info.invoke = [m, name](Component& c, const MethodArg& arg) {
        // The cast is unchecked: the caller must pass a component that really is a T.
        T& self = static_cast<T&>(c);
        auto call = [&]() -> decltype(auto) {
            if constexpr (sizeof...(Args) == 0)
                return (self.*m)();
            else
                return (self.*m)(convert<Args...>(arg, name));
        };
        // A Routine does nothing useful if dropped, so it is handed on to be started with the
        // component as owner. Other results are discarded.
        if constexpr (std::is_same_v<R, Routine>)
            start_routine_by_call(c, call());
        else
            call();
    };
    return info;
}

struct SchemaVisitor {
    std::vector<FieldInfo>& fields;
    std::vector<MethodInfo>& methods;
    bool any_required = false;
    std::vector<bool> markable{};  // per field: a reference or a list of them
    template <class F>
    void field(std::string_view name, F&) {
        fields.push_back({std::string(name), kind_name<F>()});
        markable.push_back(markable_as_required<F>);
    }
    template <class F, class Set>
    void field(std::string_view name, F& f, Set&&) {
        field(name, f);
    }
    template <class P>
    void check(std::string_view, P&&) {}
    // A mark follows its field, so a misspelt or misplaced one fails here instead of checking
    // nothing (or another field).
    void required(std::string_view name) {
        if (fields.empty() || fields.back().name != name)
            throw std::logic_error("v.required(\"" + std::string(name) +
                                   "\") does not follow the field it names");
        if (!markable.back())
            throw std::logic_error("v.required(\"" + std::string(name) +
                                   "\") marks a field that holds no reference");
        fields.back().required = true;
        any_required = true;
    }
    template <class M>
    void method(std::string_view name, M m) {
        methods.push_back(make_method(std::string(name), m));
    }
};

// Reports each field that a mark follows and the content left unset. A mark names the field
// described just before it (the schema makes sure of that).
struct RequiredMarks {
    static constexpr bool reads_only = true;
    SceneDataCheck& gaps;
    const void* last = nullptr;
    void (*check_last)(SceneDataCheck&, std::string_view, const void*) = nullptr;
    template <class F>
    void field(std::string_view, const F& f) {
        last = &f;
        check_last = [](SceneDataCheck& c, std::string_view name, const void* value) {
            if constexpr (markable_as_required<F>)
                c.require_marked(name, *static_cast<const F*>(value));
        };
    }
    template <class F, class Set>
    void field(std::string_view name, const F& f, Set&&) {
        field(name, f);
    }
    template <class P>
    void check(std::string_view, P&&) {}
    void required(std::string_view name) {
        if (check_last) check_last(gaps, name, last);
    }
    template <class M>
    void method(std::string_view, M) {}
};

// Collects the addresses of the source's fields, in description order.
struct FieldSources {
    static constexpr bool reads_only = true;
    std::vector<const void*> out;
    template <class F>
    void field(std::string_view, const F& f) {
        // Only the address is kept, so the source component must outlive the copy made from this
        // list.
        out.push_back(&f);
    }
    template <class F, class Set>
    void field(std::string_view, const F& f, Set&&) {
        out.push_back(&f);
    }
    template <class P>
    void check(std::string_view, P&&) {}
    void required(std::string_view) {}
    template <class M>
    void method(std::string_view, M) {}
};

// Gives each field of the destination the value of the same field of the source, through the
// field's setter when it has one.
struct FieldCopier {
    // Fields are paired by position, not by name: the third field described reads the third
    // address. The cast from void* is right only if describe() lists the same fields in the same
    // order for source and destination, so it must not branch on field values.
    const std::vector<const void*>& from;
    std::size_t next = 0;
    template <class F>
    void field(std::string_view, F& f) {
        f = *static_cast<const F*>(from[next++]);
    }
    template <class F, class Set>
    void field(std::string_view, F&, Set&& set) {
        set(*static_cast<const F*>(from[next++]));
    }
    template <class P>
    void check(std::string_view, P&&) {}
    void required(std::string_view) {}
    template <class M>
    void method(std::string_view, M) {}
};

// When T inherits the hook untouched, &T::on_frame still has the type of a Component member; once
// T or a base between them declares its own, the class in the pointer type changes. The comparison
// therefore tells at compile time whether there is a hook to call.
template <class T>
constexpr bool overrides_frame = !std::is_same_v<decltype(&T::on_frame), void (Component::*)()>;
template <class T>
constexpr bool overrides_physics =
    !std::is_same_v<decltype(&T::on_physics_step), void (Component::*)()>;

// One overridden hook of the three is enough to set the flag.
template <class T>
constexpr bool overrides_trigger =
    !std::is_same_v<decltype(&T::on_trigger_enter), void (Component::*)(Collider&)> ||
    !std::is_same_v<decltype(&T::on_trigger_stay), void (Component::*)(Collider&)> ||
    !std::is_same_v<decltype(&T::on_trigger_exit), void (Component::*)(Collider&)>;
template <class T>
constexpr bool overrides_collision =
    !std::is_same_v<decltype(&T::on_collision_enter), void (Component::*)(Collision&)> ||
    !std::is_same_v<decltype(&T::on_collision_exit), void (Component::*)(Collision&)>;

}  // namespace reflect_detail

template <class T>
const TypeInfo& register_component(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    if (const TypeInfo* existing = TypeRegistry::instance().find(std::type_index(typeid(T))))
        return *existing;
    TypeInfo info;
    info.name = std::move(name);
    info.type = std::type_index(typeid(T));
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.has_on_frame = reflect_detail::overrides_frame<T>;
    info.has_on_physics_step = reflect_detail::overrides_physics<T>;
    info.has_trigger_hooks = reflect_detail::overrides_trigger<T>;
    info.has_collision_hooks = reflect_detail::overrides_collision<T>;
    if constexpr (requires(const T& t, SceneDataCheck& check) { T::check_scene_data(t, check); })
        info.check_scene_data = [](const Component& c, SceneDataCheck& check) {
            T::check_scene_data(static_cast<const T&>(c), check);
        };
    if constexpr (Described<T>) {
        T probe;
        reflect_detail::SchemaVisitor schema{info.fields, info.methods};
        probe.describe(schema);
        if (schema.any_required)
            info.check_required = [](const Component& c, SceneDataCheck& check) {
                reflect_detail::RequiredMarks marks{check};
                describe_const(static_cast<const T&>(c), marks);
            };
        info.load = [](Component& c, const Json& fields, LoadContext& ctx, const std::string& at) {
            RecordLoader loader{fields, ctx, at, {}};
            static_cast<T&>(c).describe(loader);
            reject_unknown_keys(fields, loader.consumed, ctx, at,
                                "field of component type '" + c.type_name() + "'");
        };
        info.copy_fields = [](const Component& from, Component& to) {
            reflect_detail::FieldSources sources;
            describe_const(static_cast<const T&>(from), sources);
            reflect_detail::FieldCopier copier{sources.out};
            static_cast<T&>(to).describe(copier);
        };
        info.remap = [](Component& c, const RefRemap& map) {
            RefRemapper remapper{map};
            static_cast<T&>(c).describe(remapper);
        };
        info.save = [](const Component& c, Json& out) {
            out = Json::object();
            RecordSaver saver{out};
            describe_const(static_cast<const T&>(c), saver);
        };
    }
    return TypeRegistry::instance().add(std::move(info));
}

// The current field values of a component as JSON, for inspection and tests.
Json inspect(const Component& component);

}  // namespace engine
