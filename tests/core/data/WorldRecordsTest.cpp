/*
 * Tests the world save as JSON and the small rules of the records inside it. SampleWorld fills a
 * world with awkward values, and the tests write it, read text over a live world and compare the
 * text or single fields. Reading is an overwrite: keys in the text replace values, absent keys
 * leave them, and a failed read changes nothing. The last tests cover members computed from stored
 * fields and the provider that lists instances.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/WorldInstance.h"
#include "engine/runtime/UtcClock.h"
#include "support/LogCapture.h"

using namespace Quillmere;
using Engine::Json::FromJsonOverwrite;
using Engine::Json::ToJson;

namespace {

// A world with one of everything, and the awkward values: 64-bit stamps, floats, a VIP, nested reservation.
WorldInstance SampleWorld() {
    WorldInstance world;
    world.SetIsNewSave(false);
    auto& player = world.PlayerInstance;
    player.TimeCheated = 3600;
    player.CurrentItems = {{"_S001", 1}, {"_BC", 200}, {"_HC", 10}};
    player.CompletedTutorialSteps = {"_U001"};
    player.Level = 4;
    player.GuestSatisfactions = {0.8f, 1.0f, 0.35f};
    player.BirdCollectionData.push_back({});
    player.BirdCollectionData.back().id = "_B001";
    player.BirdCollectionData.back().VisitCount = 2;
    BirdTask task;
    task.birdID = "_B004";
    task.rewards = {{"_XP", 20}};
    // The player's list holds the flat form, so a typed task has to be converted before it is
    // added.
    player.CurrentTasks.push_back(task.ConvertToSupertask());
    player.lastReservationTimestamp = 1767225600;
    player.LastShopFyberAdTimestamp = 1767225601;

    auto bird = std::make_shared<BirdInstance>();
    bird->DataID = "_B004";
    bird->VIPID = "_V001";
    bird->HappinessStep = 3;
    bird->HappinessStepsCompleted = {true, false, true, false, false};
    bird->Personality = PersonalityType::Grumpy;
    bird->Happiness = 0.8f;
    bird->LastHarvestTime = 9007199254740993LL; // beyond double precision
    world.BirdInstances.AddInstance(bird);

    auto reservation = std::make_shared<ReservationInstance>();
    reservation->maxTime = 900;
    reservation->birdInstance.DataID = "_B001";
    world.ReservationInstances.AddInstance(reservation);

    auto review = std::make_shared<BirdReviewInstance>();
    review->Rating = 4.0f;
    review->BaseRewards = {{"_BC", 12}};
    world.ReviewInstances.AddInstance(review);
    world.FurnitureInstances.AddInstance(std::make_shared<FurnitureInstance>());
    world.PlantInstances.AddInstance(std::make_shared<PlantInstance>());
    world.DeliveryInstances.AddInstance(std::make_shared<DeliveryInstance>());
    world.AccessorySetInstances.AddInstance(std::make_shared<AccessorySetInstance>());
    return world;
}

} // namespace

TEST(WorldInstance, RoundTripsByteForByte) {
    for (const WorldInstance& world : {WorldInstance(), SampleWorld()}) {
        const std::string text = ToJson(world);
        WorldInstance fresh;
        ASSERT_TRUE(FromJsonOverwrite(text, fresh));
        // Comparing text covers every written field without needing equality on the records. It
        // also shows that ids made for the new objects were replaced by the saved ones.
        EXPECT_EQ(ToJson(fresh), text);
    }
    const std::string text = ToJson(SampleWorld());
    // The number is 2^53 + 1. Passing through a double would turn it into 9007199254740992, so
    // this guards the whole 64-bit path.
    EXPECT_NE(text.find(R"("LastHarvestTime":9007199254740993)"), std::string::npos);
    // Floats are written in their short form: 0.8f widened to double would print as
    // 0.800000011920929. A whole value keeps its ".0".
    EXPECT_NE(text.find(R"("GuestSatisfactions":[0.8,1.0,0.35])"), std::string::npos);
}

TEST(WorldInstance, NewWorldWritesEveryKeyWithItsDefault) {
    const std::string text = ToJson(WorldInstance());
    // rfind with position 0 succeeds only if the text begins with this pattern, so the order of
    // the keys is fixed along with their defaults.
    EXPECT_EQ(text.rfind(R"({"SaveInformationInstance":{"ShouldResetStateOnLoad":false,"DataValid":true,)"
                         R"("SaveVersion":3,"IsNewSave":true},"PlayerInstance":{"TimeCheated":0,)",
                         0),
              0u);
    EXPECT_NE(
        text.find(R"("LastShopFyberAdTimestamp":-1,"UnlockedAccessories":[],"GrantedTransactionIDs":[]},)"
                  R"("GameTreeInstance":{"DataID":"003"},)"
                  R"("BirdInstances":{"Items":[]},)"),
        std::string::npos);
    // Neither of these names may reach the save; the start time, for one, is worked out in each
    // run.
    EXPECT_EQ(text.find("ForceCompleteAllTutorials"), std::string::npos);
    EXPECT_EQ(text.find("GameStartTimeStamp"), std::string::npos);
}

TEST(WorldInstance, AbsentTextListsAndRecordsAreWrittenAsEmptyOrDefault) {
    WorldInstance world;
    // Three kinds of null are read here: a text, a nested record and a list. None of them makes
    // the read fail.
    const char* sparse = R"({"BirdInstances":{"Items":[{"DataID":"_B001","VIPID":null}]},)"
                         R"("ReservationInstances":{"Items":[{"birdInstance":null}]},)"
                         R"("PlayerInstance":{"CurrentItems":null}})";
    ASSERT_TRUE(FromJsonOverwrite(sparse, world));
    const auto& bird = *world.BirdInstances.Items.at(0);
    EXPECT_FALSE(bird.IsVIP());
    // Without a VIP id the lookup falls back to the bird's own data id.
    EXPECT_EQ(bird.GetVIPOrDataID(), "_B001");
    const std::string text = ToJson(world);
    EXPECT_NE(text.find(R"("VIPID":"")"), std::string::npos);
    EXPECT_NE(text.find(R"("CurrentItems":[])"), std::string::npos);
    // The null guest is written as a full default record with an id, and not as null.
    EXPECT_NE(text.find(R"("birdInstance":{"InstanceID":")"), std::string::npos);
    EXPECT_NE(text.find(R"("HappinessStepsCompleted":[false,false,false,false,false])"), std::string::npos);
}

TEST(WorldInstance, ReadRecordsKeepTheirSavedIdsAndThoseWithoutOneGetAFreshGuid) {
    WorldInstance world;
    // The four birds cover the cases in turn: two without an id, one with a saved id and one with
    // an empty id. The stays do the same for a nested guest that is absent, lacks an id or has
    // one.
    ASSERT_TRUE(FromJsonOverwrite(R"({"BirdInstances":{"Items":[{"DataID":"_B001"},{"DataID":"_B002"},)"
                                  R"({"InstanceID":"saved-bird"},{"InstanceID":""}]},)"
                                  R"("ReservationInstances":{"Items":[{"InstanceID":"saved-stay"},)"
                                  R"({"birdInstance":{"DataID":"_B003"}},)"
                                  R"({"birdInstance":{"InstanceID":"saved-guest"}}]}})",
                                  world));
    const auto& birds = world.BirdInstances.Items;
    // Ends the test on a wrong size, as the indexed reads below would run past the end.
    ASSERT_EQ(birds.size(), 4u);
    EXPECT_TRUE(Engine::Guid::IsGuidText(birds[0]->InstanceID));
    EXPECT_TRUE(Engine::Guid::IsGuidText(birds[1]->InstanceID));
    // Each record needs a guid of its own; one value shared by all the records read would make
    // lookups by id ambiguous.
    EXPECT_NE(birds[0]->InstanceID, birds[1]->InstanceID);
    EXPECT_EQ(birds[2]->InstanceID, "saved-bird");
    EXPECT_EQ(birds[3]->InstanceID, ""); // saved so, kept so

    const auto& stays = world.ReservationInstances.Items;
    ASSERT_EQ(stays.size(), 3u);
    EXPECT_EQ(stays[0]->InstanceID, "saved-stay");
    EXPECT_TRUE(Engine::Guid::IsGuidText(stays[0]->birdInstance.InstanceID)) << "a guest not in the text";
    EXPECT_TRUE(Engine::Guid::IsGuidText(stays[1]->InstanceID));
    EXPECT_TRUE(Engine::Guid::IsGuidText(stays[1]->birdInstance.InstanceID)) << "a guest without an id";
    EXPECT_EQ(stays[1]->birdInstance.DataID, "_B003");
    EXPECT_EQ(stays[2]->birdInstance.InstanceID, "saved-guest");
}

TEST(WorldInstance, MissingKeysKeepTheLiveValues) {
    WorldInstance world = SampleWorld();
    // The text names a single key, so everything else in the sample must survive, including
    // neighbours in the same record.
    ASSERT_TRUE(FromJsonOverwrite(R"({"PlayerInstance":{"Level":9}})", world));
    EXPECT_EQ(world.PlayerInstance.Level, 9);
    EXPECT_EQ(world.PlayerInstance.LastShopFyberAdTimestamp, 1767225601);
    EXPECT_EQ(world.PlayerInstance.CurrentItems.size(), 3u);
    EXPECT_EQ(world.BirdInstances.Items.size(), 1u);

    // A bad value anywhere leaves the world exactly as it was.
    const std::string before = ToJson(world);
    // Level is text here and not a number, so the whole read is refused.
    EXPECT_FALSE(FromJsonOverwrite(R"({"PlayerInstance":{"Level":"high"}})", world));
    EXPECT_EQ(ToJson(world), before);
}

TEST(WorldInstance, DerivedMembers) {
    BirdInstance bird;
    EXPECT_EQ(bird.CurrentHappinessStep(), 0);
    bird.HappinessStep = 3;
    // With HappinessStep at 3 the current step is 2, and that number is also the index into the
    // completed flags, which is why flag 2 is the one to set.
    bird.HappinessStepsCompleted[2] = true;
    EXPECT_EQ(bird.CurrentHappinessStep(), 2);
    EXPECT_TRUE(bird.WasCurrentHappinessStepCompleted());
    EXPECT_TRUE(Engine::Guid::IsGuidText(bird.InstanceID));

    ReservationInstance reservation;
    reservation.ReservationStartTime = 1000;
    // No maximum time has been set yet, and such a reservation does not expire even long after its
    // start.
    EXPECT_FALSE(reservation.Expired(1'000'000));
    reservation.maxTime = 900;
    // The end is 1000 + 900 = 1900, and that second already counts as expired, while 1899 does
    // not.
    EXPECT_FALSE(reservation.Expired(1899));
    EXPECT_TRUE(reservation.Expired(1900));
    EXPECT_EQ(reservation.SpentDuration(1900), 900);

    // The clock is shared by the whole process. It is set before the player is made, as the start
    // time is taken from it, and the system clock must be restored afterwards for other tests.
    Engine::UtcClock::Set(1767225600);
    EXPECT_EQ(PlayerInstance().GameStartTimeStamp(), 1767225600); // the start of this run
    Engine::UtcClock::UseSystemClock();

    FurnitureInstance nest;
    nest.totalCharges = 3;
    nest.chargesUsed = 1;
    EXPECT_EQ(nest.ChargesRemaining(), 2);
}

TEST(ItemInstanceProvider, IdentityListAndLookups) {
    BirdInstanceProvider birds;
    auto first = std::make_shared<BirdInstance>();
    auto twin = std::make_shared<BirdInstance>(*first); // same instance id, another object
    twin->DataID = "_B004";
    EXPECT_EQ(birds.AddInstance(first), first);
    // Adding the same object twice keeps one entry. The test is on the object and not on its id,
    // so the twin below is listed although it shares the id.
    birds.AddInstance(first);
    EXPECT_EQ(birds.Items.size(), 1u);
    birds.AddInstance(twin);
    EXPECT_EQ(birds.Items.size(), 2u);
    // Two entries now carry this id, and the lookup returns the one added first.
    EXPECT_EQ(birds.GetByUniqueID(first->InstanceID), first);
    EXPECT_EQ(birds.GetByDataID("_B004"), twin);
    EXPECT_EQ(birds.GetAllUniqueIDs(), (std::vector<std::string>{first->InstanceID, first->InstanceID}));

    // An unknown id gives null and leaves the list as it was.
    EXPECT_EQ(birds.RemoveInstanceForUniqueID("unknown"), nullptr);
    EXPECT_EQ(birds.Items.size(), 2u);
    EXPECT_EQ(birds.RemoveInstance(twin), twin);
    EXPECT_EQ(birds.RemoveInstance(twin), twin); // not listed: nothing changes
    EXPECT_EQ(birds.Items.size(), 1u);
    // With the twin gone, the shared id can only mean the first object, and removing it empties
    // the list for the check below.
    EXPECT_EQ(birds.RemoveInstanceForUniqueID(first->InstanceID), first);

    TestSupport::LogCapture log;
    // An empty list has nothing to draw from, so the result is nullopt together with an error in
    // the log. The capture has to exist before this call.
    EXPECT_EQ(birds.GetRandomUniqueID(), std::nullopt);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No item instances in DB"));
}
