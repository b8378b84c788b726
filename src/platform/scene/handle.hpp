// Weak handles to scene objects and components: they read empty once the target is destroyed.
#pragma once

#include <memory>
#include <type_traits>

namespace tl {

/// Base of everything a Handle can point at. Each instance carries a life
/// token; copies get a fresh one, so a handle never follows a copy.
class Tracked {
public:
    Tracked() : life_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) : life_(std::make_shared<char>(0)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

/// A reference kept across frames. `get()` is null after the target is gone;
/// raw pointers from `get()` are for use within one call only.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : ptr_(target) {
        if (target) life_ = target->lifeToken();
    }
    Handle(T& target) : Handle(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.get())) {}

    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    /// The target without the liveness check, which reads a block apart from the target: only
    /// for a holder that knows by other means that no object went since it last checked
    /// (GameContext::objectsFreed) and reset its empty handles then.
    T* uncheckedGet() const { return ptr_; }
    /// Where the target was, unchecked: only for asking the cache for it ahead of a get().
    const void* lastAddress() const { return ptr_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

/// Handle to a derived type, empty when the target is not a `T`.
template <class T, class U>
Handle<T> handleCast(const Handle<U>& handle) {
    return Handle<T>(dynamic_cast<T*>(handle.get()));
}

}  // namespace tl
