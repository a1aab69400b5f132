/*
 * Connects the world layer to the composition root and to the engine's component registry. Fill
 * stores binding lambdas in slots of the global, main and desktop installers and adds two scene
 * installers. The lambdas receive the container as their argument and capture nothing, so they do
 * not depend on anything local to Fill. RegisterComponents is the other half: it ties names to
 * component types and exposes some of their fields as properties. The halves meet in the entities,
 * since a type whose factory is bound in Fill is registered as a component too.
 */
#include "world/WorldBindings.h"

#include <string>
#include <utility>

#include "core/composition/CompositionRoot.h"
#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/ports/IARController.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/AudioManager.h"
#include "core/services/ErrorHandlerManager.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/scene/ComponentRegistry.h"
#include "interaction/ar/ARManager.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/birds/Accessorisor.h"
#include "world/birds/BirdAI.h"
#include "world/birds/BirdAnimator.h"
#include "world/birds/BirdAudioAgent.h"
#include "world/birds/BirdAudioLibrary.h"
#include "world/birds/Blinking.h"
#include "world/birds/BoneFinder.h"
#include "world/birds/KingfisherBirdEntity.h"
#include "world/birds/KingfisherLongTailBirdEntity.h"
#include "world/birds/LoveBirdEntity.h"
#include "world/birds/PerchingBirdEntity.h"
#include "world/birds/SleepStateBehaviour.h"
#include "world/entities/AdEntity.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/BasicOverlayParticle.h"
#include "world/entities/BirdAppearBehaviour.h"
#include "world/entities/ChestAnimator.h"
#include "world/entities/DebrisSlotEntity.h"
#include "world/entities/DecorAnimator.h"
#include "world/entities/DesktopWorldController.h"
#include "world/entities/FoodAnimator.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/GameTreeAnimator.h"
#include "world/entities/GameTreeEntity.h"
#include "world/entities/HighlightTouchBehaviour.h"
#include "world/entities/LeavesExplodeBehaviour.h"
#include "world/entities/MangoEntity.h"
#include "world/entities/OverlayParticle.h"
#include "world/entities/PepperEntity.h"
#include "world/entities/PhotoCameraBehaviour.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/PlantFruit.h"
#include "world/entities/RainSplashBehaviour.h"
#include "world/entities/ReceptionBirdAnimator.h"
#include "world/entities/StationAnimator.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/AccessoriesManager.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/BirdRenderTextureManager.h"
#include "world/managers/BirdReviewManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/EventsManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/GameTreeManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"
#include "world/minigames/CleaningCell.h"
#include "world/minigames/CleaningGrid.h"
#include "world/minigames/CleaningMinigame.h"
#include "world/minigames/MinigameManager.h"
#include "world/minigames/fruit/Basket.h"
#include "world/minigames/fruit/Blade.h"
#include "world/minigames/fruit/CutFruit.h"
#include "world/minigames/fruit/DroppedFruit.h"
#include "world/minigames/fruit/FCInstaller.h"
#include "world/minigames/fruit/FDInstaller.h"
#include "world/minigames/fruit/FruitDropper.h"
#include "world/minigames/fruit/FruitGamePanel.h"
#include "world/minigames/fruit/FruitGameUI.h"
#include "world/minigames/fruit/FruitLauncher.h"
#include "world/minigames/fruit/Splat.h"

namespace Quillmere {

using Engine::Container;

// The slot named in a call says which binding it supplies, so a new service needs a slot in the
// matching installer as well as a call here.
void WorldBindings::Fill(CompositionRoot& root) {
    using Global = GlobalInstaller::Slot;
    // Taken by reference: with a plain auto the calls below could fill a copy and leave the
    // installer's own slots empty.
    auto& global = root.Global().Slots();
    // One slot makes three bindings: the manager itself and two interfaces that lead to the same
    // object. Code that needs only the record or the cheated time can ask for the narrow interface
    // and need not know WorldManager.
    global.Fill(Global::WorldManager, [](Container& c) {
        auto binding = c.BindSingle<WorldManager>();
        c.BindAlias<IWorldRecordHolder, WorldManager>();
        c.BindAlias<ICheatedTimeHolder, WorldManager>();
        // The manager's own binding is returned, not an alias, so whatever the installer does with
        // the result applies to the object itself.
        return binding;
    });
    // A slot of its own for one more interface of the WorldManager bound above. It creates no
    // second manager, and it is of use only together with that binding.
    global.Fill(Global::IWorldManager, [](Container& c) {
        return c.BindAlias<Tarnwick::IWorldManager<QuillmerePublicData>, WorldManager>();
    });
    global.Fill(Global::AccessoriesManager, [](Container& c) { return c.BindSingle<AccessoriesManager>(); });
    // Binds a ready value instead of a class: the list of template names is built when the lambda
    // runs, with the container's own template loader beside it.
    global.Fill(Global::AccessoryTemplates, [](Container& c) {
        AccessoryTemplates templates{c.GetTemplateLoader(), {}};
        // Gives one name for each entry of GameAccessoryIDs, in the same order. Folder is made a
        // std::string first so that + appends the id. Nothing is put between the two, so Folder
        // has to end with any separator the name needs: a folder "A/" and an id "b" give "A/b".
        for (const char* id : AccessoryTemplates::GameAccessoryIDs)
            templates.names.push_back(std::string(AccessoryTemplates::Folder) + id);
        // The local list is not needed after this, so it is moved into the binding. The value is
        // bound under an id, and whoever wants it has to ask with exactly this string.
        return c.BindValue(std::move(templates)).WithId("AccessoryTemplates");
    });

    using Main = MainInstaller::Slot;
    // From here on the slots belong to the main installer, not the global one; a slot of one enum
    // cannot be passed for the other by mistake if both are scoped.
    auto& main = root.Main().Slots();
    main.Fill(Main::ObjectCreationManager,
              [](Container& c) { return c.BindSingle<ObjectCreationManager>(); });
    // The cooldown interface leads to the bird registry itself, so code that asks for
    // IGuestCooldowns works on the same state as code that asks for BirdEntityManager.
    main.Fill(Main::BirdEntityManager, [](Container& c) {
        auto binding = c.BindSingle<BirdEntityManager>();
        c.BindAlias<IGuestCooldowns, BirdEntityManager>();
        return binding;
    });
    main.Fill(Main::GameTreeManager, [](Container& c) { return c.BindSingle<GameTreeManager>(); });
    main.Fill(Main::TreeSlotManager, [](Container& c) { return c.BindSingle<TreeSlotManager>(); });
    main.Fill(Main::FurnitureEntityManager,
              [](Container& c) { return c.BindSingle<FurnitureEntityManager>(); });
    main.Fill(Main::ReservationManager, [](Container& c) { return c.BindSingle<ReservationManager>(); });
    main.Fill(Main::BirdReviewManager, [](Container& c) { return c.BindSingle<BirdReviewManager>(); });
    // Adds only the per-frame tick; the manager is bound by the ReservationManager slot above. The
    // lambda returns nothing, unlike those that bind an object, so there is no binding to refine
    // afterwards.
    main.Fill(Main::TickReservationManager, [](Container& c) { c.BindTickable<ReservationManager>(); });
    // Eager: nothing asks for the plant registry yet, and its ordered start brings the saved plants back.
    main.Fill(Main::PlantEntityManager,
              [](Container& c) { return c.BindSingle<PlantEntityManager>().Eager(); });
    main.Fill(Main::MinigameManager, [](Container& c) { return c.BindSingle<MinigameManager>(); });
    main.Fill(Main::EventSpawnManager, [](Container& c) { return c.BindSingle<EventSpawnManager>(); });
    main.Fill(Main::EventsManager, [](Container& c) { return c.BindSingle<EventsManager>(); });
    // The tick of the EventSpawnManager bound two slots above. Binding a manager and ticking it
    // are separate slots, so dropping this call would leave the manager in place but without its
    // tick.
    main.Fill(Main::TickEventSpawnManager, [](Container& c) { c.BindTickable<EventSpawnManager>(); });
    // Ticks the minigame host, again apart from the slot that binds it.
    main.Fill(Main::TickMinigameManager, [](Container& c) { c.BindTickable<MinigameManager>(); });
    // The first of the entity factories, which share one pattern: the template's path goes to
    // BindFactory, and WithObjectName sets the name of the objects made. The two strings are
    // independent: here the path ends in "Tree", as does the name, but no code derives one from
    // the other.
    main.Fill(Main::GameTreeEntityFactory, [](Container& c) {
        return c.BindFactory<GameTreeEntity::Factory>("World/Tree").WithObjectName("Tree");
    });
    main.Fill(Main::FurnitureEntityFactory, [](Container& c) {
        return c.BindFactory<FurnitureEntity::Factory>("World/FurnitureEntity")
            .WithObjectName("FurnitureEntity");
    });
    main.Fill(Main::PlantEntityFactory, [](Container& c) {
        return c.BindFactory<PlantEntity::Factory>("World/PlantEntity").WithObjectName("PlantEntity");
    });
    // Neither string follows the class name here: the template and the object are called
    // AdvertisingEntity, while the class and the registered component are AdEntity.
    main.Fill(Main::AdEntityFactory, [](Container& c) {
        return c.BindFactory<AdEntity::Factory>("World/AdvertisingEntity")
            .WithObjectName("AdvertisingEntity");
    });
    // The four bird kinds have a factory each, with a template of their own under World/Birds. A
    // further kind needs a slot and factory here and a Register call in RegisterComponents.
    main.Fill(Main::PerchingBirdEntityFactory, [](Container& c) {
        return c.BindFactory<PerchingBirdEntity::Factory>("World/Birds/PerchingBird")
            .WithObjectName("PerchingBird");
    });
    main.Fill(Main::LoveBirdEntityFactory, [](Container& c) {
        return c.BindFactory<LoveBirdEntity::Factory>("World/Birds/LoveBird").WithObjectName("LoveBird");
    });
    main.Fill(Main::KingfisherBirdEntityFactory, [](Container& c) {
        return c.BindFactory<KingfisherBirdEntity::Factory>("World/Birds/KingfisherBird")
            .WithObjectName("KingfisherBird");
    });
    main.Fill(Main::KingfisherLongTailBirdEntityFactory, [](Container& c) {
        return c.BindFactory<KingfisherLongTailBirdEntity::Factory>("World/Birds/KingfisherLongTailBird")
            .WithObjectName("KingfisherLongTailBird");
    });
    main.Fill(Main::AmenityEntityFactory, [](Container& c) {
        return c.BindFactory<AmenityEntity::Factory>("World/AmenityEntity").WithObjectName("AmenityEntity");
    });
    // No camera of its own: photos render, and the zoom shows, through the main camera above it.
    main.Fill(Main::PhotoCameraBehaviourFactory, [](Container& c) {
        // The object's name has a space that the template's path has not, so a search by object
        // name must use "Photo Camera".
        return c.BindFactory<PhotoCameraBehaviour::Factory>("World/PhotoCamera")
            .WithObjectName("Photo Camera");
    });
    // Bound as a scene instance, not with BindSingle like the managers above: it is a component,
    // registered below under its own name, and so lives on an object of the scene.
    main.Fill(Main::BirdRenderTextureManager,
              [](Container& c) { return c.BindSceneInstance<BirdRenderTextureManager>(); });
    // The template lies under UI, although the particle's class belongs to the world's entities.
    main.Fill(Main::BasicOverlayParticleFactory, [](Container& c) {
        return c.BindFactory<BasicOverlayParticle::Factory>("UI/Particle").WithObjectName("Particle");
    });

    // The one factory here without a template path: it works from a new object, so what a template
    // would otherwise set up has to come from the controller's own code.
    root.Desktop().Slots().Fill(DesktopInstaller::Slot::DesktopWorldControllerFactory, [](Container& c) {
        return c.BindFactoryNewObject<DesktopWorldController::Factory>().WithObjectName(
            "DesktopWorldController");
    });
    // Passes the installer functions without calling them, each with the name of its scene. Fill
    // itself therefore makes none of the fruit games' bindings; they belong to those scenes.
    root.AddSceneInstaller(FCInstaller::SceneName, &FCInstaller::InstallBindings);
    root.AddSceneInstaller(FDInstaller::SceneName, &FDInstaller::InstallBindings);
}

// Here the registered names repeat the class names, and the property names repeat the fields
// letter for letter, including leading underscores and lower-case starts. They are plain strings,
// so renaming a class or field in C++ does not change them, and the compiler does not notice when
// the two drift apart.
void WorldBindings::RegisterComponents(Engine::ComponentRegistry& registry) {
    // Three of these properties state their value type and the others leave it to deduction. Where
    // it is stated, a change of the field's type has to be made here as well.
    registry.Register<TreeSlotEntity>("TreeSlotEntity")
        .Property("Type", &TreeSlotEntity::Type)
        .Property("TreeSlotID", &TreeSlotEntity::TreeSlotID)
        .Property("HookDepth", &TreeSlotEntity::HookDepth)
        .Property<float>("nonARCameraDist", &TreeSlotEntity::nonARCameraDist)
        .Property<float>("cameraYOffset", &TreeSlotEntity::cameraYOffset)
        .Property<float>("faceAngle", &TreeSlotEntity::faceAngle);
    registry.Register<FurnitureEntity>("FurnitureEntity");
    registry.Register<AmenityEntity>("AmenityEntity");
    // The three cast settings are open to data, so they can be tuned without touching the class.
    registry.Register<PhotoCameraBehaviour>("PhotoCameraBehaviour")
        .Property("CameraCastSize", &PhotoCameraBehaviour::CameraCastSize)
        .Property("CameraCastMaxDistance", &PhotoCameraBehaviour::CameraCastMaxDistance)
        .Property("CameraCastMinDistance", &PhotoCameraBehaviour::CameraCastMinDistance);
    registry.Register<AdEntity>("AdEntity");
    registry.Register<PlantEntity>("PlantEntity");
    registry.Register<PlantFruit>("PlantFruit");
    // These four names match the bird factories above, one registration for each kind.
    registry.Register<PerchingBirdEntity>("PerchingBirdEntity");
    registry.Register<LoveBirdEntity>("LoveBirdEntity");
    registry.Register<KingfisherBirdEntity>("KingfisherBirdEntity");
    registry.Register<KingfisherLongTailBirdEntity>("KingfisherLongTailBirdEntity");
    // Model is exposed because Accessorisor::ApplyAccessory throws while it is empty. WearerID is
    // not exposed, so code has to set it before the accessories are saved.
    registry.Register<Accessorisor>("Accessorisor").Property("Model", &Accessorisor::Model);
    registry.Register<BirdAI>("BirdAI");
    // BirdAI::Awake looks for this component on a child of the bird, and BirdAI::Start gives up
    // with a warning when it is not there.
    registry.Register<BirdAnimator>("BirdAnimator");
    // Optional for BirdAI, unlike the animator: a bird without it still starts.
    registry.Register<BirdAudioAgent>("BirdAudioAgent");
    registry.Register<BirdAudioLibrary>("BirdAudioLibrary");
    // Closing, closed and opening time are separate properties, so the phases of a blink can be
    // tuned one by one.
    registry.Register<Blinking>("Blinking")
        .Property("_closingDuration", &Blinking::_closingDuration)
        .Property("_closedDuration", &Blinking::_closedDuration)
        .Property("_openingDuration", &Blinking::_openingDuration);
    // Accessorisor::GetBone searches the wearer for this component; without it no bone is found
    // and no accessory can be put on.
    registry.Register<BoneFinder>("BoneFinder").Property("RootBone", &BoneFinder::RootBone);
    // Goes into a different registry, through a static function: a state behaviour is no scene
    // component, and the registry passed in as an argument is not touched by this line.
    Engine::StateBehaviourRegistry::Register<SleepStateBehaviour>("SleepStateBehaviour");
    registry.Register<GameTreeEntity>("GameTreeEntity");
    registry.Register<DebrisSlotEntity>("DebrisSlotEntity");
    registry.Register<GameTreeAnimator>("GameTreeAnimator");
    // Matches the desktop factory in Fill, whose new objects carry this component.
    registry.Register<DesktopWorldController>("DesktopWorldController");
    registry.Register<BirdRenderTextureManager>("BirdRenderTextureManager");
    registry.Register<OverlayParticle>("OverlayParticle");
    registry.Register<BasicOverlayParticle>("BasicOverlayParticle");
    registry.Register<ChestAnimator>("ChestAnimator");
    registry.Register<DecorAnimator>("DecorAnimator");
    registry.Register<FoodAnimator>("FoodAnimator");
    registry.Register<StationAnimator>("StationAnimator");
    registry.Register<BirdAppearBehaviour>("BirdAppearBehaviour");
    registry.Register<HighlightTouchBehaviour>("HighlightTouchBehaviour");
    registry.Register<LeavesExplodeBehaviour>("LeavesExplodeBehaviour");
    registry.Register<RainSplashBehaviour>("RainSplashBehaviour");
    registry.Register<MangoEntity>("MangoEntity");
    registry.Register<PepperEntity>("PepperEntity");
    registry.Register<ReceptionBirdAnimator>("ReceptionBirdAnimator");
    // The panel exposes the same two settings as FruitGamePanel below, its transition time and
    // whether it shows the blocker.
    registry.Register<CleaningMinigame>("CleaningMinigame")
        .Property<float>("TransitionTime", &CleaningMinigame::TransitionTime)
        .Property<bool>("showBlocker", &CleaningMinigame::showBlocker);
    // Both properties are strings that name templates, so the cells and the soap can be exchanged
    // in data without a change to the grid's code.
    registry.Register<CleaningGrid>("CleaningGrid")
        .Property<std::string>("CellTemplate", &CleaningGrid::CellTemplate)
        .Property<std::string>("SoapTemplate", &CleaningGrid::SoapTemplate);
    registry.Register<CleaningCell>("CleaningCell");
    registry.Register<FruitGamePanel>("FruitGamePanel")
        .Property<float>("TransitionTime", &FruitGamePanel::TransitionTime)
        .Property<bool>("showBlocker", &FruitGamePanel::showBlocker);
    registry.Register<FruitGameUI>("FruitGameUI");
    registry.Register<FruitLauncher>("FruitLauncher");
    registry.Register<FruitDropper>("FruitDropper");
    // Fruit has no include under its own name above; its declaration arrives through another
    // header, so removing a fruit include that looks unused can break this line.
    registry.Register<Fruit>("Fruit");
    registry.Register<DroppedFruit>("DroppedFruit");
    registry.Register<CutFruit>("CutFruit");
    registry.Register<Splat>("Splat");
    // The minimum cut velocity is the blade's only setting open to data; the trail below is a
    // component of its own without properties.
    registry.Register<Blade>("Blade").Property("_minCutVelocity", &Blade::_minCutVelocity);
    registry.Register<BladeTrail>("BladeTrail");
    registry.Register<Basket>("Basket");
}

} // namespace Quillmere
