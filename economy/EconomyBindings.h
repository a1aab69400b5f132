#pragma once
// Fills the installers' slots of the economy layer: in the main scene the player manager (also as the
// game core's IItemReceiver) and the item pools.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class EconomyBindings {
public:
    static void Fill(CompositionRoot& root);
    // None yet: the layer's classes are plain managers so far.
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
