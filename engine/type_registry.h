// The description of every component type: its name, factory, fields and callable methods, and
// the per-type functions that load, copy, remap, save and call it. Each type registers once
// through its `describe` visitor (see reflect.h); loading, copying, calls by name and
// inspection all read this one description.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/method_arg.h"

namespace engine {

class Component;
class Referenceable;
struct LoadContext;
class SceneDataCheck;

// Old target → new target, for references inside a copied tree.
using RefRemap = std::unordered_map<const Referenceable*, Referenceable*>;

struct FieldInfo {
    std::string name;
    std::string kind;  // "int", "float", "object", "list of vec3", ...
    // Marked by `v.required(name)`: content must set it (see scene_data_check.h).
    bool required = false;
};

struct MethodInfo {
    std::string name;
    std::string argument;  // "" for none, else "int", "float", "bool", "string" or "object"
    std::function<void(Component&, const MethodArg&)> invoke;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    bool has_on_frame = false;
    bool has_on_physics_step = false;
    // Overrides any of the trigger hooks / the collision hooks; contacts skip types without.
    bool has_trigger_hooks = false;
    bool has_collision_hooks = false;

    void (*load)(Component&, const nlohmann::json& fields, LoadContext&,
                 const std::string& location) = nullptr;
    void (*copy_fields)(const Component& from, Component& to) = nullptr;
    void (*remap)(Component&, const RefRemap&) = nullptr;
    void (*save)(const Component&, nlohmann::json& out) = nullptr;
    // What the type's scene data must hold (its static `check_scene_data`), or nullptr.
    void (*check_scene_data)(const Component&, SceneDataCheck&) = nullptr;
    // Reports the fields marked required that are unset; nullptr when none is marked.
    void (*check_required)(const Component&, SceneDataCheck&) = nullptr;

    // By name, through an index built when the type is registered; the first of a name wins.
    const MethodInfo* find_method(std::string_view method) const;
    const FieldInfo* find_field(std::string_view field) const;

private:
    friend class TypeRegistry;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Index = std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>>;
    void build_indexes();
    Index method_index_;
    Index field_index_;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Adds a description; registering the same C++ type again returns the first description.
    const TypeInfo& add(TypeInfo info);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T>
    const TypeInfo& require() const {
        if (const TypeInfo* t = find(std::type_index(typeid(T)))) return *t;
        throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
    }
    std::vector<std::string> names() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, const TypeInfo*> by_name_;
    std::unordered_map<std::type_index, const TypeInfo*> by_type_;
};

}  // namespace engine
