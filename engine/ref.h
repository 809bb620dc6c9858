// Weak references to objects and components.
// A Ref holds a shared liveness token of its target; once the target is destroyed the token is
// cleared, so the Ref reads empty instead of dangling. Depends on nothing but the standard library.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

// Shared by a target and every Ref to it; `alive` goes false when the target is destroyed.
struct LifeToken {
    bool alive = true;
};

// Thrown when an empty reference is used; the hook boundary logs it as an error.
class MissingReference : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Anything a Ref can point at: it owns a token and clears it when it goes away.
class Referenceable {
public:
    Referenceable() = default;
    Referenceable(const Referenceable&) : token_(std::make_shared<LifeToken>()) {}
    Referenceable& operator=(const Referenceable&) { return *this; }
    const std::shared_ptr<LifeToken>& life_token() const { return token_; }

protected:
    ~Referenceable() { token_->alive = false; }
    void mark_dead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) token_ = target->life_token();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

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
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
