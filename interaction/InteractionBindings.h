#pragma once
// Fills the installers' slots of the interaction layer: the orbiting camera, the radial menus, the AR
// mode and the camera controller of the non-AR mode; and registers the layer's components. The AR
// tracking installer's slots stay empty: this machine has no AR tracking.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class InteractionBindings {
public:
    static void Fill(CompositionRoot& root);
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
