#pragma once
// A collaborator found under an identifier ("ServerURL"). Use it as a parameter of an injected method
// or as an injected field; the plain parameter types find the binding without an id.
//
//   void Initialise(WorldManager& world, Inject<std::string, "ServerURL"> serverUrl);

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace Engine {

// A string literal usable as a template argument.
template <std::size_t N> struct FixedString {
    char text[N]{};
    constexpr FixedString(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    constexpr std::string_view View() const { return {text, N - 1}; }
};

template <class T, FixedString Id> class Inject {
public:
    using ValueType = T;
    static constexpr std::string_view id = Id.View();

    Inject() = default; // empty until the container fills it (fields)
    explicit Inject(T& value) : _value(&value) {}

    T& Get() const { return *_value; }
    operator T&() const { return *_value; }
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }

private:
    T* _value = nullptr;
};

template <class T> struct IsInject : std::false_type {};
template <class T, FixedString Id> struct IsInject<Inject<T, Id>> : std::true_type {};

} // namespace Engine
