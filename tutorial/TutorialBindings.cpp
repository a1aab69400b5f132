/*
 * Connects the tutorial classes to the engine in two separate ways. Fill puts a binding function
 * into each tutorial slot of the main installer, and each function receives the container it binds
 * into. RegisterComponents gives the component classes the names under which the registry knows
 * them. A class may need both: the banner is registered as a component and also bound as a scene
 * instance, while the plain managers appear only in Fill.
 */
#include "tutorial/TutorialBindings.h"

#include "core/composition/CompositionRoot.h"
#include "core/content/AssetManager.h"
#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/tasks/TaskManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/SoftGuidanceArrow.h"
#include "tutorial/SoftGuidanceManager.h"
#include "tutorial/TutorialBanner.h"
#include "tutorial/TutorialBlocker.h"
#include "tutorial/TutorialForcedGuidanceManager.h"
#include "tutorial/TutorialInstructionManagerCollaborators.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialSoftGuidanceManagerCollaborators.h"
#include "tutorial/WorldHighlightArrow.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace Quillmere {

void TutorialBindings::Fill(CompositionRoot& root) {
    // The forced guidance has no scene object of its own here, so it is bound with BindSingle,
    // like the tutorial, instruction and soft guidance managers below.
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialForcedGuidanceManager, [](Engine::Container& c) {
        return c.BindSingle<TutorialForcedGuidanceManager>();
    });
    // The banner is a component placed in the scene, so the binding takes that instance instead of
    // making a new one.
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialBanner,
                             [](Engine::Container& c) { return c.BindSceneInstance<TutorialBanner>(); });
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialManager,
                             [](Engine::Container& c) { return c.BindSingle<TutorialManager>(); });
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialInstructionManager,
                             [](Engine::Container& c) { return c.BindSingle<TutorialInstructionManager>(); });
    root.Main().Slots().Fill(MainInstaller::Slot::SoftGuidanceManager,
                             [](Engine::Container& c) { return c.BindSingle<SoftGuidanceManager>(); });
    // Arrows are made on demand, so the slot gets a factory instead of an instance. The first
    // string is the resource the arrow is built from, the second the name its object receives.
    root.Main().Slots().Fill(MainInstaller::Slot::SoftGuidanceArrowFactory, [](Engine::Container& c) {
        return c.BindFactory<SoftGuidanceArrow::Factory>("UI/GuidanceArrow").WithObjectName("GuidanceArrow");
    });
    // Despite its name this manager is a scene component, which is why it is also registered
    // below, unlike SoftGuidanceManager.
    root.Main().Slots().Fill(MainInstaller::Slot::TutorialSoftGuidanceManager, [](Engine::Container& c) {
        return c.BindSceneInstance<TutorialSoftGuidanceManager>();
    });
}

// The strings are keys, separate from the C++ names: renaming a class leaves them valid, while
// changing a string breaks data that uses the old one.
void TutorialBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    registry.Register<TutorialBanner>("TutorialBanner");
    // The arrow is the one class here with properties. Each pairs a name with a member pointer, so
    // the field can be set from outside by name.
    registry.Register<SoftGuidanceArrow>("SoftGuidanceArrow")
        .Property("BobTransform", &SoftGuidanceArrow::BobTransform)
        .Property("Offset", &SoftGuidanceArrow::Offset)
        .Property("Movement", &SoftGuidanceArrow::Movement)
        .Property("Duration", &SoftGuidanceArrow::Duration);
    // The highlight arrow and the blocker are registered without a slot in Fill.
    registry.Register<WorldHighlightArrow>("WorldHighlightArrow");
    registry.Register<TutorialBlocker>("TutorialBlocker");
    registry.Register<TutorialSoftGuidanceManager>("TutorialSoftGuidanceManager");
}

} // namespace Quillmere
