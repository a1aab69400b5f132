/*
 * Connects the interaction classes to the rest of the program in two separate steps. Fill hands
 * the composition root's installers a recipe for each slot, which binds a class once it is run
 * with a container. RegisterComponents gives the component registry a name for each component
 * class and for the fields that can be set from data. A class that is both bound and built from
 * data needs an entry in each, and neither function checks the other.
 */
#include "interaction/InteractionBindings.h"

#include <functional>
#include <string>

#include "core/composition/CompositionRoot.h"
#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/services/AudioManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/GameHelperManager.h"
#include "core/startup/IWorldPersistence.h"
#include "core/startup/LocalSaveManager.h"
#include "core/startup/SplashScreenLoader.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/device/IApplicationLife.h"
#include "engine/device/IToast.h"
#include "engine/device/ar/ARSession.h"
#include "engine/device/ar/IARTracking.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "interaction/ar/ARControllerDesktop.h"
#include "interaction/ar/ARManager.h"
#include "interaction/ar/ARSelectionGuidanceManager.h"
#include "interaction/ar/ARTrackingController.h"
#include "interaction/ar/ARTrackingWorldController.h"
#include "interaction/ar/DesktopFloorPlane.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/camera/NonARFocusObject.h"
#include "interaction/camera/PostProcessorEffect.h"
#include "interaction/camera/ReceptionEntity.h"
#include "interaction/modelcapture/AnimationController.h"
#include "interaction/modelcapture/CameraController.h"
#include "interaction/modelcapture/FileSaver.h"
#include "interaction/modelcapture/ModelCaptureInput.h"
#include "interaction/modelcapture/ModelCaptureManager.h"
#include "interaction/modelcapture/SubjectIdentifier.h"
#include "interaction/panels/AccessoryStub.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/panels/CustomisationPanel.h"
#include "interaction/panels/MinigameIndicator.h"
#include "interaction/panels/NestUI.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "interaction/photos/PhotoSubjectInstance.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "interaction/radial/RadialMenuManagerCollaborators.h"
#include "tutorial/TutorialManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/BackButtonManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/ScanningCanvas.h"
#include "ui/framework/SettingsManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/VideoAdManager.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/ReviewBookPanel.h"
#include "ui/screens/SkipPanel.h"
#include "world/managers/AccessoriesManager.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"
#include "world/minigames/MinigameManager.h"

namespace Quillmere {

using Engine::Container;

namespace {

// A reference of the model-capture scene, given as a path from one of the scene's roots.
template <class T>
std::function<void(T&, const Engine::Json::Value&)> ScenePath(ModelCapture::SceneReference T::*field) {
    // T is deduced from the member pointer, so &CameraController::target yields a setter for
    // CameraController. The setter holds the pointer by value and can outlive this call. It writes
    // only the Path of the reference; finding the object at that path is left to others.
    return [field](T& target, const Engine::Json::Value& value) {
        (target.*field).Path = Engine::ComponentRegistry::Read<std::string>(value);
    };
}

} // namespace

// Each recipe captures nothing and reaches the container only through its parameter, so it does
// not depend on this call's locals. A recipe returns its binding to whoever runs it.
void InteractionBindings::Fill(CompositionRoot& root) {
    using Main = MainInstaller::Slot;
    // Taken by reference, so that the recipes land in the root's own slots and not in a copy.
    auto& main = root.Main().Slots();
    // The game classes bound as scene instances here are also registered as components below,
    // under their class names. Engine::ARSession is the one scene instance that this file binds
    // without registering.
    main.Fill(Main::NonARCameraManager,
              [](Container& c) { return c.BindSceneInstance<NonARCameraManager>(); });
    // The manager is bound as a single, while the buttons and menus it is named after come from
    // the two factories that follow.
    main.Fill(Main::RadialMenuManager, [](Container& c) { return c.BindSingle<RadialMenuManager>(); });
    // RadialButton, RadialMenu, ARTrackingWorldController and AccessoryStub have factories here
    // and are registered below as well. A new class made by a factory from data would need both
    // entries too.
    main.Fill(Main::RadialButtonFactory,
              [](Container& c) { return c.BindFactory<RadialButton::Factory>("UI/RadialButton"); });
    // This factory also sets an object name, which the button's factory leaves alone. The recipe
    // returns the result of the whole chain, so the name is part of the binding handed back.
    main.Fill(Main::RadialMenuFactory, [](Container& c) {
        return c.BindFactory<RadialMenu::Factory>("UI/RadialMenu").WithObjectName("RadialMenu");
    });
    main.Fill(Main::ARManager, [](Container& c) { return c.BindSingle<ARManager>(); });
    main.Fill(Main::PhotoSaveManager, [](Container& c) { return c.BindSingle<PhotoSaveManager>(); });
    main.Fill(Main::ARSession, [](Container& c) { return c.BindSceneInstance<Engine::ARSession>(); });

    using ARTracking = ARTrackingInstaller::Slot;
    // The slot is named after the interface, but the single is bound as the concrete class and the
    // interface is added as an alias to it. The binding is kept in a variable because the alias
    // has to be made before the recipe returns, and what goes back is the concrete class's
    // binding, not the alias.
    root.ARTracking().Slots().Fill(ARTracking::IARController, [](Container& c) {
        auto binding = c.BindSingle<ARTrackingController>();
        c.BindAlias<IARController, ARTrackingController>();
        return binding;
    });
    root.ARTracking().Slots().Fill(ARTracking::ARTrackingWorldControllerFactory, [](Container& c) {
        return c.BindFactory<ARTrackingWorldController::Factory>("World/ARTrackingWorldController")
            .WithObjectName("ARTrackingWorldController");
    });
    main.Fill(Main::BirdPlacementPanel,
              [](Container& c) { return c.BindSceneInstance<BirdPlacementPanel>(); });
    main.Fill(Main::CleaningConfirmationPanel,
              [](Container& c) { return c.BindSceneInstance<CleaningConfirmationPanel>(); });
    main.Fill(Main::CustomisationPanel,
              [](Container& c) { return c.BindSceneInstance<CustomisationPanel>(); });
    // The class is AccessoryStub, but both the factory's path and the object name say Accessory.
    // The component name registered below is AccessoryStub again, so the three strings are not
    // interchangeable.
    main.Fill(Main::AccessoryStubFactory, [](Container& c) {
        return c.BindFactory<AccessoryStub::Factory>("UI/Accessory").WithObjectName("Accessory");
    });
    main.Fill(Main::MinigameIndicator, [](Container& c) { return c.BindSceneInstance<MinigameIndicator>(); });
    main.Fill(Main::ARSelectionGuidanceManager,
              [](Container& c) { return c.BindSceneInstance<ARSelectionGuidanceManager>(); });

    // The desktop installer has an IARController slot of its own, filled in the same way with
    // another class. Code that asks for IARController therefore gets the controller of whichever
    // installer ran, and a change to the interface concerns both classes.
    root.Desktop().Slots().Fill(DesktopInstaller::Slot::IARController, [](Container& c) {
        auto binding = c.BindSingle<ARControllerDesktop>();
        c.BindAlias<IARController, ARControllerDesktop>();
        return binding;
    });
}

// The strings are the names used by data and are independent of the C++ identifiers: renaming a
// class or field here leaves its string as it was, and changing a string breaks data that still
// uses the old one.
void InteractionBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    // The names drop the leading underscore of the members, so "xRotMult" sets _xRotMult. Taking
    // these pointers requires that the members be accessible to this function.
    registry.Register<NonARCameraManager>("NonARCameraManager")
        .Property("xRotMult", &NonARCameraManager::_xRotMult)
        .Property("focusChangeTime", &NonARCameraManager::_focusChangeTime)
        .Property("maxSpeedChangeAngle", &NonARCameraManager::_maxSpeedChangeAngle)
        .Property("maxUpperAngularVelocity", &NonARCameraManager::_maxUpperAngularVelocity)
        .Property("cameraMoveDelay", &NonARCameraManager::_cameraMoveDelay);
    // A class without properties is still registered, so that it can be found by name; nothing in
    // it can be set through this registration.
    registry.Register<PostProcessorEffect>("PostProcessorEffect");
    registry.Register<ReceptionEntity>("ReceptionEntity");
    registry.Register<RadialMenu>("RadialMenu")
        .Property("ExitButtonAction", &RadialMenu::ExitButtonAction)
        .Property("MaskButtonAction", &RadialMenu::MaskButtonAction)
        .Property("AngularDrag", &RadialMenu::AngularDrag);
    registry.Register<RadialButton>("RadialButton")
        .Property("quantityVisible", &RadialButton::quantityVisible);
    registry.Register<DesktopFloorPlane>("DesktopFloorPlane");
    // Not bound in Fill, like PostProcessorEffect, ReceptionEntity, DesktopFloorPlane,
    // PhotoSubjectInstance and NestUI: these are known to the registry only, as far as this class
    // sets them up.
    registry.Register<NonARFocusObject>("NonARFocusObject")
        .Property("canFocus", &NonARFocusObject::canFocus)
        .Property("shouldFocus", &NonARFocusObject::shouldFocus)
        .Property("nonARCameraDist", &NonARFocusObject::nonARCameraDist)
        .Property("cameraYOffset", &NonARFocusObject::cameraYOffset)
        .Property("faceAngle", &NonARFocusObject::faceAngle)
        .Property("xCameraShiftAllowance", &NonARFocusObject::xCameraShiftAllowance)
        .Property("yCameraShiftAllowance", &NonARFocusObject::yCameraShiftAllowance);
    registry.Register<ARTrackingWorldController>("ARTrackingWorldController");
    // The value type is written out for this panel and the two others with the same pair of
    // properties, where the other registrations leave it to be deduced. The three panels share the
    // names "TransitionTime" and "panelOnScreenPosition", so a renamed one has to change in all
    // three.
    registry.Register<BirdPlacementPanel>("BirdPlacementPanel")
        .Property<float>("TransitionTime", &BirdPlacementPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &BirdPlacementPanel::_panelOnScreenPosition);
    registry.Register<CleaningConfirmationPanel>("CleaningConfirmationPanel")
        .Property<float>("TransitionTime", &CleaningConfirmationPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &CleaningConfirmationPanel::_panelOnScreenPosition);
    registry.Register<PhotoSubjectInstance>("PhotoSubjectInstance")
        .Property("SubjectInfo", &PhotoSubjectInstance::SubjectInfo);
    registry.Register<CustomisationPanel>("CustomisationPanel")
        .Property<float>("TransitionTime", &CustomisationPanel::TransitionTime)
        .Property<Engine::Vec2>("panelOnScreenPosition", &CustomisationPanel::_panelOnScreenPosition);
    registry.Register<AccessoryStub>("AccessoryStub")
        .Property("HighlightColor", &AccessoryStub::HighlightColor);
    registry.Register<NestUI>("NestUI");
    registry.Register<MinigameIndicator>("MinigameIndicator");
    registry.Register<ARSelectionGuidanceManager>("ARSelectionGuidanceManager")
        .Property("TargetMinDistForMaxAlpha", &ARSelectionGuidanceManager::TargetMinDistForMaxAlpha)
        .Property("TargetDistForZeroAlpha", &ARSelectionGuidanceManager::TargetDistForZeroAlpha);
    // The model-capture scene's, for the tool that loads it.
    using namespace ModelCapture;
    // The using directive holds from here to the end of the function, so the unqualified class
    // names below may come from ModelCapture. A registration added after it is looked up in that
    // namespace too. Most names here drop the member's underscore, but "SubjectID" matches its
    // member exactly.
    registry.Register<SubjectIdentifier>("SubjectIdentifier")
        .Property("SubjectID", &SubjectIdentifier::SubjectID)
        .Property("Accessories", &SubjectIdentifier::_Accessories)
        .Property("kingfisherShortTailModel", &SubjectIdentifier::_kingfisherShortTailModel)
        .Property("kingfisherLongTailModel", &SubjectIdentifier::_kingfisherLongTailModel)
        .Property("perchingBirdModel", &SubjectIdentifier::_perchingBirdModel)
        .Property("lovebirdModel", &SubjectIdentifier::_lovebirdModel)
        .Property("furnitureEntity", &SubjectIdentifier::_furnitureEntity)
        .Property("amenityEntity", &SubjectIdentifier::_amenityEntity);
    registry.Register<AnimationController>("AnimationController")
        .Property("TimeScale", &AnimationController::TimeScale);
    registry.Register<FileSaver>("FileSaver");
    // cameraOrbit is a scene reference and is read as a string through ScenePath, while the two
    // other properties are plain member pointers. Both forms can be mixed in one chain.
    registry.Register<ModelCaptureInput>("ModelCaptureInput")
        .Property("cameraOrbit", ScenePath(&ModelCaptureInput::cameraOrbit))
        .Property("rotateSpeed", &ModelCaptureInput::rotateSpeed)
        .Property("PhotoCaptureDelay", &ModelCaptureInput::PhotoCaptureDelay);
    // Both properties are references, so loading this component leaves it with two paths and no
    // other value from data. The name "cameraOrbit" is also used by ModelCaptureInput, but each
    // class holds a reference of its own, and setting one does not set the other.
    registry.Register<CameraController>("CameraController")
        .Property("cameraOrbit", ScenePath(&CameraController::cameraOrbit))
        .Property("target", ScenePath(&CameraController::target));
}

} // namespace Quillmere
