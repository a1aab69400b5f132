// A guest's stay in the running game from the demo world: checked in to the fresh nest with its
// species' own template, its steps carried out with the clock driven by hand, its check-out paid once
// and its record gone from the save before it leaves; and saved guests coming back at the next start
// (resting, their cooldown run out while the game was closed, visiting an amenity, the amenity gone,
// saved during the fly-out), the one on its check-in step flying in; and every body type built as its
// species class, each species in its own skin.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "economy/player/PlayerManager.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/UtcClock.h"
#include "world/birds/BirdAnimator.h"
#include "world/birds/BirdEntity.h"
#include "world/birds/PerchingBirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/managers/ObjectCreationManager.h"

namespace {

using namespace Quillmere;
using nlohmann::json;

// Runs guests through check-in, timed steps, check-out and reload, and checks the live bird, its
// saved record and the player's balance against each other. A stay is driven by moving the UTC
// clock past a cooldown, running a frame and then completing the current step. Reload tests write
// a world as JSON into the fixture's folder and start the game from it, either from an edited demo
// world or from one the running game has just serialised. After a restart the managers and
// furniture are fetched again, because those of the earlier launch belong to the earlier game.
constexpr const char* DemoWorld = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
constexpr const char* NestID = "5c1f0a6e-0003-4d2b-9a51-3f6f2b7c0003";    // the demo world's "_F003"
constexpr const char* AmenityID = "5c1f0a6e-0007-4d2b-9a51-3f6f2b7c0007"; // its "_F007"

class GuestStay : public AppTests::GameFixture {
protected:
    // Searches by the kind of furniture, not by instance, and returns the first match in the
    // manager's order, or null when no piece has that data ID.
    FurnitureEntity* FurnitureOf(const std::string& dataID) {
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture()) {
            if (piece->DataID() == dataID) return piece;
        }
        return nullptr;
    }
    // Moves the clock past the cooldown and lets the guest's routine see it.
    void CooldownPasses(const BirdEntity& bird) {
        // Adds the whole cooldown to the present time and not just what remains of it, so the step
        // is due however much has already elapsed. The extra second puts the clock past the
        // boundary instead of exactly on it.
        Engine::UtcClock::Set(Engine::UtcClock::Now() + bird.Data.cooldown + 1);
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    // Starts the game from `world`, hears the first guest's cooldown events from its first frame on, and
    // runs the guests' first frames.
    void StartWith(const json& world, std::vector<std::string>& events) {
        const std::filesystem::path path = folder.Path() / "Saved.json";
        ASSERT_TRUE(Engine::Files::WriteTextAtomic(path, world.dump()));
        GameComposition::Options options = Unattended();
        options.world = path;
        StartGame(options);
        // Raised before the waits below, because GameLoaded is asked about the running number of
        // loads: the second StartWith in a test has to wait for load 2, not be satisfied by load
        // 1.
        ++launches;
        // Stops as soon as the first guest exists, which can be before loading is finished.
        // Waiting for the load alone could let the cooldown events be raised before anyone has
        // subscribed.
        ASSERT_TRUE(RunUntil([&] {
            Engine::Container* main = MainSceneContainer();
            return GameLoaded(launches) || (main && !main->Resolve<BirdEntityManager>().GetBirds().empty());
        }));
        // A world without guests gets here through the GameLoaded half of the wait, and then there
        // is nobody to subscribe to.
        if (!Main<BirdEntityManager>().GetBirds().empty()) {
            BirdEntity& guest = *Main<BirdEntityManager>().GetBirds().front();
            // The handlers write into the caller's vector by reference, in the order the events
            // are raised, so a test can compare the whole sequence.
            guest.OnBeginCooldown.Subscribe([&](BirdEntity&) { events.push_back("BeginCooldown"); });
            guest.OnEndCooldown.Subscribe([&](BirdEntity&) { events.push_back("EndCooldown"); });
        }
        // The first wait may have ended early on the guest's appearance, so the load itself is
        // still awaited before a test looks at the world.
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(launches); }));
        RunFrames(2, 1.0f / 60.0f); // the guests' first frames
    }
    int launches = 0;
};

TEST_F(GuestStay, AGuestChecksInStaysItsStepsAndIsPaidOnceAsItLeaves) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    // Puts the clock at the present by hand before the check-in, so the first cooldown starts on
    // the same clock that CooldownPasses moves later.
    Engine::UtcClock::Set(Engine::UtcClock::Now());
    FurnitureEntity* nest = FurnitureOf("_F001");
    ASSERT_NE(nest, nullptr);

    auto record = std::make_shared<BirdInstance>();
    record->DataID = "_B001"; // a perching bird preferring this nest
    BirdEntityManager& registry = Main<BirdEntityManager>();
    BirdEntity* bird = registry.CreateBirdInWorldFromInstance(record, *nest);
    // The charge is spent here as a step of its own after the guest has been created in the nest.
    nest->UseCharge();
    ASSERT_NE(dynamic_cast<PerchingBirdEntity*>(bird), nullptr);
    EXPECT_EQ(bird->GetSceneObject().GetName(), "PerchingBird");
    EXPECT_NE(bird->GetSceneObject().FindChild("Animator"), nullptr);
    EXPECT_EQ(bird->GetSceneObject().GetComponentInParent<FurnitureEntity>(), nest);
    EXPECT_TRUE(record->HappinessStepsCompleted[0]) << "its preferred nest";
    // The save is searched for the instance ID as plain text. The same search after the check-out
    // has to find nothing, so this check proves that the ID was there to begin with.
    EXPECT_NE(World().ToJson().find(record->InstanceID), std::string::npos);
    int taps = 0;
    bird->OnInteract.Subscribe([&](BirdEntity&) { ++taps; });
    TapWorldObject(bird->GetSceneObject());
    EXPECT_EQ(taps, 1) << "a tap on the guest reaches it through the camera";
    // Both counters start after the check-in, so the harvests counted are those of the four later
    // steps: sleep, wake, food and check-out.
    int harvests = 0, leaving = 0;
    bird->OnHarvest.Subscribe([&](BirdEntity&, const std::vector<QuantityTuple>&) { ++harvests; });
    registry.OnBirdLeaving.Subscribe([&](BirdEntity&) { ++leaving; });

    CooldownPasses(*bird);
    bird->SkipCurrentHappinessTask(true); // sleep
    CooldownPasses(*bird);
    bird->SkipCurrentHappinessTask(true); // wake
    CooldownPasses(*bird);
    // Two portions are added and afterwards not even one may be left, so the step has to consume
    // both. This step uses DoCurrentHappinessTask, which takes the food, where the others are
    // skipped.
    Main<PlayerManager>().AddItem("_C001", 2);
    EXPECT_TRUE(bird->DoCurrentHappinessTask());
    EXPECT_FALSE(Main<PlayerManager>().HasRequiredItem("_C001", 1)) << "the food is taken";
    CooldownPasses(*bird);
    // Read just before the check-out so that anything earned by the earlier steps is already
    // included. The check-out alone must then add at least 5.
    const auto coins = Main<PlayerManager>().GetItemQuant("_BC");
    bird->SkipCurrentHappinessTask(true); // check-out
    EXPECT_EQ(harvests, 4);
    EXPECT_GE(Main<PlayerManager>().GetItemQuant("_BC"), coins + 5);
    EXPECT_EQ(World().ToJson().find(record->InstanceID), std::string::npos)
        << "paid, its record leaves the save before the fly-out";

    // Destroys the guest directly instead of waiting for the fly-out to end. The frame that
    // follows lets the removal go through before the registry and the nest are examined.
    bird->Destroy();
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(leaving, 1);
    // The pointer is only compared with the list's entries and not dereferenced, since the bird
    // has been destroyed by now.
    EXPECT_EQ(std::count(registry.GetBirds().begin(), registry.GetBirds().end(), bird), 0);
    EXPECT_TRUE(nest->IsEmpty());
}

TEST_F(GuestStay, ASavedGuestIsSeatedAgainAtTheNextStart) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    auto record = std::make_shared<BirdInstance>();
    record->DataID = "_B003"; // a love bird
    Main<BirdEntityManager>().CreateBirdInWorldFromInstance(record, *FurnitureOf("_F001"));
    const std::filesystem::path saved = folder.Path() / "WithGuest.json";
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(saved, World().ToJson()));

    GameComposition::Options options = Unattended();
    options.world = saved;
    StartGame(options);
    // The first start in this test was load 1, so the restarted game is ready at load 2.
    // StartWith's own counter plays no part here.
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    const auto& guests = Main<BirdEntityManager>().GetBirds();
    ASSERT_EQ(guests.size(), 4u) << "the demo world's three and the new one";
    // The new guest was added after the demo world's three, and the save keeps that order, so it
    // is the last one.
    EXPECT_EQ(guests.back()->InstanceID(), record->InstanceID);
    EXPECT_EQ(guests.back()->GetSceneObject().GetName(), "LoveBird");
    EXPECT_EQ(guests.back()->GetSceneObject().GetComponentInParent<FurnitureEntity>(), FurnitureOf("_F001"));
    // The progress made at check-in is kept: the guest resumes at step 1 instead of starting its
    // stay again at step 0.
    EXPECT_EQ(guests.back()->HappinessStep(), 1);
}

TEST_F(GuestStay, EachModelIsBuiltAsItsSpeciesWithItsOwnSkinAtCheckInAndFromTheSave) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    ObjectCreationManager& creation = Main<ObjectCreationManager>();
    FurnitureEntity* nest = FurnitureOf("_F001");
    ASSERT_NE(nest, nullptr);
    struct Case {
        const char* species;
        const char* object;
    };
    // The first two entries share one body but are different species. The skin comparison below
    // relies on them being at positions 0 and 1.
    const Case cases[] = {{"_B001", "PerchingBird"},
                          {"_B002", "PerchingBird"},
                          {"_B003", "LoveBird"},
                          {"_B012", "KingfisherBird"},
                          {"_B016", "KingfisherLongTailBird"}};
    std::vector<BirdEntity*> built;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        auto record = std::make_shared<BirdInstance>();
        record->DataID = c.species;
        // The creation manager is called directly here, without the bird registry. The slot and
        // nest IDs are filled in by hand because DeserialiseBird receives nothing but the record
        // and has to find the seat from it.
        record->SlotID = nest->TreeSlotID();
        record->FurnitureInstanceID = nest->InstanceID();
        BirdEntity* bird = creation.CreateBirdEntity(record, *nest);
        ASSERT_NE(bird, nullptr);
        EXPECT_EQ(bird->GetSceneObject().GetName(), c.object);
        // A copy gives the second bird a record of its own with the same contents, so the two
        // birds do not share one mutable instance.
        auto again = std::make_shared<BirdInstance>(*record);
        BirdEntity* saved = creation.DeserialiseBird(again);
        ASSERT_NE(saved, nullptr) << "seated again in the same nest";
        EXPECT_EQ(saved->GetSceneObject().GetName(), c.object);
        // Both expressions are dereferenced base pointers, so typeid compares the actual classes.
        // Equal object names alone would not show that the save path builds the same class as the
        // check-in.
        EXPECT_EQ(typeid(*saved), typeid(*bird));
        built.push_back(bird);
    }
    // Gives no value until the bird has both a mesh and a shared material, which lets the wait
    // below poll it while the model is still being set up.
    const auto skin = [](BirdEntity* bird) -> std::optional<Engine::Colour> {
        auto* mesh = bird->GetSceneObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
        if (!mesh || !mesh->GetSharedMaterial()) return std::nullopt;
        return mesh->GetSharedMaterial()->GetColour("_Color");
    };
    // Both colours must exist before they are compared, as the comparison dereferences the
    // optionals.
    ASSERT_TRUE(RunUntil([&] { return skin(built[0]) && skin(built[1]); }));
    EXPECT_NE(*skin(built[0]), *skin(built[1])) << "two species of one body look different";
    EXPECT_EQ(built[0]->GetTransform().GetLocalScale().x, built[0]->Data.Scale);
}

TEST_F(GuestStay, ASavedGuestComesBackToWhereItsStayHasGotTo) {
    // Taken once and captured by the cases, so their harvest times are all measured from the same
    // moment: 10 seconds ago leaves the cooldown running, 100000 seconds ago puts it well in the
    // past.
    const std::int64_t now = Engine::UtcClock::Now();
    struct Case {
        const char* what;
        std::function<void(json&)> record;
        const char* seat; // the furniture it sits on after the load
        bool onCooldown;
        std::vector<std::string> events;
    };
    // The cases vary two things: whether the cooldown has run out, and whether the guest was
    // visiting. A cooldown that ended while the game was closed is still begun and then ended
    // after the load, so listeners hear both events; a running one is only begun.
    const Case cases[] = {
        {"resting after its sleep step",
         [&](json& r) { r["LastHarvestTime"] = now - 10; },
         "_F003",
         true,
         {"BeginCooldown"}},
        {"its cooldown ran out while the game was closed",
         [&](json& r) { r["LastHarvestTime"] = now - 100000; },
         "_F003",
         false,
         {"BeginCooldown", "EndCooldown"}},
        {"visiting, its cooldown over: home",
         [&](json& r) {
             // The visiting cases change the species along with the step and the visit ID, so the
             // edited record describes a guest at step 4 with an amenity to be at.
             r["DataID"] = "_B004";
             r["HappinessStep"] = 4;
             r["FurnitureVisitID"] = AmenityID;
             r["LastHarvestTime"] = now - 100000;
         },
         "_F003",
         false,
         {"BeginCooldown", "EndCooldown"}},
        {"visiting, its cooldown running: still there",
         [&](json& r) {
             r["DataID"] = "_B004";
             r["HappinessStep"] = 4;
             r["FurnitureVisitID"] = AmenityID;
             // With 10 seconds gone the visit is still on, so the guest is seated at the amenity
             // while its home nest stays recorded.
             r["LastHarvestTime"] = now - 10;
         },
         "_F007",
         true,
         {"BeginCooldown"}},
        {"visiting an amenity that is gone: home",
         [&](json& r) {
             r["DataID"] = "_B004";
             r["HappinessStep"] = 4;
             // No furniture in the demo world is expected to have this ID. The guest goes home
             // although its cooldown is still running, so the lost amenity decides the seat and
             // not the time.
             r["FurnitureVisitID"] = "5c1f0a6e-0404-4d2b-9a51-3f6f2b7c0404";
             r["LastHarvestTime"] = now - 10;
         },
         "_F003",
         true,
         {"BeginCooldown"}},
    };
    const json demo = json::parse(ReadFile(DemoWorld));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits fresh copies of the parsed world and guest, so changes made for one case
        // do not carry over to the next.
        json world = demo;
        json guest = demo["BirdInstances"]["Items"][0]; // the long-tailed kingfisher after its sleep step
        c.record(guest);
        // The list is cut down to the one guest under test, which also makes it the front guest
        // whose events StartWith records.
        world["BirdInstances"]["Items"] = json::array({guest});
        std::vector<std::string> events;
        StartWith(world, events);

        const auto& guests = Main<BirdEntityManager>().GetBirds();
        ASSERT_EQ(guests.size(), 1u);
        BirdEntity& bird = *guests.front();
        EXPECT_EQ(bird.GetSceneObject().GetComponentInParent<FurnitureEntity>(), FurnitureOf(c.seat));
        EXPECT_EQ(bird.IsOnCooldown(), c.onCooldown);
        // The visit ID must be empty exactly when the guest sits at home. For the amenity that is
        // gone this means the stale ID has been cleared, not merely ignored.
        EXPECT_EQ(bird.Instance->FurnitureVisitID.empty(), std::string(c.seat) == "_F003");
        // Home is the same nest in all the cases, even while the guest sits at the amenity: a
        // visit changes the seat but not the nest it belongs to.
        EXPECT_EQ(bird.Instance->FurnitureInstanceID, NestID);
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(bird.InFlight()) << "a guest past its check-in does not fly in";
    }
}

TEST_F(GuestStay, AGuestSavedDuringItsFlyOutDoesNotComeBack) {
    json world = json::parse(ReadFile(DemoWorld));
    std::vector<std::string> events;
    StartWith(world, events);
    BirdEntity* vip = nullptr;
    for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds()) {
        // Found by its VIP ID, so the test does not depend on the guest's position in the list.
        if (bird->Instance->VIPID == "_V001") vip = bird;
    }
    ASSERT_NE(vip, nullptr);
    EXPECT_FALSE(vip->IsOnCooldown()) << "home from the bath and waiting to check out";
    vip->SkipCurrentHappinessTask(true);
    RunFrames(30, 1.0f / 60.0f);
    ASSERT_TRUE(vip->InFlight()) << "half a second into its fly-out";
    // Saved in mid-flight: the bird still exists in the scene, but its record must already be out
    // of the world.
    const std::string saved = World().ToJson();
    EXPECT_EQ(saved.find(vip->InstanceID()), std::string::npos);
    // Read after the check-out has paid, so an equal balance after the restart shows that the
    // payment was saved and was not made a second time.
    const std::int32_t coins = Main<PlayerManager>().GetItemQuant("_BC");

    std::vector<std::string> none;
    StartWith(json::parse(saved), none);
    const auto& guests = Main<BirdEntityManager>().GetBirds();
    // The demo world's three guests less the one that checked out.
    EXPECT_EQ(guests.size(), 2u);
    for (const BirdEntity* bird : guests)
        EXPECT_NE(bird->Instance->VIPID, "_V001");
    EXPECT_EQ(Main<PlayerManager>().GetItemQuant("_BC"), coins) << "paid once";
}

TEST_F(GuestStay, TheDemoGuestsAreReportedInTheirNestsAndTheOneOnItsCheckInStepFliesIn) {
    std::vector<std::string> events;
    StartWith(json::parse(ReadFile(DemoWorld)), events);
    const auto& guests = Main<BirdEntityManager>().GetBirds();
    ASSERT_EQ(guests.size(), 3u);
    const BirdEntity& sleeper = *guests[0];
    // The guests are picked by their position in the demo world's list: the first is asleep and
    // the third is still on its check-in step.
    BirdEntity& arriving = *guests[2];
    EXPECT_TRUE(sleeper.AnimatorTransform->GetSceneObject().GetComponent<BirdAnimator>()->IsSleeping);
    EXPECT_TRUE(arriving.InFlight()) << "it flies in from beyond the tree for three to six seconds";
    const Engine::Vec3 camera = Engine::Camera::GetMain()->GetTransform().GetPosition();
    // The bird's own transform already stands at the nest while the animator's transform does the
    // flying. That is why this position serves as the landing point in the checks below.
    const Engine::Vec3 nest = arriving.GetTransform().GetPosition();
    EXPECT_GT((arriving.AnimatorTransform->GetPosition() - camera).Magnitude(), (nest - camera).Magnitude())
        << "beyond its nest";
    int flownIn = 0;
    arriving.OnFlownIn.Subscribe([&](BirdEntity&) { ++flownIn; });
    // Six seconds of frames cover the longest possible flight, so the landing must have been
    // reported once by then, however long this one takes.
    RunFrames(6 * 60, 1.0f / 60.0f);
    EXPECT_EQ(flownIn, 1);
    EXPECT_FALSE(arriving.InFlight());
    EXPECT_NEAR((arriving.AnimatorTransform->GetPosition() - nest).Magnitude(), 0.0f, 1e-4f);

    // Analytics reach their file once the service is ready; the first session's names are prefixed.
    const auto inNest = [&] {
        const std::string analytics = ReadFile(folder.Path() / "data" / "analytics.jsonl");
        int count = 0;
        // The closing quote is part of the search, so a prefixed name still matches while a longer
        // name that merely continues after BirdInNest does not.
        for (auto at = analytics.find("BirdInNest\""); at != std::string::npos;
             at = analytics.find("BirdInNest\"", at + 1))
            ++count;
        return count;
    };
    // The wait's result is not checked here. If it runs out, the exact comparison below fails and
    // prints the count that was reached; it also catches a surplus that the wait would accept.
    RunUntil([&] { return inNest() >= 3; });
    EXPECT_EQ(inNest(), 3) << "one for each guest seated again";
}

} // namespace
