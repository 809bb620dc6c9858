// Finding adapters by qualified name ("Korvale.Adpater.Admob.AdmobBanner"): each adapter type
// registers a factory under its name once, by a namespace-scope AdapterRegistrar, and the
// registry asks here which names exist. Depends on the adapter contracts.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "admediation/adapters/contracts/ad_network_adapter.h"

namespace Korvale {

class Validator {
public:
    using Factory = std::function<std::shared_ptr<AdNetworkAdapter>()>;

    // Whether an adapter is registered under "{_namespace}.{_classname}".
    static bool validateScript(std::string_view _namespace, std::string_view _classname);
    // A new adapter of that name as contract T; nullptr when there is none, or when it is not a T.
    template <class T>
    static std::shared_ptr<T> validateScript(std::string_view _namespace,
                                             std::string_view _classname) {
        return std::dynamic_pointer_cast<T>(create(qualified(_namespace, _classname)));
    }
    // As above with the class name alone as the qualified name.
    template <class T>
    static std::shared_ptr<T> validateScript(std::string_view _classname) {
        return std::dynamic_pointer_cast<T>(create(std::string(_classname)));
    }

    // Registers a factory; a second registration of a name is an error and is ignored.
    static bool register_adapter(std::string qualifiedName, Factory factory);
    // Puts a factory under a name whatever was there; returns what was there (may be empty).
    static Factory replace_adapter(const std::string& qualifiedName, Factory factory);
    static std::string qualified(std::string_view _namespace, std::string_view _classname);

private:
    static std::shared_ptr<AdNetworkAdapter> create(const std::string& qualifiedName);
};

// Registers adapter type T under its qualified name while the program starts:
//     const Korvale::AdapterRegistrar<AdmobBanner> registrar{"Korvale.Adpater.Admob.AdmobBanner"};
// The library is linked whole (see admediation/CMakeLists.txt), so no registrar is dropped.
template <class T>
struct AdapterRegistrar {
    explicit AdapterRegistrar(std::string qualifiedName) : name(std::move(qualifiedName)) {
        Validator::register_adapter(name, [] { return std::make_shared<T>(); });
    }
    std::string name;
};

// Stands a factory in for a name while it lives, then puts back what was there (tests, tools).
class ScopedAdapter {
public:
    ScopedAdapter(std::string qualifiedName, Validator::Factory factory)
        : name_(std::move(qualifiedName)),
          previous_(Validator::replace_adapter(name_, std::move(factory))) {}
    ~ScopedAdapter() { Validator::replace_adapter(name_, std::move(previous_)); }
    ScopedAdapter(const ScopedAdapter&) = delete;
    ScopedAdapter& operator=(const ScopedAdapter&) = delete;

private:
    std::string name_;
    Validator::Factory previous_;
};

}  // namespace Korvale
