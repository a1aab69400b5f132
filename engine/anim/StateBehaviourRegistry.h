#pragma once
// The kinds of state behaviour that controller assets may name, each with a factory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/StateMachineBehaviour.h"

namespace Engine {

class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    // A second registration of a name replaces the first.
    static void Register(std::string name, Factory factory);
    template <class T> static void Register(std::string name) {
        Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    // A new behaviour of that kind, or null for an unregistered name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

} // namespace Engine
