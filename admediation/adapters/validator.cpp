/*
 * Keeps a process-wide table from qualified name to factory. Registrars fill it while the program
 * starts; validateScript later looks a name up, either to answer whether it exists or, through
 * create, to build a new adapter.
 */
#include "admediation/adapters/validator.h"

#include <map>

#include "admediation/admediation_log_items.h"

namespace Korvale {

namespace {
// Function-local, so registrars in other files may run before anything here is constructed.
std::map<std::string, Validator::Factory, std::less<>>& factories() {
    static std::map<std::string, Validator::Factory, std::less<>> table;
    return table;
}
}  // namespace

std::string Validator::qualified(std::string_view _namespace, std::string_view _classname) {
    return std::string(_namespace) + "." + std::string(_classname);
}

bool Validator::validateScript(std::string_view _namespace, std::string_view _classname) {
    return factories().count(qualified(_namespace, _classname)) > 0;
}

bool Validator::register_adapter(std::string qualifiedName, Factory factory) {
    if (!factory) return false;
    // try_emplace leaves an existing entry alone: registering one name twice returns true, then
    // false, and create goes on using the first factory.
    auto [it, inserted] = factories().try_emplace(std::move(qualifiedName), std::move(factory));
    if (!inserted)
        engine::log().write(log_items::ad_adapter_registered_twice,
                            "Adapter \"" + it->first + "\" is registered twice; the first stays");
    return inserted;
}

Validator::Factory Validator::replace_adapter(const std::string& qualifiedName, Factory factory) {
    Factory previous;
    if (auto it = factories().find(qualifiedName); it != factories().end()) {
        previous = std::move(it->second);
        factories().erase(it);
    }
    // An empty factory leaves the name unregistered, which is how ScopedAdapter restores a name
    // that had no entry before.
    if (factory) factories().emplace(qualifiedName, std::move(factory));
    return previous;
}

std::shared_ptr<AdNetworkAdapter> Validator::create(const std::string& qualifiedName) {
    auto it = factories().find(qualifiedName);
    return it == factories().end() ? nullptr : it->second();
}

}  // namespace Korvale
