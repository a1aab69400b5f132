// A guest's stay in a nest: its steps and cooldowns frame by frame with the clock driven by hand, the
// serving of food and amenity steps, the hurry price, the check-out pay, the guards on saved and master
// data that index the stay, and the registry keeping the records in step with the stays.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "economy/pools/ItemPoolManager.h"
#include "engine/render/RenderComponentTypes.h"
#include "engine/runtime/UtcClock.h"
#include "world/SoundRig.h"
#include "world/WorldFixture.h"
#include "world/birds/Accessorisor.h"
#include "world/birds/BirdEntity.h"
#include "world/birds/BoneFinder.h"
#include "world/managers/AccessoriesManager.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

// Checks guests in to a hand-built nest and amenity, moves the clock by whole seconds and compares
// the exact events that each call or frame raises. Two paths lead into a stay, Construct for a new
// guest and DeserialiseBird for a saved one; after that a step is settled by a direct call, and
// the guest's routine announces it and runs the cooldown on the following frames. Events from
// calls are read with Take and events from a frame with Frame, so the order of the two matters.
// Some tests put a guest registry on top and watch what it relays and which records it keeps.
constexpr std::int64_t Start = 1'700'000'000;

class BirdEntityTest : public WorldTests::WorldFixture {
protected:
    // Master data goes in before the managers are initialised, and the slots are set up before
    // anything is furnished, because each later step looks up what the earlier one put there.
    void SetUp() override {
        WorldFixture::SetUp();
        Engine::UtcClock::Set(Start);
        BirdData species;
        species.id = "_B001";
        // In seconds. The tests use it as their unit: Frame(59) leaves one second of a cooldown,
        // Frame(60) ends it.
        species.cooldown = 60;
        species.xp = 5;
        species.xpOnLeave = 20;
        species.rewards = {{"_BC", 9}};
        species.furniturePreference = "_F002";
        species.activities = {BirdActivity::CheckIn, BirdActivity::Sleep, BirdActivity::Feed,
                              BirdActivity::Amenity, BirdActivity::CheckOut};
        // Runs in parallel with the activities above and is indexed by the same step: step 2 is
        // Feed and wants two _C001, step 3 is Amenity and wants _F007. The sleep step's "-" with a
        // count of 0 asks for nothing.
        species.happinessItems = {{}, {"-", 0}, {"_C001", 2}, {"_F007", 1}, {}};
        BirdData waker = species;
        waker.id = "_B002";
        // A stay of three steps, so the item list is cut to three as well. It suits the tests that
        // need a check-out after only two cooldowns.
        waker.activities = {BirdActivity::CheckIn, BirdActivity::Wake, BirdActivity::CheckOut};
        waker.happinessItems = {{}, {}, {}};
        BirdData crowned = species; // its species always wears a twig crown
        crowned.id = "_B030";
        master.birdData = {species, waker, crowned};
        VIPData vip;
        vip.id = "_V001";
        vip.birdID = "_B001";
        vip.personality = PersonalityType::Quirky;
        VIPData dressed = vip;
        dressed.id = "_V002";
        dressed.birdID = "_B030";
        dressed.accessories = {"_X016", "_X015"};
        master.VIPData = {vip, dressed};
        // Two pieces of headwear and one of facewear: enough to show one accessory giving way to
        // another of its type while a different type stays on.
        for (auto [id, type] :
             {std::pair{"_X015", AccessoryType::HeadWear}, std::pair{"_X016", AccessoryType::FaceWear},
              std::pair{"_X018", AccessoryType::HeadWear}}) {
            AccessoryData accessory;
            accessory.id = id;
            accessory.AccessoryType = type;
            // The bone name and the model name must match the bird that the dressing test builds,
            // a "Head" bone and the model "LoveBird".
            accessory.Attachments = {AttachmentData{"Head", {}, {}, 1.0f, {"LoveBird"}}};
            master.accessoryData.push_back(accessory);
        }
        FurnitureData nest;
        nest.id = "_F002";
        nest.isNest = true;
        nest.nestCharges = 2;
        FurnitureData amenity;
        amenity.id = "_F007";
        master.furnitureData = {nest, amenity};
        TreeSlotData nestSlot;
        nestSlot.id = "_T007";
        nestSlot.SlotType = TreeSlotType::Furniture;
        TreeSlotData amenitySlot;
        amenitySlot.id = "_T008";
        amenitySlot.SlotType = TreeSlotType::Amenity;
        master.treeSlotData = {nestSlot, amenitySlot};
        CraftingItemData seed;
        seed.id = "_C001";
        // With a value of 1 a pool budget turns into the same number of seeds, so 10 drawn from
        // _R001 is expected as _C001x10.
        seed.value = 1;
        master.craftingData = {seed};
        RandomItemPoolData pool; // draws its budget in seeds
        pool.id = "_R001";
        pool.pools = {{"_C001", 1}};
        master.randomItemPoolData = {pool};
        data.SetMasterData(master);
        pools.Initialize(data, player);
        furniture.Initialize(data, world, creation, start);
        slots.Initialise(data, world, player, start, scenes);
        TreeSlotEntity& nestSlotEntity = MakeSlot(TreeSlotType::Furniture, "07");
        TreeSlotEntity& amenitySlotEntity = MakeSlot(TreeSlotType::Amenity, "08");
        slots.SetupTreeSlots({&nestSlotEntity, &amenitySlotEntity});
        nestEntity = &Furnish(nestSlotEntity, "_F002");
        amenityEntity = &Furnish<AmenityEntity>(amenitySlotEntity, "_F007");
    }

    // The entity type is a parameter because a guest can visit only an AmenityEntity, while the
    // nest is plain furniture.
    template <class Entity = FurnitureEntity>
    Entity& Furnish(TreeSlotEntity& slot, const std::string& furnitureID) {
        slot.Unlock();
        Entity& piece = MakeFurniture<Entity>(furnitureID, slot, slot.Data()->id);
        // The manager finds furniture by its instance ID, which is how a saved guest gets back to
        // its nest or amenity.
        furniture.AddFurniture(piece);
        return piece;
    }

    // A guest checked in to the nest, every event it raises written to `events`.
    BirdEntity& CheckIn(const std::string& speciesID, const std::string& vipID = "") {
        auto* bird = Engine::SceneObject::Create("Bird")->AddComponent<BirdEntity>();
        bird->Initialize(data, player, pools, furniture, slots, analytics,
                         Engine::Optional<AudioManager>(audio));
        // Subscribed before Construct, which settles the check-in step and raises its event before
        // it returns.
        Listen(*bird);
        auto record = std::make_shared<BirdInstance>();
        record->DataID = speciesID;
        record->VIPID = vipID;
        bird->Construct(record, *nestEntity);
        return *bird;
    }

    // Steps that can be given up are written with + for done and - for not done. The entries do
    // not say which guest raised them, so a test with two guests that are both listened to would
    // see them mixed.
    void Listen(BirdEntity& bird) {
        bird.OnCheckIn.Subscribe(
            [this](BirdEntity&, bool done) { events.push_back(done ? "CheckIn+" : "CheckIn-"); });
        bird.OnSleep.Subscribe([this](BirdEntity&) { events.push_back("Sleep"); });
        bird.OnWake.Subscribe([this](BirdEntity&) { events.push_back("Wake"); });
        bird.OnFeedResult.Subscribe(
            [this](BirdEntity&, bool done) { events.push_back(done ? "Feed+" : "Feed-"); });
        bird.OnAmenityResult.Subscribe(
            [this](BirdEntity&, bool done) { events.push_back(done ? "Amenity+" : "Amenity-"); });
        bird.OnLeavingAmenity.Subscribe(
            [this](BirdEntity&, FurnitureEntity&) { events.push_back("LeavingAmenity"); });
        bird.OnBeginCooldown.Subscribe([this](BirdEntity&) { events.push_back("BeginCooldown"); });
        bird.OnEndCooldown.Subscribe([this](BirdEntity&) { events.push_back("EndCooldown"); });
        bird.OnHurried.Subscribe([this](BirdEntity&) { events.push_back("Hurried"); });
        bird.OnCheckOut.Subscribe([this](BirdEntity&) { events.push_back("CheckOut"); });
        // The whole reward goes on one line in the order it is given, so the base pay, the
        // happiness extra and the experience can be told apart.
        bird.OnHarvest.Subscribe([this](BirdEntity&, const std::vector<QuantityTuple>& items) {
            std::string line = "Harvest";
            for (const QuantityTuple& item : items)
                line += " " + item.id + "x" + std::to_string(item.quant);
            events.push_back(line);
        });
    }

    // Moves the clock on and runs one frame; answers the events it raised (earlier ones are dropped).
    std::vector<std::string> Frame(std::int64_t seconds = 0) {
        // The fixture keeps its own time and sets the global clock from it. A test that sets
        // UtcClock directly is therefore put back to this time by its next Frame.
        clock += seconds;
        Engine::UtcClock::Set(clock);
        events.clear();
        RunFrames(1);
        return Take();
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    using Events = std::vector<std::string>;

    std::int64_t clock = Start;
    ItemPoolManager pools;
    TreeSlotManager slots;
    ObjectCreationManager creation; // never asked: the test builds its furniture by hand
    FurnitureEntityManager furniture;
    // The furniture the guest's object hangs under in the scene right now: the amenity during a
    // visit, otherwise the nest.
    FurnitureEntity* Seat(const BirdEntity& bird) const {
        return bird.GetSceneObject().GetComponentInParent<FurnitureEntity>();
    }

    FurnitureEntity* nestEntity = nullptr;
    AmenityEntity* amenityEntity = nullptr;
    std::vector<std::string> events;
    AudioManager* audio = nullptr; // set before CheckIn to hear the guest's sounds
};

TEST_F(BirdEntityTest, AStayRunsItsStepsAndCooldownsToTheCheckOutPay) {
    BirdEntity& bird = CheckIn("_B001");
    EXPECT_EQ(Take(), Events{"CheckIn+"}) << "the preferred nest settles the check-in step";
    EXPECT_EQ(bird.HappinessStep(), 1);
    // Check-in, food and amenity each bring a third. Sleep brings none, which is why the food
    // further down takes it to two thirds and not to a whole.
    EXPECT_FLOAT_EQ(bird.Instance->Happiness, 1.0f / 3.0f);
    EXPECT_EQ(bird.Instance->FurnitureInstanceID, nestEntity->InstanceID());
    EXPECT_EQ(bird.Instance->SlotID, "_T007");
    EXPECT_EQ(nestEntity->BirdCount(), 1u);
    // The cooldown counts from the check-in, but the routine announces it on the next frame.
    EXPECT_EQ(Frame(), Events{"BeginCooldown"});
    EXPECT_EQ(Frame(59), Events{}) << "a second of the cooldown is left";
    // The end is inclusive: at exactly 60 s the cooldown is over.
    EXPECT_EQ(Frame(1), Events{"EndCooldown"});

    bird.SkipCurrentHappinessTask(true); // the sleep button
    // The pay comes within the call. The step's own event waits for the routine on the next frame.
    EXPECT_EQ(Take(), Events{"Harvest _XPx5"});
    EXPECT_EQ(Frame(), (Events{"Sleep", "BeginCooldown"}));
    EXPECT_TRUE(bird.IsSleeping());
    EXPECT_EQ(Frame(60), Events{"EndCooldown"});
    EXPECT_TRUE(bird.IsWoke());

    player.AddItem("_C001", 1);
    EXPECT_FALSE(bird.DoCurrentHappinessTask()) << "two are wanted, one is held";
    EXPECT_EQ(bird.HappinessStep(), 2);
    // Makes three in hand, as the refused attempt took nothing. The step uses two and one is left
    // over.
    player.AddItem("_C001", 2);
    EXPECT_TRUE(bird.DoCurrentHappinessTask());
    EXPECT_TRUE(player.HasRequiredItem("_C001", 1));
    EXPECT_FALSE(player.HasRequiredItem("_C001", 2)) << "the food is taken";
    EXPECT_FLOAT_EQ(bird.Instance->Happiness, 2.0f / 3.0f);
    EXPECT_EQ(Frame(), (Events{"Feed+", "BeginCooldown"}));
    EXPECT_FALSE(bird.IsSleeping());
    Frame(60);

    EXPECT_TRUE(bird.DoCurrentHappinessTask());
    EXPECT_EQ(bird.Instance->FurnitureVisitID, amenityEntity->InstanceID());
    // The guest moves to the amenity within the call, with its nest still kept for it. The result
    // event follows on the next frame.
    EXPECT_EQ(bird.GetSceneObject().GetComponentInParent<FurnitureEntity>(), amenityEntity);
    EXPECT_EQ(Frame(), (Events{"Amenity+", "BeginCooldown"}));
    // The guest goes home before the end of the cooldown is announced, so listeners to EndCooldown
    // find it in its nest.
    EXPECT_EQ(Frame(60), (Events{"LeavingAmenity", "EndCooldown"}));
    EXPECT_TRUE(bird.Instance->FurnitureVisitID.empty());
    EXPECT_EQ(bird.GetSceneObject().GetComponentInParent<FurnitureEntity>(), nestEntity);

    // Read just before the check-out, since the sleep step has already paid 5 and would spoil the
    // difference.
    const std::int32_t experience = Record().Experience;
    bird.SkipCurrentHappinessTask(true); // the check-out button
    // Full happiness makes the factor (1 + 1) x 1 = 2, so the 9 _BC are paid once as the base and
    // once as the extra, 18 in all. The experience is not multiplied.
    EXPECT_EQ(Take(), (Events{"Harvest _BCx9 _BCx9 _XPx20", "CheckOut"})) << "three thirds double the pay";
    EXPECT_EQ(Record().Experience, experience + 20);
    EXPECT_TRUE(player.HasRequiredItem("_BC", 18));
    EXPECT_TRUE(bird.IsLeaving());
    EXPECT_EQ(Frame(600), Events{}) << "no routine is left after the check-out";
}

TEST_F(BirdEntityTest, AHurryBuysTheCooldownOffAndBringsAVisitorHome) {
    struct Case {
        std::int64_t left;
        std::int32_t price;
    };
    BirdEntity& bird = CheckIn("_B001");
    // Changed after the check-in on this guest's own data. The time left is worked out from the
    // harvest time at each call, so the 90 s count from Start.
    bird.Data.cooldown = 90;
    // The prices agree with one unit for every 30 s begun: 90 s is three, 59 s is charged as two
    // and 10 s as one.
    for (const Case& c : {Case{90, 3}, Case{59, 2}, Case{10, 1}}) {
        Engine::UtcClock::Set(Start + 90 - c.left);
        EXPECT_TRUE(bird.CanBeHurried());
        EXPECT_EQ(bird.HurryCost().id, "_HC");
        EXPECT_EQ(bird.HurryCost().quant, c.price) << c.left << " s left";
    }
    Engine::UtcClock::Set(Start + 90);
    EXPECT_FALSE(bird.CanBeHurried()) << "nothing left to buy";

    // Back at Start the whole 90 s are left again, so the price is 3, which is exactly what the
    // guest is given below.
    Engine::UtcClock::Set(Start);
    bird.SendBirdToFurniture(*amenityEntity);
    Take();
    bird.Hurry();
    EXPECT_EQ(Take(), Events{}) << "no hurry currency: nothing changes";
    EXPECT_TRUE(bird.IsOnCooldown());
    player.AddItem("_HC", 3);
    bird.Hurry();
    // Both come within the call: a paid hurry fetches the visitor home without waiting for the
    // routine.
    EXPECT_EQ(Take(), (Events{"Hurried", "LeavingAmenity"}));
    EXPECT_FALSE(player.HasRequiredItem("_HC", 1));
    EXPECT_EQ(bird.GetSceneObject().GetComponentInParent<FurnitureEntity>(), nestEntity);
    // No frame has run since the check-in, so the routine has yet to announce the cooldown. It
    // does so, finds it already bought off and ends it in the same frame.
    EXPECT_EQ(Frame(), (Events{"BeginCooldown", "EndCooldown"})) << "the routine ends the cooldown at once";
    EXPECT_EQ(bird.Instance->LastHarvestTime, Start) << "the hurry leaves the harvest time";
}

TEST_F(BirdEntityTest, ATapAGivenUpStepAndAHurryEachPlayTheirSound) {
    WorldTests::SoundRig sound;
    audio = &sound.Make();
    BirdEntity& bird = CheckIn("_B001");
    struct Case {
        const char* action;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    // The cases share one guest and depend on their order. The unpaid hurry needs the cooldown of
    // the check-in, and the later two use up the sleep step and then the food step.
    const Case cases[] = {
        {"a hurry it cannot pay",
         [&] {
             bird.Hurry();
             EXPECT_TRUE(bird.IsOnCooldown()) << "unpaid, the cooldown stays";
         },
         {"event:/SFX/Hurry_Timer"}},
        {"a tap", [&] { EXPECT_TRUE(bird.Interact()); }, {"event:/UI/Close_Radial"}},
        {"a step carried out", [&] { bird.SkipCurrentHappinessTask(true); }, {}},
        {"a step given up", [&] { bird.SkipCurrentHappinessTask(false); }, {"event:/SFX/Skip_step"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Counts what was heard so far, so that each case is compared with its own new sounds
        // alone.
        const std::size_t before = sound.Played().size();
        c.act();
        const std::vector<std::string> played = sound.Played();
        EXPECT_EQ(
            std::vector<std::string>(played.begin() + static_cast<std::ptrdiff_t>(before), played.end()),
            c.heard);
        Frame(60); // past the sound's repeat window and the step's cooldown
    }
}

TEST_F(BirdEntityTest, TheSlotFindsTheWaitsToPayOffAmongWhatItHolds) {
    TreeSlotEntity& nestSlot = *slots.GetTreeSlotEntityByID("_T007");
    EXPECT_EQ(nestSlot.GetHurryableOccupant(), nullptr) << "an empty nest has nothing to hurry";
    // Both guests fit in the one nest and are on their check-in cooldown. The single lookup
    // answers the guest that came first, the list gives both in order of arrival.
    BirdEntity& first = CheckIn("_B001");
    BirdEntity& second = CheckIn("_B002");
    EXPECT_EQ(nestSlot.GetHurryableOccupant(), static_cast<IHurryable*>(&first));
    EXPECT_EQ(
        nestSlot.GetHurryableOccupants(),
        (std::vector<IHurryable*>{static_cast<IHurryable*>(&first), static_cast<IHurryable*>(&second)}));
    EXPECT_TRUE(slots.GetTreeSlotEntityByID("_T008")->GetHurryableOccupants().empty());
}

TEST_F(BirdEntityTest, TheRegistryRelaysEachGuestsEventsUntilTheGuestIsRemoved) {
    BirdEntityManager registry;
    registry.Initialise(creation, data, world, start, player, analytics);
    std::vector<std::string> heard;
    // Makes a handler for one event. The name is copied into it, because the parameter is gone by
    // the time the event is raised.
    const auto note = [&heard](const char* name) {
        return [&heard, name](BirdEntity&) { heard.push_back(name); };
    };
    registry.OnBirdArrived.Subscribe(note("Arrived"));
    registry.OnBirdDiscovered.Subscribe(note("Discovered"));
    registry.OnBirdBeginCooldown.Subscribe(note("BeginCooldown"));
    registry.OnBirdEndCooldown.Subscribe(note("EndCooldown"));
    registry.OnBirdHurried.Subscribe(note("Hurried"));
    registry.OnBirdFlownIn.Subscribe(note("FlownIn"));
    registry.OnBirdLeaving.Subscribe(note("Leaving"));
    registry.OnBirdHarvest.Subscribe(
        [&heard](BirdEntity&, const std::vector<QuantityTuple>&) { heard.push_back("Harvest"); });

    BirdEntity& known = CheckIn("_B002");
    // Marked before AddBird, which is where the registry decides whether a species is new.
    player.SetBirdDiscovered("_B002");
    registry.AddBird(known);
    EXPECT_EQ(heard, (std::vector<std::string>{"Arrived"})) << "its species was here before";
    heard.clear();
    BirdEntity& bird = CheckIn("_B001");
    registry.AddBird(bird);
    EXPECT_EQ(heard, (std::vector<std::string>{"Arrived", "Discovered"}));
    heard.clear();
    // An inactive object runs no routine, so this guest's cooldown cannot add entries that look
    // just like the other guest's.
    known.GetSceneObject().SetActive(false); // only the second guest's events from here

    Frame();
    // Raised by hand, as no flight takes place in this test.
    bird.OnFlownIn.Raise(bird);
    player.AddItem("_HC", 5);
    bird.Hurry();
    Frame();
    // BeginCooldown is there once. The hurry comes after the routine has announced it, so the
    // second frame has just the end to report.
    EXPECT_EQ(heard, (std::vector<std::string>{"BeginCooldown", "FlownIn", "Hurried", "EndCooldown"}));
    const auto logged = analyticsService.LoggedEvents();
    const auto hurry =
        std::find_if(logged.begin(), logged.end(), [](const auto& e) { return e.name == "Hurry"; });
    ASSERT_NE(hurry, logged.end());
    EXPECT_NE(std::find(hurry->parameters.begin(), hurry->parameters.end(),
                        Engine::AnalyticsParameter{"EntityID", std::string("_B001")}),
              hurry->parameters.end());
    // The wallet held 5 and the hurry cost 2, so the event has to be logged after the payment to
    // report 3.
    EXPECT_NE(std::find(hurry->parameters.begin(), hurry->parameters.end(),
                        Engine::AnalyticsParameter{"CurrencyRemaining", std::int64_t{3}}),
              hurry->parameters.end())
        << "what is left after paying 2 for the 60 s cooldown";

    heard.clear();
    registry.RemoveBird(bird);
    // The second removal has to be harmless, since a guest may be removed by a call and again when
    // its object is destroyed.
    registry.RemoveBird(bird);
    EXPECT_EQ(heard, (std::vector<std::string>{"Leaving"})) << "once";
    EXPECT_EQ(registry.GetBirds(), (std::vector<BirdEntity*>{&known}));
    // Removing a guest also takes its record out of the world, so the next save no longer holds
    // it.
    EXPECT_EQ(world.GetBirdInstances(), (std::vector<std::shared_ptr<BirdInstance>>{known.Instance}));
    heard.clear();
    bird.SkipCurrentHappinessTask(true);
    bird.Destroy();
    EXPECT_EQ(heard, std::vector<std::string>{}) << "a removed guest is no longer relayed";
}

TEST_F(BirdEntityTest, RewardsGrowWithHappinessAndDoubleForAVIP) {
    struct Case {
        float happiness;
        float bonus;
        std::int32_t quantity;
        Events expected;
        const char* reward = "_BC";
    };
    // Added up as a stay does it. As floats two thirds come out a hair above 2/3, so the extra on
    // 9 is just over 6 and is rounded up to 7.
    const float twoThirds = 1.0f / 3.0f + 1.0f / 3.0f;
    BirdEntity& bird = CheckIn("_B001");
    for (const Case& c :
         {Case{0.0f, 1.0f, 10, {"_BCx10"}}, Case{0.5f, 1.0f, 10, {"_BCx10", "_BCx5"}},
          Case{1.0f, 2.0f, 10, {"_BCx10", "_BCx30"}}, Case{twoThirds, 1.0f, 9, {"_BCx9", "_BCx7"}},
          Case{0.5f, 1.0f, 10, {"_C001x10", "_C001x5"}, "_R001"},
          Case{0.0f, 1.0f, 10, {"_C001x10"}, "_R001"}}) {
        Events got;
        // The base quantity is listed first and the extra, quantity x (factor - 1), second.
        // Happiness 1 with a bonus of 2 gives a factor of 4, so 10 brings 10 and 30. A factor of 1
        // adds no second entry.
        for (const QuantityTuple& item :
             bird.GenerateHappinessRewards({{c.reward, c.quantity}}, (c.happiness + 1.0f) * c.bonus))
            got.push_back(item.id + "x" + std::to_string(item.quant));
        EXPECT_EQ(got, c.expected) << c.reward << " happiness " << c.happiness << " bonus " << c.bonus;
    }
    EXPECT_EQ(bird.VIPRewardBonus(), 1.0f);
    EXPECT_EQ(CheckIn("_B001", "_V001").VIPRewardBonus(), 2.0f);
}

TEST_F(BirdEntityTest, ThePreferredNestIsThePreferenceOrBetter) {
    struct Case {
        const char* nest;
        bool preferred;
    };
    BirdEntity& bird = CheckIn("_B001");
    // Nests are ranked by their ID alone: _F003 is not in the master data and has no other field
    // filled in, yet it counts as better than the preferred _F002.
    for (const Case& c : {Case{"_F001", false}, Case{"_F002", true}, Case{"_F003", true}}) {
        FurnitureData nest;
        nest.id = c.nest;
        EXPECT_EQ(bird.IsInPreferableNest(nest), c.preferred) << c.nest;
    }
}

TEST_F(BirdEntityTest, PersonalitiesComeFromTheVIPOrTheOrdinaryFour) {
    EXPECT_EQ(CheckIn("_B001", "_V001").Instance->Personality, PersonalityType::Quirky);
    // A VIP the master data does not know is treated as an ordinary guest. Which of the ordinary
    // personalities it gets is not fixed, so the test asks just for one from the list.
    const PersonalityType unknown = CheckIn("_B001", "_V404").Instance->Personality;
    EXPECT_NE(std::find(BirdEntity::APPLICABLE_PERSONALITY_TYPES.begin(),
                        BirdEntity::APPLICABLE_PERSONALITY_TYPES.end(), unknown),
              BirdEntity::APPLICABLE_PERSONALITY_TYPES.end());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Unknown VIP _V404"));
}

TEST_F(BirdEntityTest, AWakeStepWithoutAnItemIsNoSleep) {
    BirdEntity& bird = CheckIn("_B002");
    Frame();
    // Two frames are needed: the first starts the cooldown of the check-in, this one ends it, and
    // only then is the wake step taken.
    Frame(60);
    bird.SkipCurrentHappinessTask(true);
    EXPECT_EQ(Frame(), (Events{"Wake", "BeginCooldown"}));
    EXPECT_FALSE(bird.IsSleeping()) << "a wake step does not snore";
    Frame(60);
    // The state of having woken belongs to the end of a sleep step, as in the long stay above, and
    // not to this activity.
    EXPECT_FALSE(bird.IsWoke());
}

TEST_F(BirdEntityTest, StepsOutsideTheStayHaveNoActivityOrItem) {
    BirdEntity& bird = CheckIn("_B002");
    // Past the three steps of the stay, as a damaged save or a shortened species might leave it.
    // The calls without an argument read this stored step and must not index the lists with it.
    bird.Instance->HappinessStep = 7;
    EXPECT_FALSE(bird.GetActivity());
    EXPECT_FALSE(bird.GetActivity(-2));
    EXPECT_TRUE(bird.CurrentHappinessItems().IsEmpty());
    EXPECT_FALSE(bird.DoesHappinessStepInvolveItems(7));
    // A step given as an argument is looked up on its own, whatever the stored one says.
    EXPECT_EQ(bird.GetActivity(1), BirdActivity::Wake);
}

TEST_F(BirdEntityTest, ASavedGuestComesBackToItsNestOrItsAmenity) {
    struct Case {
        const char* name;
        std::int32_t step;
        const char* visit; // "amenity", "gone" or none
        std::int64_t elapsed;
        bool onCooldown;
        bool atAmenity;
        std::int32_t stepAfter;
        Events whileLoading;
    };
    // The cooldown is 60 s, so 30 s elapsed leaves it running and 61 s has it over. A visit goes
    // with step 4 because the step moves on as soon as the amenity step is settled. Step 9 is
    // brought back to 4, the last of five.
    const Case cases[] = {
        {"resting", 2, "", 30, true, false, 2, {}},
        {"cooldown over while closed", 2, "", 61, false, false, 2, {"EndCooldown"}},
        {"visiting", 4, "amenity", 30, true, true, 4, {}},
        {"visiting, cooldown over", 4, "amenity", 61, false, false, 4, {"LeavingAmenity", "EndCooldown"}},
        {"amenity gone", 4, "gone", 30, true, false, 4, {}},
        {"step outside the stay", 9, "", 30, true, false, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Put together without CheckIn, which would go through Construct and begin a new stay.
        auto* bird = Engine::SceneObject::Create("Bird")->AddComponent<BirdEntity>();
        bird->Initialize(data, player, pools, furniture, slots, analytics);
        Listen(*bird);
        auto record = std::make_shared<BirdInstance>();
        record->DataID = "_B001";
        record->SlotID = "_T007";
        record->FurnitureInstanceID = nestEntity->InstanceID();
        record->HappinessStep = c.step;
        record->IsOnCooldown = true;
        record->LastHarvestTime = Start - c.elapsed;
        const std::string visit = c.visit;
        if (visit == "amenity") record->FurnitureVisitID = amenityEntity->InstanceID();
        if (visit == "gone") record->FurnitureVisitID = "gone";
        ASSERT_TRUE(bird->DeserialiseBird(record));
        // What happens inside DeserialiseBird, before any frame: a cooldown that ran out while the
        // game was closed is ended there, and a visitor is sent home first.
        EXPECT_EQ(Take(), c.whileLoading);
        EXPECT_EQ(bird->IsOnCooldown(), c.onCooldown);
        EXPECT_EQ(Seat(*bird), c.atAmenity ? amenityEntity : nestEntity);
        EXPECT_EQ(record->FurnitureVisitID.empty(), !c.atAmenity);
        EXPECT_EQ(bird->HappinessStep(), c.stepAfter);
        // The routine announces the cooldown for every loaded guest. Where it was already over,
        // EndCooldown is raised once more here, so a listener can hear it twice for one saved
        // guest.
        EXPECT_EQ(Frame(), c.onCooldown ? Events{"BeginCooldown"} : (Events{"BeginCooldown", "EndCooldown"}));
        // Also clears the nest and the amenity for the next case, as all cases use the same
        // furniture.
        bird->Destroy();
        EXPECT_TRUE(nestEntity->IsEmpty()) << "a guest leaving, visitor or not, frees its nest";
        EXPECT_TRUE(amenityEntity->IsEmpty());
    }
}

TEST_F(BirdEntityTest, ASavedGuestWithoutItsNestIsNotSeated) {
    auto* bird = Engine::SceneObject::Create("Bird")->AddComponent<BirdEntity>();
    bird->Initialize(data, player, pools, furniture, slots, analytics);
    auto record = std::make_shared<BirdInstance>();
    record->DataID = "_B001";
    // The species is known but the slot is not, so there is no nest to return to. The record is
    // refused and the guest keeps no instance.
    record->SlotID = "_T404";
    EXPECT_FALSE(bird->DeserialiseBird(record));
    EXPECT_FALSE(bird->Instance);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "has no species, slot or nest"));
}

TEST_F(BirdEntityTest, ACheckedOutGuestLeavesTheSaveAtOnceAndTheRegistryOnce) {
    BirdEntityManager registry;
    registry.Initialise(creation, data, world, start, player, analytics);
    BirdEntity& leaving = CheckIn("_B002");
    BirdEntity& staying = CheckIn("_B001");
    registry.AddBird(leaving);
    registry.AddBird(staying);
    int left = 0;
    registry.OnBirdLeaving.Subscribe([&](BirdEntity& bird) {
        EXPECT_EQ(&bird, &leaving);
        ++left;
    });
    // Both cooldowns are counted from the check-in, before any routine has run.
    EXPECT_EQ(registry.GetGuestCooldownsRemaining(), (std::vector<std::int64_t>{60, 60}));
    Frame();
    Frame(60);
    // The short stay goes check-in, wake, check-out. This settles the wake step, and one more
    // cooldown has to pass before the last.
    leaving.SkipCurrentHappinessTask(true);
    Frame();
    Frame(60);
    leaving.SkipCurrentHappinessTask(true); // the check-out, with the fly-out still to come
    EXPECT_EQ(world.GetBirdInstances(), (std::vector<std::shared_ptr<BirdInstance>>{staying.Instance}))
        << "a save made during the fly-out must not bring the guest back to be paid again";
    // The record goes at the check-out, but the guest counts as present until its object is
    // destroyed, as it is still to be seen flying off.
    EXPECT_EQ(left, 0);
    leaving.Destroy();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(registry.GetBirds(), (std::vector<BirdEntity*>{&staying}));
    EXPECT_EQ(world.GetBirdInstances().size(), 1u);

    auto unknown = std::make_shared<BirdInstance>();
    unknown->DataID = "_B404";
    EXPECT_THROW(registry.CreateBirdInWorldFromInstance(unknown, *nestEntity), std::invalid_argument);
    EXPECT_EQ(world.GetBirdInstances().size(), 1u) << "an unknown species is refused before anything changes";
    EXPECT_EQ(registry.GetBirds().size(), 1u);
}

TEST_F(BirdEntityTest, RemovingFurnitureNeverStrandsItsGuests) {
    BirdEntity& bird = CheckIn("_B001");
    bird.SendBirdToFurniture(*amenityEntity); // a tap on it now opens the reservation list: the game's test
    Take();
    // The guest is away at the amenity and still holds its place here, so the nest counts as
    // occupied.
    EXPECT_FALSE(nestEntity->Destroy(false)) << "a nest with a guest stays";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "still has guests"));
    EXPECT_EQ(world.GetFurnitureInstances().size(), 2u);
    // Visitors do not hold an amenity back. They are sent to their nests before it goes; otherwise
    // the guest's object, which hangs under it, would go with it.
    EXPECT_TRUE(amenityEntity->Destroy(false));
    EXPECT_EQ(Take(), Events{"LeavingAmenity"});
    EXPECT_TRUE(bird.Instance->FurnitureVisitID.empty());
    EXPECT_EQ(Seat(bird), nestEntity) << "the visitor went home first";
}

TEST_F(BirdEntityTest, AVIPPutsOnItsOwnAccessoriesThenItsSpecies) {
    Engine::RenderComponentTypes::Register(registry);
    // Points at the fixture's template loader and lists the names to be offered: the folder
    // followed by each accessory ID.
    AccessoryTemplates bound{&templates, {}};
    for (const char* id : {"_X015", "_X016", "_X018"})
        bound.names.push_back(std::string(AccessoryTemplates::Folder) + id);
    AccessoriesManager accessories;
    accessories.Initialise(Engine::Inject<AccessoryTemplates, "AccessoryTemplates">(bound));
    std::vector<std::vector<std::string>> worn;
    // A new guest and a loaded one are dressed on separate paths, and both must end with the same
    // accessories in the same order.
    for (bool saved : {false, true}) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Bird");
        Engine::SceneObject* animator = Engine::SceneObject::Create("Animator", object);
        animator->SetActive(false);
        Engine::SceneObject::Create("Head", Engine::SceneObject::Create("Rig", animator));
        // The root bone is set while the object is inactive, so that the finder wakes with a name
        // to search from. The Head bone has to lie below it.
        animator->AddComponent<BoneFinder>()->RootBone = "Rig";
        animator->SetActive(true);
        auto* accessorisor = object->AddComponent<Accessorisor>();
        // Picks the attachment made for this model; the accessories in SetUp are fitted to this
        // one alone.
        accessorisor->Model = "LoveBird";
        accessorisor->Initialize(accessories, data, world);
        auto* bird = object->AddComponent<BirdEntity>();
        bird->Initialize(data, player, pools, furniture, slots, analytics);
        auto record = std::make_shared<BirdInstance>();
        record->DataID = "_B030";
        record->VIPID = "_V002";
        // The record names the slot and no furniture, which is enough for the saved guest to find
        // its nest.
        record->SlotID = "_T007";
        if (saved)
            ASSERT_TRUE(bird->DeserialiseBird(record));
        else
            bird->Construct(record, *nestEntity);
        worn.emplace_back();
        for (const AccessoryData* accessory : accessorisor->CurrentAccessories())
            worn.back().push_back(accessory->id);
    }
    // The species' crown comes last and so takes the place of the VIP's straw hat.
    EXPECT_EQ(worn[0], (std::vector<std::string>{"_X016", "_X018"})) << "at check-in";
    EXPECT_EQ(worn[1], (std::vector<std::string>{"_X016", "_X018"})) << "back from the save";
    EXPECT_TRUE(world.GetAccessorySets().empty()) << "a guest's accessories are not saved";
}

TEST_F(BirdEntityTest, AnUnknownSpeciesChangesNothing) {
    auto* bird = Engine::SceneObject::Create("Bird")->AddComponent<BirdEntity>();
    bird->Initialize(data, player, pools, furniture, slots, analytics);
    auto record = std::make_shared<BirdInstance>();
    record->DataID = "_B404";
    // The species is looked up before the record or the nest is touched, so a caller that catches
    // this can carry on with both as they were.
    EXPECT_THROW(bird->Construct(record, *nestEntity), std::invalid_argument);
    EXPECT_EQ(record->HappinessStep, 0);
    EXPECT_TRUE(record->SlotID.empty());
    EXPECT_TRUE(nestEntity->IsEmpty());
}

} // namespace
