// Assets by name: templates, data records and (later) sounds and materials, loaded once from the
// assets folder and shared by every user. A content field that names an asset holds an Asset<T>.
// Depends on the content error type; each asset kind supplies an AssetLoader<T>.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content_error.h"

namespace engine {

// An asset name that names no usable file: outside the assets folder, missing, or not a regular
// file. The file is the name; `reason` says what is wrong, for a reader that reports it at the
// field that holds the name.
class AssetNameError : public ContentError {
public:
    AssetNameError(const std::string& name, std::string reason)
        : ContentError(name, "", reason), reason_(std::move(reason)) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// Specialised per asset kind: `static std::shared_ptr<T> load(const std::filesystem::path&,
// const std::string& name)`, throwing ContentError for bad content.
template <class T>
struct AssetLoader;

// A shared, named asset; empty when the content left it unset.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::string name, std::shared_ptr<T> value)
        : name_(std::move(name)), value_(std::move(value)) {}
    const std::string& name() const { return name_; }
    T* get() const { return value_.get(); }
    const std::shared_ptr<T>& shared() const { return value_; }
    explicit operator bool() const { return value_ != nullptr; }
    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    T& require() const;

private:
    std::string name_;
    std::shared_ptr<T> value_;
};

class AssetStore {
public:
    void set_root(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }
    // The file of an asset name ("templates/car.json"); names may not leave the assets folder
    // (an AssetNameError).
    std::filesystem::path resolve(const std::string& name) const;
    // As resolve, and the file must exist as a regular file (else an AssetNameError).
    std::filesystem::path existing_file(const std::string& name) const;

    template <class T>
    Asset<T> get(const std::string& name);
    // Every asset of a kind loaded so far, in name order.
    template <class T>
    std::vector<Asset<T>> loaded() const;
    void clear() { cache_.clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::filesystem::path root_;
    std::map<Key, std::shared_ptr<void>> cache_;
    std::set<Key> loading_;
};

// The process-wide asset store.
AssetStore& assets();

template <class T>
T& Asset<T>::require() const {
    if (!value_) throw std::runtime_error("asset '" + name_ + "' is not set");
    return *value_;
}

template <class T>
Asset<T> AssetStore::get(const std::string& name) {
    Key key{std::type_index(typeid(T)), name};
    if (auto it = cache_.find(key); it != cache_.end())
        return Asset<T>(name, std::static_pointer_cast<T>(it->second));
    const auto file = existing_file(name);
    if (!loading_.insert(key).second)
        throw AssetNameError(name, "expected an asset that does not contain itself, but \"" + name +
                                       "\" is already being loaded");
    std::shared_ptr<T> value;
    try {
        value = AssetLoader<T>::load(file, name);
    } catch (...) {
        loading_.erase(key);
        throw;
    }
    loading_.erase(key);
    cache_[key] = value;
    return Asset<T>(name, std::move(value));
}

template <class T>
std::vector<Asset<T>> AssetStore::loaded() const {
    std::vector<Asset<T>> out;
    for (const auto& [key, value] : cache_)
        if (key.first == std::type_index(typeid(T)))
            out.emplace_back(key.second, std::static_pointer_cast<T>(value));
    return out;
}

}  // namespace engine
