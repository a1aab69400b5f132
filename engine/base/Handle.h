#pragma once
// Weak references to engine objects. A Handle tests false once its target has been destroyed, so
// anything that may outlive an object holds a Handle and checks it on use, never a raw pointer.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine {

// Base of everything a Handle can point at.
class HandleTarget {
public:
    HandleTarget() : _alive(std::make_shared<bool>(true)) {}
    HandleTarget(const HandleTarget&) : _alive(std::make_shared<bool>(true)) {}
    HandleTarget& operator=(const HandleTarget&) { return *this; }
    virtual ~HandleTarget() { InvalidateHandles(); }

    // Every handle to this object tests false from now on (called by deferred destruction).
    void InvalidateHandles() {
        if (_alive) *_alive = false;
    }
    bool IsHandleValid() const { return _alive && *_alive; }

private:
    template <class T> friend class Handle;
    std::shared_ptr<bool> _alive;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) {
            _target = target;
            _alive = static_cast<const HandleTarget*>(target)->_alive;
        }
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.Get()) {}

    T* Get() const { return (_alive && *_alive) ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _target = nullptr;
        _alive.reset();
    }

private:
    T* _target = nullptr;
    std::shared_ptr<bool> _alive;
};

} // namespace Engine
