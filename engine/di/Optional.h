#pragma once
// A collaborator that may be absent: the container hands over the bound T, or null when no container
// in the chain binds it (a plain T& or T* parameter is required, and its absence is a BindingError).
// Use it as a parameter of an injected method or as an injected field, with an id when the binding has
// one:
//
//   void Initialise(WorldManager& world, Optional<IAudioEngine> audio, Optional<std::string, "SupportURL">
//   url);

#include <string_view>

#include "engine/di/Inject.h"

namespace Engine {

template <class T, FixedString Id = ""> class Optional {
public:
    using ValueType = T;
    static constexpr std::string_view id = Id.View();

    Optional() = default; // absent until the container fills it (fields)
    explicit Optional(T* value) : _value(value) {}

    T* Get() const { return _value; }
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }

private:
    T* _value = nullptr;
};

template <class T> struct IsOptional : std::false_type {};
template <class T, FixedString Id> struct IsOptional<Optional<T, Id>> : std::true_type {};

} // namespace Engine
