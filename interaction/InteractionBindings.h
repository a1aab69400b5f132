#pragma once
// Fills the installers' slots of the interaction layer: the camera controller of the non-AR mode.
// The AR tracking installer's slot stays empty: this machine has no AR tracking.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class InteractionBindings {
public:
    static void Fill(CompositionRoot& root);
    // None yet: the layer's classes are plain managers so far.
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
