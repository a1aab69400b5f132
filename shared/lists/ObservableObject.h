#pragma once
// A value holder that tells listeners when its value changes. Writing an equal value does nothing,
// except over a null value (an empty optional or pointer), which always raises.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Event.h"
#include "shared/extensions/TextOf.h"

namespace Tarnwick::Lists {

template <class T> struct IsNullable : std::false_type {};
template <class U> struct IsNullable<std::optional<U>> : std::true_type {};
template <class U> struct IsNullable<std::shared_ptr<U>> : std::true_type {};
template <class U> struct IsNullable<U*> : std::true_type {};

template <class T> class ObservableObject {
public:
    using OnPropertyUpdatedHandler = Engine::Event<T, T>; // oldValue, newValue

    ObservableObject() = default;
    explicit ObservableObject(T startingValue) : _d(std::move(startingValue)) {}
    virtual ~ObservableObject() = default;
    ObservableObject(const ObservableObject&) = delete;
    ObservableObject& operator=(const ObservableObject&) = delete;

    // Value.
    const T& Value() const { return _d; }
    // Raises OnValueUpdated(old, new) after the change; listeners run inside this call.
    void SetValue(T value) {
        if (!IsNull(_d) && _d == value) return;
        T old = IsNull(_d) ? T{} : std::move(_d);
        _d = std::move(value);
        OnValueUpdated.Raise(old, _d);
    }
    operator const T&() const { return _d; }

    // Comparison and text.
    bool Equals(const T& other) const { return _d == other; }
    bool Equals(const ObservableObject& other) const { return _d == other._d; }
    std::size_t GetHashCode() const { return std::hash<T>{}(_d); }
    std::string ToString() const { return IsNull(_d) ? std::string() : TextOf(Unwrapped()); }

    // Events.
    OnPropertyUpdatedHandler OnValueUpdated;

private:
    static bool IsNull(const T& value) {
        if constexpr (IsNullable<T>::value)
            return !value;
        else
            return false;
    }
    decltype(auto) Unwrapped() const {
        if constexpr (IsNullable<T>::value)
            return *_d;
        else
            return (_d);
    }

    T _d{};
};

} // namespace Tarnwick::Lists
