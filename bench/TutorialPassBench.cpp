// One tutorial pass over the authored steps in a busy hotel: 50 guests, 40 plants, 40 pieces of
// furniture and 50 reservations (goal: under 0.2 ms on one core, since a pass runs at every item
// change). The player is half way through the tutorial, so every step's prerequisites are tested and
// the open step's polled objective walks the registries.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/data/BuiltInDataSource.h"
#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/base/Log.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/runtime/RoutineHost.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneRegistry.h"
#include "interaction/ar/ARManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/PhotoCameraMenu.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/VIPInfoPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;

// Wires the tutorial manager to real game managers, fills their registries by hand and starts the
// tutorial, so that the benchmark can call the pass directly. The constructor's order matters: the
// master data is loaded before anything looks up a record, the managers are initialised before
// entities are added, and the finished steps are recorded before the tutorial starts.
class Hotel {
public:
    Hotel() {
        // The registry is one for the whole process, so it is emptied before this hotel's objects
        // are made and again in the destructor; otherwise objects of an earlier hotel would be
        // left in it.
        Engine::SceneRegistry::Instance().Reset();
        data.Initialise(&source, &source);
        Engine::RoutineHost host;
        // The routine must finish within StartRoutine, because nothing here advances the local
        // host afterwards and the lines below read the loaded records.
        if (host.IsRunning(host.StartRoutine(data.LoadDataBlobs())))
            throw std::runtime_error("the master data did not load at once");
        analytics.Initialize(analyticsService);
        // Answers the dependency check that the analytics manager is given this scripted service
        // for, with no real device service involved.
        analyticsService.Answer(Engine::AnalyticsDependencyStatus::Available);
        Engine::SceneObject* idle = Engine::SceneObject::Create("Idle");
        idle->SetActive(false); // the menus and panels only carry their events here
        // The menu and HUD components are added to the one idle object as they are needed. The
        // managers take them by reference, so the object has to stay alive as long as they do.
        player.Initialize(data, world, *idle->AddComponent<CurrencyUI>(), analytics, start);
        furniture.Initialize(data, world, creation, start);
        plants.Initialise(creation, data, world, start, Engine::Optional<AudioManager>());
        birds.Initialise(creation, data, world, start, player, analytics);
        reservations.Initialise(world, data, player, birds, start,
                                *idle->AddComponent<ReservationMenuRefactor>());
        ads.Initialise(player, data, reservations);
        // Comes last of the managers, since it is handed nearly all of the others.
        tutorial.Initialise(furniture, reservations, world, player, data, ads, slots, deliveries, birds,
                            start, plants, *idle->AddComponent<PhotoCameraMenu>(),
                            *idle->AddComponent<UIManager>(), *idle->AddComponent<Guestbook>(),
                            *idle->AddComponent<VIPInfoPanel>(), *idle->AddComponent<FAQBookPanel>(),
                            *idle->AddComponent<TaskMenu>(), *idle->AddComponent<FAQExpandedPanel>(), events,
                            *idle->AddComponent<MainMenuButtonsHUD>(), ar);

        const auto& species = data.MasterData.birdData;
        const auto& seeds = data.MasterData.seedData;
        const auto& pieces = data.MasterData.furnitureData;
        // Guests take the first five species in turn, ten of each, and the even-numbered half are
        // on cooldown, so a walk over the birds meets both states. The data must hold at least
        // five species.
        for (std::size_t i = 0; i < 50; ++i) {
            auto* guest = Engine::SceneObject::Create("Guest")->AddComponent<BirdEntity>();
            guest->Instance = std::make_shared<BirdInstance>();
            guest->Instance->DataID = species[i % 5].id;
            guest->Instance->IsOnCooldown = i % 2 == 0;
            // The lookup's result is dereferenced without a test, which holds because the id was
            // taken from the same master data two lines above.
            guest->Data = *data.GetBirdDataByID(guest->Instance->DataID);
            birds.AddBird(*guest);
            // A reservation for the same species goes with each guest, which gives the 50
            // reservations.
            reservations.CreateReservation(species[i % 5].id, 0, false);
        }
        // Plants and furniture share the loop as there are 40 of both: twenty plants from each of
        // two seeds, and ten pieces from each of four furniture records.
        for (std::size_t i = 0; i < 40; ++i) {
            auto* plant = Engine::SceneObject::Create("PlantEntity")->AddComponent<PlantEntity>();
            plant->Instance = std::make_shared<PlantInstance>();
            plant->Instance->DataID = seeds[i % 2].id;
            plants.AddPlant(*plant);
            auto* piece = Engine::SceneObject::Create("FurnitureEntity")->AddComponent<FurnitureEntity>();
            piece->Instance = std::make_shared<FurnitureInstance>();
            piece->Data = pieces[i % 4];
            // The record is assigned first because the instance takes its id from it.
            piece->Instance->DataID = piece->Data.id;
            furniture.AddFurniture(*piece);
        }
        // Half way: the first eighteen steps done, so the step after them waits for its slot.
        auto& done = world.GetPlayerInstance().CompletedTutorialSteps;
        // Steps are marked in the order of the data. The count is tested before a step is added,
        // so the list stops at exactly eighteen when the data has that many, and the remaining
        // steps stay undone.
        for (const TutorialData& step : data.GetTutorialData()) {
            if (done.size() == 18) break;
            done.push_back(step.id);
        }
        // Keeps the console quiet while the tutorial starts, then turns it on again for the
        // benchmark's later output.
        Engine::Log::SetConsoleEnabled(false);
        // Runs on the member host rather than the local one above, so a routine that has not
        // finished when the constructor returns still has its host.
        routines.StartRoutine(tutorial.DoPrioritizedStart());
        Engine::Log::SetConsoleEnabled(true);
        // With no active step the benchmark would time a pass that has no objective to poll, and
        // its figure would look good for the wrong reason.
        if (tutorial.ActiveTutorials().empty()) throw std::runtime_error("no step is active");
    }
    ~Hotel() { Engine::SceneRegistry::Instance().Reset(); }

    // Members are destroyed in reverse order, so the tutorial goes first and the data and its
    // source last, after the managers that were given references to them.
    BuiltInDataSource source;
    DataManager data;
    WorldManager world;
    Engine::ScriptedAnalyticsService analyticsService;
    AnalyticsManager analytics;
    PrioritizedStartManager start;
    PlayerManager player;
    ObjectCreationManager creation; // never asked: everything is added by hand
    FurnitureEntityManager furniture;
    PlantEntityManager plants;
    BirdEntityManager birds;
    ReservationManager reservations;
    Managers::AdvertisingManager ads;
    Managers::DeliveryManager deliveries;
    TreeSlotManager slots;
    EventSpawnManager events;
    ARManager ar;
    Engine::RoutineHost routines;
    TutorialManager tutorial;
};

void BM_TutorialPass(benchmark::State& state) {
    // Built once outside the loop, so loading and filling are not timed and repeated passes run on
    // the same hotel.
    Hotel hotel;
    for (auto _ : state)
        hotel.tutorial.UpdateActiveTutorials();
    // Shown beside the time so that a change in the number of active steps is not mistaken for a
    // change in the cost of a pass.
    state.counters["active"] = static_cast<double>(hotel.tutorial.ActiveTutorials().size());
}
BENCHMARK(BM_TutorialPass)->Unit(benchmark::kMicrosecond);

} // namespace
