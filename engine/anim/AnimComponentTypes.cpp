/*
 * Tells a component registry how to set an animator's controller and speed from template values,
 * turning the controller's name into a shared controller through a loader function.
 */
#include "engine/anim/AnimComponentTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void AnimComponentTypes::Register(ComponentRegistry& registry) {
    // The lambda's copy of the pointer keeps this one library alive as long as the setter exists,
    // so later names go through the same library.
    auto library = std::make_shared<AnimatorControllerLibrary>();
    Register(registry, [library](std::string_view name) { return library->Find(name); });
}

void AnimComponentTypes::Register(ComponentRegistry& registry, ControllerLoader loader) {
    using Setter = std::function<void(Animator&, const ComponentRegistry::Value&)>;
    registry.Register<Animator>("Animator")
        .Property("controller",
                  Setter([loader = std::move(loader)](Animator& animator, const ComponentRegistry::Value& v) {
                      std::string name = ComponentRegistry::Read<std::string>(v);
                      // Calling an empty std::function would throw, so it gives a null controller
                      // instead.
                      animator.SetController(loader ? loader(name) : nullptr);
                  }))
        .Property("speed", Setter([](Animator& animator, const ComponentRegistry::Value& v) {
                      animator.SetSpeed(ComponentRegistry::Read<float>(v));
                  }));
}

} // namespace Engine
