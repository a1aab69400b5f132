#pragma once
// The game core's bindings: fills the installers' slots of the core's own classes (the platform
// client's managers over the game's records, the content, data, time and settings services, the
// start-up, the error policy and reports, the login scene's parts, the in-app purchases over the
// desktop sandbox store) and registers the core's scene
// components. The ports (core/ports/) are bound by the game's bindings that implement them; the
// device services the core asks for (IAnalyticsService, IBrowserLinks, ILocalNotifications,
// ISupportDesk, IApplicationLife, ICredentialStore, IAppVersion), the SceneManager and the
// SupportDeskSettings by the application.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class CoreBindings {
public:
    static void Fill(CompositionRoot& root);
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
