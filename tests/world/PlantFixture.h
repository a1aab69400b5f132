#pragma once
// Plants built by their factory from the game's own template, in plant beds of the world fixture, with the
// clock driven by hand: three seeds (a 60 s one paying 3 of "_C001" with a certain "_C005" bonus, a
// half-second one paying "_C002" with a "_C006" bonus, and one naming no harvest item), and every event
// a plant raises written down in order.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/di/Container.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/runtime/UtcClock.h"
#include "interaction/InteractionBindings.h"
#include "interaction/radial/RadialMenuManagerCollaborators.h"
#include "ui/hud/StatusPanelsRig.h"
#include "world/WorldBindings.h"
#include "world/WorldFixture.h"
#include "world/entities/PlantEntity.h"

namespace WorldTests {

class PlantFixture : public WorldFixture {
protected:
    // Builds a plant from the template without configuring it, so that a test hears the configuration.
    class Builder : public Engine::PlaceholderFactory<Quillmere::PlantEntity> {
    public:
        Quillmere::PlantEntity* Make() { return Build(); }
    };

    static constexpr std::int64_t Start = 1'700'000'000;
    using Events = std::vector<std::string>;

    void SetUp() override {
        WorldFixture::SetUp();
        Engine::UtcClock::Set(Start);
        Quillmere::SeedData slow;
        slow.id = "_S001";
        slow.timeHarvests = 60.0f;
        slow.perHarvest = {{"_C001", 3}};
        slow.onConsumed = {{"_C005", 2}}; // every draw the same: the bonus is three of it
        Quillmere::SeedData quick = slow;
        quick.id = "_S002";
        quick.timeHarvests = 0.5f;
        quick.perHarvest = {{"_C002", 1}};
        quick.onConsumed = {{"_C006", 1}};
        Quillmere::SeedData barren = slow;
        barren.id = "_S003";
        barren.perHarvest.clear();
        master.seedData = {slow, quick, barren};
        for (const char* id : {"_T001", "_T002"}) {
            Quillmere::TreeSlotData bed;
            bed.id = id;
            bed.SlotType = Quillmere::TreeSlotType::Plant;
            master.treeSlotData.push_back(bed);
        }
        data.SetMasterData(master);

        Engine::RenderComponentTypes::Register(registry);
        Engine::PhysicsComponentTypes::Register(registry);
        Quillmere::WorldBindings::RegisterComponents(registry);
        Quillmere::InteractionBindings::RegisterComponents(registry);
        HudTests::StatusPanelsRig::RegisterComponents(registry);
        main.SetTemplateLoader(templates);
        main.BindInstance(data);
        main.BindInstance(world);
        main.BindInstance(player);
        main.BindInstance(markers);
        main.BindInstance(analytics);
        main.BindInstance(menus);
        status.Bind(main);
        main.BindFactory<Quillmere::PlantEntity::Factory>("World/PlantEntity").WithObjectName("PlantEntity");
        main.BindFactory<Builder>("World/PlantEntity").WithObjectName("PlantEntity");
        main.Start();
        status.Start(main);
    }
    void TearDown() override {
        Engine::UtcClock::UseSystemClock();
        WorldFixture::TearDown();
    }

    Quillmere::PlantEntity::Factory& Factory() { return main.Resolve<Quillmere::PlantEntity::Factory>(); }
    // An unlocked bed paired with the definition `id`.
    Quillmere::TreeSlotEntity& MakeBed(const std::string& id, const std::string& treeSlotID = "01") {
        Quillmere::TreeSlotEntity& bed = MakeSlot(Quillmere::TreeSlotType::Plant, treeSlotID);
        for (const auto& definition : master.treeSlotData) {
            if (definition.id == id) bed.SetData(definition);
        }
        bed.Unlock();
        return bed;
    }
    // A record in the bed `_T001`: a seed just planted, or one saved with its counters, last harvested
    // `ago` seconds before now.
    static std::shared_ptr<Quillmere::PlantInstance> Fresh(const std::string& seed) {
        auto record = std::make_shared<Quillmere::PlantInstance>();
        record->DataID = seed;
        record->TreeSlotID = "_T001";
        return record;
    }
    static std::shared_ptr<Quillmere::PlantInstance> Saved(const std::string& seed, int completed,
                                                           int waiting, std::int64_t ago) {
        auto record = Fresh(seed);
        record->NumHarvestsCompleted = completed;
        record->NumHarvestsWaiting = waiting;
        record->LastHarvestTime = Engine::UtcClock::Now() - ago;
        return record;
    }
    // The record's plant configured in the bed, every event it raises from the start written down.
    Quillmere::PlantEntity& Place(std::shared_ptr<Quillmere::PlantInstance> record,
                                  Quillmere::TreeSlotEntity& bed) {
        Quillmere::PlantEntity* plant = main.Resolve<Builder>().Make();
        Listen(*plant);
        plant->Instance = std::move(record);
        plant->ConfigureCommonPlantElements(bed);
        return *plant;
    }

    void Listen(Quillmere::PlantEntity& plant) {
        using Quillmere::PlantEntity;
        plant.OnInteract.Subscribe([this](PlantEntity&) { events.push_back("Interact"); });
        plant.OnBeginCooldown.Subscribe([this](PlantEntity&) { events.push_back("BeginCooldown"); });
        plant.OnEndCooldown.Subscribe([this](PlantEntity&) { events.push_back("EndCooldown"); });
        plant.OnChargeAccumulated.Subscribe([this](PlantEntity&) { events.push_back("Charge"); });
        plant.OnHarvest.Subscribe([this](PlantEntity&, const std::vector<Quillmere::QuantityTuple>& paid) {
            std::string line = "Harvest";
            for (const auto& item : paid)
                line += " " + item.id + "x" + std::to_string(item.quant);
            events.push_back(line);
        });
    }
    // Moves the clock on and runs one frame of 0.1 s.
    void Frame(std::int64_t seconds = 0) {
        Engine::UtcClock::Advance(seconds);
        RunFrames(1);
    }
    Events Take() { return std::exchange(events, {}); }

    HudTests::StatusPanelsRig status; // the plant template's status panel
    Engine::Container main{"Main"};
    Events events;
};

} // namespace WorldTests
