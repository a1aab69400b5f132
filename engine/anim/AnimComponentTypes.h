#pragma once
// Registers the animator component with a component registry, so that templates can name it:
//
//   "Animator": controller (an asset name, resolved by the given loader), speed
//
// The loader turns the name into a controller (from the bundles or the asset folders); null or an
// unknown name leaves the animator without one, and the loader is expected to log why. Without a
// loader, controllers come from the game's assets/animators/ (AnimatorControllerLibrary).

#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class AnimatorController;
class ComponentRegistry;

class AnimComponentTypes {
public:
    using ControllerLoader = std::function<std::shared_ptr<const AnimatorController>(std::string_view name)>;
    static void Register(ComponentRegistry& registry);
    static void Register(ComponentRegistry& registry, ControllerLoader loader);
};

} // namespace Engine
