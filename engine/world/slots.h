// The state modules keep per World (the UI's pointer router, the renderer's draw lists, the
// sky): one value of each type, made on first use and destroyed with its World, so nothing a
// World leaves behind can reach a later World, even one made at the same address. Part of the
// World (see engine/world.h); depends on the standard library only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine::world_parts {

class Slots {
public:
    Slots() = default;
    // Newest first; a value being destroyed no longer finds itself or anything newer.
    ~Slots() {
        while (!entries_.empty()) {
            Owned value = std::move(entries_.back().value);
            entries_.pop_back();
        }
    }
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;

    template <class T, class... Args>
    T& get_or_make(Args&&... args) {
        if (T* found = find<T>()) return *found;
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        T& value = *made;
        entries_.push_back({key<T>(), Owned(made.release(), &destroy<T>)});
        return value;
    }

    // nullptr until made. A linear look-up: a World holds a handful of these.
    template <class T>
    T* find() const {
        for (const Entry& e : entries_)
            if (e.key == key<T>()) return static_cast<T*>(e.value.get());
        return nullptr;
    }

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Entry {
        const void* key;
        Owned value;
    };

    // One address per type, whichever file asks.
    template <class T>
    static constexpr char kKey = 0;
    template <class T>
    static const void* key() {
        return &kKey<T>;
    }
    template <class T>
    static void destroy(void* value) {
        delete static_cast<T*>(value);
    }

    std::vector<Entry> entries_;
};

}  // namespace engine::world_parts
