#pragma once
// Fills the installers' slots of the tutorial layer: the state machine, the banner and the forced guidance.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class TutorialBindings {
public:
    static void Fill(CompositionRoot& root);
    // None yet: the layer's classes are plain managers so far.
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
