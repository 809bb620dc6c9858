// A list of argument-less handlers that can be added, removed by the id they were added with,
// and raised. Raising is safe against a handler that adds or removes handlers (itself included):
// a handler removed during a raise is not called afterwards, one added is first called by the
// next raise. Depends on the standard library only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Korvale {

class CallbackList {
public:
    using Handler = std::function<void()>;
    using Id = std::uint64_t;

    // The id removes exactly this handler again, even when the same function is added twice.
    Id add(Handler handler) {
        const Id id = ++last_id_;
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    // False when no handler of that id is (still) in the list.
    bool remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    // Replaces every handler with this one.
    Id set(Handler handler) {
        clear();
        return add(std::move(handler));
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    bool contains(Id id) const {
        for (const auto& e : entries_)
            if (e.id == id) return true;
        return false;
    }

    // Calls every handler in the order added; nothing when the list is empty.
    void raise() const {
        if (entries_.empty()) return;
        const std::vector<Entry> snapshot = entries_;
        for (const auto& e : snapshot)
            if (contains(e.id)) (*e.handler)();
    }
    void operator()() const { raise(); }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Handler> handler;  // shared, so a handler removing itself stays alive
    };
    std::vector<Entry> entries_;
    Id last_id_ = 0;
};

}  // namespace Korvale
