// 200 guests resting in a test tree of 100 two-place nests, each built from its species' template: one
// frame of simulation (goal: under 1 ms on one core), and restoring the saved guests through the ordered
// start (goal: under 100 ms). And a crowded hotel: 1,000 guests restored, 600 frames run and the world
// saved (goal: under 3 s), and 10,000 that load, run and save at all.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/composition/CoreBindings.h"
#include "core/content/FontManager.h"
#include "core/ports/IARController.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/NotificationsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "core/startup/IWorldPersistence.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/anim/AnimComponentTypes.h"
#include "engine/base/Log.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/di/Container.h"
#include "engine/io/IHttpClient.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "interaction/InteractionBindings.h"
#include "interaction/ar/ARManager.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManagerCollaborators.h"
#include "shared/bundles/AssetBundleManager.h"
#include "ui/UIBindings.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/PinnableText.h"
#include "ui/effects/PinnableTimer.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/effects/StarRatingEffect.h"
#include "ui/framework/ProgressTimerManager.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "world/WorldBindings.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/AccessoriesManager.h"
#include "world/managers/GameTreeManager.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

constexpr int Nests = 100; // of the resting-guest cases
constexpr std::int64_t Now = 1'767'225'600;

// The content server never answers: the timers' icons stay blank, as on a slow line.
class SilentHttp : public Engine::IHttpClient {
public:
    void Send(Engine::HttpRequest, Completion) override {}
};

// The tree, its nests and the registry's collaborators; the guests' records are made by SaveGuests.
struct NoAR : IARController {
    Engine::Camera* GenerateARController(Engine::Camera* camera) override { return camera; }
    PhotoCameraBehaviour* PhotoCamera() const override { return nullptr; }
    std::string ControllerTypeName() const override { return "NoAR"; }
};

class GuestTree {
public:
    explicit GuestTree(int nestCount = Nests) : _guests(2 * nestCount) {
        Engine::Log::SetConsoleEnabled(false); // the nests' marker lines would drown the figures
        Engine::UtcClock::Set(Now);
        Engine::RenderComponentTypes::Register(registry);
        Engine::PhysicsComponentTypes::Register(registry);
        Engine::AnimComponentTypes::Register(registry);
        CoreBindings::RegisterComponents(registry); // the birds' audio agents
        WorldBindings::RegisterComponents(registry);
        InteractionBindings::RegisterComponents(registry); // the guests' focus targets
        Engine::UIRegistration::RegisterTypes(registry);   // the guests' status panels
        UIBindings::RegisterComponents(registry);
        MasterData master = Content(nestCount);
        data.SetMasterData(master);
        analytics.Initialize(analyticsService);
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        currencyUI = SceneObject::Create("CurrencyUI")->AddComponent<CurrencyUI>();
        player.Initialize(data, world, *currencyUI, analytics, setupStart);
        pools.Initialize(data, player);
        furniture.Initialize(data, world, creation, setupStart);
        slots.Initialise(data, world, player, setupStart, scenes);
        accessories.Initialise(Engine::Inject<AccessoryTemplates, "AccessoryTemplates">(accessoryTemplates));
        BuildTree(nestCount);

        container.SetTemplateLoader(templates);
        container.BindInstance(data);
        container.BindInstance(world);
        container.BindInstance(player);
        container.BindInstance(pools);
        container.BindInstance(furniture);
        container.BindInstance(treeManager); // no tree entity: the guests rest and never fly
        container.BindInstance(audio);       // no sound device: the agents' sounds go nowhere
        container.BindInstance(slots);
        container.BindInstance(analytics);
        container.BindInstance(accessories);
        container.BindNewObject<RoutineContainer>();
        BindStatusPanels();
        container.BindFactory<PerchingBirdEntity::Factory>("World/Birds/PerchingBird")
            .WithObjectName("PerchingBird");
        container.BindFactory<LoveBirdEntity::Factory>("World/Birds/LoveBird").WithObjectName("LoveBird");
        container.BindFactory<KingfisherBirdEntity::Factory>("World/Birds/KingfisherBird")
            .WithObjectName("KingfisherBird");
        container.BindFactory<KingfisherLongTailBirdEntity::Factory>("World/Birds/KingfisherLongTailBird")
            .WithObjectName("KingfisherLongTailBird");
        container.Start();
        birdCreation.InitialiseMain(
            ar, slots, data, treeManager, container.Resolve<LoveBirdEntity::Factory>(),
            container.Resolve<KingfisherBirdEntity::Factory>(),
            container.Resolve<KingfisherLongTailBirdEntity::Factory>(),
            container.Resolve<PerchingBirdEntity::Factory>(), furnitureFactory, plantFactory, routineFactory,
            amenityFactory, adFactory, markerFactory, radialMenuFactory);
        timers->Initialize(container.Resolve<PinnableText::Factory>(),
                           container.Resolve<PinnableTimer::Factory>());
        auto* buttons = SceneObject::Create("Buttons")->AddComponent<MainMenuButtonsHUD>();
        auto* currencies = SceneObject::Create("Currencies")->AddComponent<CurrencyHUD>();
        effects->Initialize(*buttons, *currencies, container.Resolve<QuantityTupleEffect::Factory>(), *timers,
                            container.Resolve<StarRatingEffect::Factory>());
    }

    // The saved guests, two to a nest, each resting on the cooldown after its sleep step.
    void SaveGuests() {
        for (int i = 0; i < _guests; ++i) {
            const FurnitureEntity* nest = nests[static_cast<std::size_t>(i / 2)];
            auto record = std::make_shared<BirdInstance>();
            record->DataID = "_B001";
            record->SlotID = nest->TreeSlotID();
            record->FurnitureInstanceID = nest->InstanceID();
            record->HappinessStep = 2;
            record->HappinessStepsCompleted[0] = true;
            record->IsOnCooldown = true;
            record->LastHarvestTime = Now;
            world.AddBirdInstance(record);
        }
    }

    // A new registry restores the saved guests through its own ordered start.
    BirdEntityManager& Restore() {
        start = std::make_unique<PrioritizedStartManager>();
        container.Inject(*start);
        guests = std::make_unique<BirdEntityManager>();
        guests->Initialise(birdCreation, data, world, *start, player, analytics);
        start->Start();
        if (guests->GetBirds().size() != static_cast<std::size_t>(_guests))
            throw std::runtime_error("not every guest was seated");
        return *guests;
    }

    // Every guest leaves (records and nests freed), so that the next restore starts from the save again.
    void Clear() {
        const std::vector<BirdEntity*> birds = guests->GetBirds();
        for (BirdEntity* bird : birds)
            bird->Destroy();
        Engine::FrameLoop::RunFrame(0.0f); // the objects go at the frame's end
    }

    int Guests() const { return _guests; }
    // The world as the save loop writes it.
    std::string Save() const { return world.ToJson(); }

private:
    // What each guest's status panel asks: its radial menus, markers, chat, quips and the effects
    // manager that makes its timer on an overlay canvas.
    void BindStatusPanels() {
        bundles.Initialize(http);
        assets.InitialiseCatalogue(bundles);
        SceneObject* eye = SceneObject::Create("Main Camera"); // the timers are placed through it
        eye->SetTag(Engine::Camera::MainCameraTag);
        eye->GetTransform().SetPosition({0.0f, 1.0f, -4.0f});
        eye->AddComponent<Engine::Camera>();
        SceneObject* canvas = SceneObject::Create("EffectsCanvas");
        Engine::RectTransform::Ensure(*canvas);
        canvas->AddComponent<Engine::Canvas>();
        SceneObject* timerRoot = SceneObject::Create("ProgressTimers", canvas);
        Engine::RectTransform::Ensure(*timerRoot);
        timers = timerRoot->AddComponent<ProgressTimerManager>();
        effects = canvas->AddComponent<EffectsManager>();
        container.BindInstance(assets);
        container.BindInstance(*effects);
        container.BindInstance(*SceneObject::Create("Chat")->AddComponent<ChatWindow>());
        container.BindInstance(quips);
        container.BindInstance(menus);
        container.BindInstance(markers);
        container.BindFactory<PinnableText::Factory>("Effects/Timer");
        container.BindFactory<PinnableTimer::Factory>("Effects/ImageTimer");
        container.BindFactory<QuantityTupleEffect::Factory>("Effects/ItemEffect");
        container.BindFactory<StarRatingEffect::Factory>("Effects/StarRatingEffect");
    }

    static MasterData Content(int nestCount) {
        MasterData master;
        LevelBracketData level;
        level.id = "LEVEL_00";
        level.XPRequired = 100;
        master.levelData = {level};
        BirdData species;
        species.id = "_B001";
        species.Model = "LoveBird";
        species.cooldown = 600;
        species.furniturePreference = "_F002";
        species.activities = {BirdActivity::CheckIn, BirdActivity::Sleep, BirdActivity::Wake,
                              BirdActivity::CheckOut};
        species.happinessItems = {{}, {}, {}, {}};
        master.birdData = {species};
        FurnitureData nest;
        nest.id = "_F002";
        nest.isNest = true;
        nest.nestCharges = 5;
        master.furnitureData = {nest};
        for (int i = 0; i < nestCount; ++i) {
            TreeSlotData slot;
            slot.id = "_T" + std::to_string(100 + i);
            slot.SlotType = TreeSlotType::Furniture;
            master.treeSlotData.push_back(slot);
        }
        return master;
    }

    // As the tree's template holds them: slots with a hook and a nest place, each with a nest of two
    // attach points, luggage and a sign.
    void BuildTree(int nestCount) {
        std::vector<TreeSlotEntity*> built;
        for (int i = 0; i < nestCount; ++i) {
            SceneObject* object = SceneObject::Create("Slot");
            object->SetActive(false);
            SceneObject::Create(TreeSlotEntity::HookPath, object);
            SceneObject::Create(TreeSlotEntity::NestPath, object);
            auto* slot = object->AddComponent<TreeSlotEntity>();
            slot->Type = TreeSlotType::Furniture;
            slot->TreeSlotID = std::to_string(100 + i);
            slot->Initialize(world, data, player, menus, markers, setupStart,
                             Engine::Optional<ErrorHandlerManager>(), Engine::Optional<AudioManager>());
            object->SetActive(true);
            built.push_back(slot);
        }
        slots.SetupTreeSlots(built);
        for (TreeSlotEntity* slot : built) {
            slot->Unlock();
            SceneObject* object = SceneObject::Create("FurnitureEntity");
            SceneObject* model = SceneObject::Create("_F002", object);
            model->SetActive(false);
            SceneObject* points = SceneObject::Create(FurnitureEntity::AttachPointsPath, model);
            SceneObject::Create("AttachPoint1", points);
            SceneObject::Create("AttachPoint2", points);
            SceneObject::Create(FurnitureEntity::AnimatorPath, model);
            SceneObject::Create(FurnitureEntity::LuggagePath, model);
            SceneObject::Create(FurnitureEntity::CleaningSignPath, model);
            auto* nest = object->AddComponent<FurnitureEntity>();
            nest->Initialize(data, world, menus, markers, player, Engine::Optional<AudioManager>());
            nest->Instance = std::make_shared<FurnitureInstance>();
            nest->Instance->DataID = "_F002";
            nest->Instance->treeSlotDataID = slot->Data()->id;
            world.AddFurnitureInstance(nest->Instance);
            nest->ConfigureSlotInfo(*slot);
            furniture.AddFurniture(*nest);
            nests.push_back(nest);
        }
    }

    int _guests;
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Bench"};
    Engine::SceneManager scenes{templates, container};
    DataManager data;
    WorldManager world;
    Engine::ScriptedAnalyticsService analyticsService;
    AnalyticsManager analytics;
    PrioritizedStartManager setupStart; // the fixture's own managers register here; it never runs
    CurrencyUI* currencyUI = nullptr;
    PlayerManager player;
    ItemPoolManager pools;
    ObjectCreationManager creation; // never asked: the tree is built by hand
    // Builds only the guests; the other factories are never asked.
    ObjectCreationManager birdCreation;
    NoAR ar;
    FurnitureEntity::Factory furnitureFactory;
    PlantEntity::Factory plantFactory;
    RoutineEntity::Factory routineFactory;
    AmenityEntity::Factory amenityFactory;
    AdEntity::Factory adFactory;
    AttentionMarker::Factory markerFactory;
    RadialMenu::Factory radialMenuFactory;
    FurnitureEntityManager furniture;
    GameTreeManager treeManager;
    AudioManager audio;
    TreeSlotManager slots;
    RadialMenuManager menus;
    AttentionMarkerManager markers;
    SilentHttp http;
    Tarnwick::Extensions::Managers::AssetBundleManager bundles;
    AssetManager assets;
    QuipManager quips;
    ProgressTimerManager* timers = nullptr;
    EffectsManager* effects = nullptr;
    AccessoryTemplates accessoryTemplates{&templates, {}};
    AccessoriesManager accessories;
    std::vector<FurnitureEntity*> nests;
    std::unique_ptr<PrioritizedStartManager> start;
    std::unique_ptr<BirdEntityManager> guests;
};

void Reset() {
    Engine::SceneRegistry::Instance().Reset();
    Engine::FrameLoop::Reset();
}

void FrameWithRestingGuests(benchmark::State& state) {
    {
        GuestTree tree;
        tree.SaveGuests();
        tree.Restore();
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);   // the first frame begins every cooldown
        for (int frame = 0; frame < 5 * 60; ++frame) // each cooldown's timer shows for 4 s, then sleeps
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        for (auto _ : state)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
        state.SetItemsProcessed(state.iterations() * tree.Guests());
    }
    Reset();
}

void RestoreGuestsThroughTheOrderedStart(benchmark::State& state) {
    {
        GuestTree tree;
        for (auto _ : state) {
            state.PauseTiming();
            tree.SaveGuests();
            state.ResumeTiming();
            tree.Restore();
            state.PauseTiming();
            tree.Clear();
            state.ResumeTiming();
        }
        state.SetItemsProcessed(state.iterations() * tree.Guests());
    }
    Reset();
}

// The crowded hotel: the saved guests restored, ten seconds of frames (every guest's timer shows and
// asks for its icons) and a save; the tree itself is built untimed.
void CrowdedHotelLoadsRunsAndSaves(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            GuestTree tree(static_cast<int>(state.range(0)) / 2);
            tree.SaveGuests();
            state.ResumeTiming();
            tree.Restore();
            for (int frame = 0; frame < 600; ++frame)
                Engine::FrameLoop::RunFrame(1.0f / 60.0f);
            if (tree.Save().empty()) throw std::runtime_error("nothing was saved");
            state.PauseTiming();
        }
        Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(FrameWithRestingGuests)->Unit(benchmark::kMicrosecond);
BENCHMARK(RestoreGuestsThroughTheOrderedStart)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedHotelLoadsRunsAndSaves)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
