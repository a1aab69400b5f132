#pragma once
// Fills the installers' slots of the UI layer: the settings manager (also as the volume and
// notification settings), the back-button stack, the modal blocker, the popup queues, the generic
// popup's and the error panel's factories, the full-screen fader (IScreenFader), and in the main scene the
// HUD switch, the popup queue, what the game core reaches of them (IGameUI, IMainSceneWorld), the HUD's
// currency row with its top strip (the experience bar and the prestige stars) and the reward effects; and
// registers the layer's components.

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
