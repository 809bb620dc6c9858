/*
 * Keeps one description per component type and finds it by name or by C++ type. Adding moves the
 * description to the heap, indexes its methods and fields and enters it in both maps, so the
 * references handed out stay valid as more types are added. Lookups return nullptr when nothing
 * matches.
 */
#include "engine/type_registry.h"

#include <algorithm>

namespace engine {

const MethodInfo* TypeInfo::find_method(std::string_view method) const {
    auto it = method_index_.find(method);
    return it == method_index_.end() ? nullptr : &methods[it->second];
}

const FieldInfo* TypeInfo::find_field(std::string_view field) const {
    auto it = field_index_.find(field);
    return it == field_index_.end() ? nullptr : &fields[it->second];
}

void TypeInfo::build_indexes() {
    method_index_.clear();
    field_index_.clear();
    // emplace leaves an existing entry alone, so methods named a, b, a map a to 0. The indexes
    // hold positions, so the vectors must not be reordered without rebuilding them.
    for (std::size_t i = 0; i < methods.size(); ++i) method_index_.emplace(methods[i].name, i);
    for (std::size_t i = 0; i < fields.size(); ++i) field_index_.emplace(fields[i].name, i);
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::add(TypeInfo info) {
    // The type is checked before the name; otherwise registering a type again would collide with
    // its own name and throw.
    if (const TypeInfo* existing = find(info.type)) return *existing;
    if (by_name_.count(info.name))
        throw std::logic_error("two component types registered as '" + info.name + "'");
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    types_.back()->build_indexes();
    const TypeInfo* t = types_.back().get();
    by_name_[t->name] = t;
    by_type_[t->type] = t;
    return *t;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& t : types_) out.push_back(t->name);
    // Sorted so the result does not depend on registration order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
