#pragma once
// Fills the installers' slots of the economy layer: in the main scene the player manager (also as the
// game core's IItemReceiver), the item pools, prestige, the tasks, the shop and the cash-shop tiles'
// factory, the deliveries (with their tick), crafting and the advertising campaigns.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class EconomyBindings {
public:
    static void Fill(CompositionRoot& root);
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
