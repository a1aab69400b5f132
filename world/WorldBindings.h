#pragma once
// Fills the installers' slots of the world layer: the world record holder (also as the platform's
// IWorldManager, the game core's IWorldRecordHolder and the game clock's ICheatedTimeHolder), the bird
// registry and the tree manager.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class WorldBindings {
public:
    static void Fill(CompositionRoot& root);
    // None yet: the layer's classes are plain managers so far.
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
