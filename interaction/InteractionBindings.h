#pragma once
// Fills the installers' slots of the interaction layer: the orbiting camera, the radial menus, the AR
// mode with the camera controllers of both modes, and the photo store; and registers the layer's
// components, those of the model-capture scene among them (its tool installs that scene itself).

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
