// Weak references to objects and components.
// A Ref holds a shared liveness token of its target; once the target is destroyed the token is
// cleared, so the Ref reads empty instead of dangling. Depends on nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Shared by a target and every Ref to it; `alive` goes false when the target is destroyed.
// Counted by hand: references live on the main thread only.
struct LifeToken {
    bool alive = true;
    std::uint32_t holders = 0;

    static LifeToken* hold(LifeToken* t) {
        if (t) ++t->holders;
        return t;
    }
    // Out of line: with the delete in view, GCC 12's use-after-free analysis at -O3 cannot
    // follow the count through copies of a Ref and warns falsely.
    static void release(LifeToken* t);
};

// Thrown when an empty reference is used; the hook boundary logs it as an error.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Anything a Ref can point at. Its token is made when the first Ref to it is, so objects nobody
// refers to carry no extra allocation; it is cleared when the target goes away.
class Referenceable {
public:
    Referenceable() = default;
    Referenceable(const Referenceable&) {}
    Referenceable& operator=(const Referenceable&) { return *this; }
    LifeToken* life_token() const {
        if (!token_) token_ = LifeToken::hold(new LifeToken);
        return token_;
    }

protected:
    ~Referenceable() { mark_dead(); }
    void mark_dead() {
        if (!token_) return;
        token_->alive = false;
        LifeToken::release(token_);
        token_ = nullptr;
    }

private:
    mutable LifeToken* token_ = nullptr;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = LifeToken::hold(target->life_token());
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}
    Ref(const Ref& other) : token_(LifeToken::hold(other.token_)), ptr_(other.ptr_) {}
    Ref(Ref&& other) noexcept
        : token_(std::exchange(other.token_, nullptr)), ptr_(std::exchange(other.ptr_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(token_, other.token_);
        std::swap(ptr_, other.ptr_);
        return *this;
    }
    ~Ref() { LifeToken::release(token_); }

    // The target, or nullptr once it is gone.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // The target; throws MissingReference when the reference is empty.
    T& operator*() const { return require(); }
    T* operator->() const { return &require(); }
    T& require() const {
        if (T* p = get()) return *p;
        throw MissingReference("reference is not set or its target was destroyed");
    }
    void reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    LifeToken* token_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace engine
