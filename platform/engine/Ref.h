#pragma once

#include <memory>

namespace engine {

/// Base of everything a Ref can point at. Its handle outlives it and reads null once it is gone,
/// so a reference never dangles.
class Trackable {
public:
    Trackable() : handle_(std::make_shared<Trackable*>(this)) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { *handle_ = nullptr; }

private:
    friend class RefBase;
    std::shared_ptr<Trackable*> handle_;
};

/// Untyped weak reference; the registry and the content loader work at this level.
class RefBase {
public:
    Trackable* GetTrackable() const { return handle_ ? *handle_ : nullptr; }
    void Reset(Trackable* target = nullptr) { handle_ = target ? target->handle_ : nullptr; }

protected:
    RefBase() = default;
    explicit RefBase(Trackable* target) { Reset(target); }

private:
    std::shared_ptr<Trackable*> handle_;
};

/// Weak reference to an object or component: reads null after its target has been destroyed.
template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}

    T* Get() const { return static_cast<T*>(GetTrackable()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

}  // namespace engine
