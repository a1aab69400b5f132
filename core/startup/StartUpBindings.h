#pragma once
// Fills the installers' slots of the start-up, the error policy, the reports and the device services
// of the game core, and registers their scene components. The interfaces these classes reach above
// the game core (IWorldRecordHolder, IErrorPanelFactory, IARController, IMainSceneWorld, IGameUI,
// INotificationSettings, IGuestCooldowns, IItemReceiver) are bound by the layers that implement them;
// the device services (IAnalyticsService, IBrowserLinks, ILocalNotifications, ISupportDesk,
// IApplicationLife), the SceneManager and the SupportDeskSettings by the application.

namespace Engine {
class ComponentRegistry;
}

namespace Quillmere {

class CompositionRoot;

class StartUpBindings {
public:
    static void Fill(CompositionRoot& root);
    static void RegisterComponents(Engine::ComponentRegistry& registry);
};

} // namespace Quillmere
