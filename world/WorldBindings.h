#pragma once
// Fills the installers' slots of the world layer: the world record holder (also as the platform's
// IWorldManager, the game core's IWorldRecordHolder and the game clock's ICheatedTimeHolder), the bird
// registry, the tree and its slots, the furniture and plant registries, the object creation, the world
// events and the minigame host (with their ticks), the entities' factories and the desktop world
// controller's factory, the fruit minigame scenes' installers; and registers the world's components (the
// cleaning puzzle's panel, board and tiles among them, and the bird animator's sleep behaviour).

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class WorldBindings {
public:
    static void Fill(CompositionRoot& root);
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
