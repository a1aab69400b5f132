#include "ui/UIBindings.h"

#include "core/startup/CompositionRoot.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/GameUI.h"
#include "ui/framework/MainSceneWorld.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "world/managers/GameTreeManager.h"

namespace Quillmere {

void UIBindings::Fill(CompositionRoot& root) {
    using Global = GlobalInstaller::Slot;
    auto& global = root.Global().Slots();
    global.Fill(Global::SettingsManager, [](Engine::Container& c) {
        c.BindSingle<SettingsManager>();
        c.BindAlias<IVolumeSettings, SettingsManager>();
        c.BindAlias<INotificationSettings, SettingsManager>();
    });
    global.Fill(Global::BackButtonManager, [](Engine::Container& c) { c.BindSingle<BackButtonManager>(); });

    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    main.Fill(Main::UIManager, [](Engine::Container& c) {
        c.BindSingle<UIManager>();
        c.BindSingle<GameUI>();
        c.BindAlias<IGameUI, GameUI>();
        c.BindSingle<MainSceneWorld>();
        c.BindAlias<IMainSceneWorld, MainSceneWorld>();
    });
    main.Fill(Main::PopUpManager, [](Engine::Container& c) { c.BindSingle<PopUpManager>(); });
}

} // namespace Quillmere
