#pragma once
// Fills the installers' slots of the UI layer: the settings manager (also as the volume and
// notification settings), the back-button stack, and in the main scene the HUD switch, the popup host
// and what the game core reaches of them (IGameUI, IMainSceneWorld), and the HUD's currency row.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class UIBindings {
public:
    static void Fill(CompositionRoot& root);
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
