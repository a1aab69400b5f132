#include "interaction/InteractionBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "interaction/ar/ARControllerDesktop.h"
#include "interaction/ar/ARManager.h"
#include "interaction/ar/DesktopFloorPlane.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/camera/NonARFocusObject.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/SettingsManager.h"
#include "world/managers/FurnitureEntityManager.h"

namespace Quillmere {

using Engine::Container;

void InteractionBindings::Fill(CompositionRoot& root) {
    using Main = MainInstaller::Slot;
    auto& main = root.Main().Slots();
    main.Fill(Main::NonARCameraManager,
              [](Container& c) { return c.BindSceneInstance<NonARCameraManager>(); });
    main.Fill(Main::RadialMenuManager, [](Container& c) { return c.BindSingle<RadialMenuManager>(); });
    main.Fill(Main::ARManager, [](Container& c) { return c.BindSingle<ARManager>(); });
    main.Fill(Main::BirdPlacementPanel, [](Container& c) { return c.BindSingle<BirdPlacementPanel>(); });

    root.Desktop().Slots().Fill(DesktopInstaller::Slot::IARController, [](Container& c) {
        auto binding = c.BindSingle<ARControllerDesktop>();
        c.BindAlias<IARController, ARControllerDesktop>();
        return binding;
    });
}

void InteractionBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<NonARCameraManager>("NonARCameraManager");
    registry.Register<DesktopFloorPlane>("DesktopFloorPlane");
    registry.Register<NonARFocusObject>("NonARFocusObject")
        .Property("canFocus", &NonARFocusObject::canFocus)
        .Property("shouldFocus", &NonARFocusObject::shouldFocus)
        .Property("nonARCameraDist", &NonARFocusObject::nonARCameraDist)
        .Property("cameraYOffset", &NonARFocusObject::cameraYOffset)
        .Property("faceAngle", &NonARFocusObject::faceAngle);
}

} // namespace Quillmere
