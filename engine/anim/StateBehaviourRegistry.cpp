/*
 * Keeps one process-wide map from behaviour names to factories, filled by Register and read by
 * Create.
 */
#include "engine/anim/StateBehaviourRegistry.h"

#include <map>

namespace Engine {
namespace {
// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
std::map<std::string, StateBehaviourRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, StateBehaviourRegistry::Factory, std::less<>> factories;
    return factories;
}
} // namespace

void StateBehaviourRegistry::Register(std::string name, Factory factory) {
    Factories()[std::move(name)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateBehaviourRegistry::Create(std::string_view name) {
    auto it = Factories().find(name);
    return it == Factories().end() ? nullptr : it->second();
}

} // namespace Engine
