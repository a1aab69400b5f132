// A plant against the clock: its charges, harvests, hurry and scaling, a seed without a harvest item, and
// a plant restored into a bed that is still hidden; and the fruit a plant model grows and drops.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/FrameFixture.h"
#include "world/PlantFixture.h"
#include "world/SoundRig.h"
#include "world/entities/PlantEntity.h"
#include "world/entities/PlantFruit.h"
#include "world/entities/TreeSlotEntity.h"

namespace {

using namespace Quillmere;

// Both helpers read state the plant changes from outside itself: the marker kept for its object,
// and its scale, where x stands for all axes.
class PlantEntityTest : public WorldTests::PlantFixture {
protected:
    std::optional<AttentionMarkerType> Marker(const Engine::SceneObject& object) const {
        return markers.GetAttentionMarker(object);
    }
    static float Scale(const PlantEntity& plant) { return plant.GetTransform().GetLocalScale().x; }
};

TEST_F(PlantEntityTest, ChargesHarvestsHurriesAndScalingFollowTheClock) {
    struct Case {
        const char* name;
        std::shared_ptr<PlantInstance> record;
        // The events waiting once Place returns, before the case's own steps run. They tell a
        // plant that starts counting from one that catches up or is already finished.
        Events atPlacing;
        std::function<void(PlantEntity&, TreeSlotEntity&)> then;
    };
    // The numbers given to Saved are the harvests completed, the charges waiting and the seconds
    // since the last harvest time. Completed and waiting charges together never pass five here,
    // the number a plant yields in its life.
    const Case cases[] = {
        {"a fresh plant is priced on the running period and five charges",
         Fresh("_S001"),
         {"BeginCooldown"},
         [this](PlantEntity& plant, TreeSlotEntity& bed) {
             EXPECT_EQ(plant.Instance->LastHarvestTime, Start) << "set by the counter's first step";
             EXPECT_EQ(plant.CooldownRemaining(), 60);
             EXPECT_EQ(plant.HurryCost().quant, 12) << "60 s + 5 x 60 s at 2 a minute";
             EXPECT_EQ(plant.HurryCost().id, "_HC");
             EXPECT_TRUE(plant.CanBeHurried());
             EXPECT_TRUE(plant.GetSceneObject().FindChild("Meshes/_S001")->IsActiveSelf());
             EXPECT_FALSE(plant.GetSceneObject().FindChild("Meshes/_S002")->IsActiveSelf());
             EXPECT_EQ(plant.GetSceneObject().GetParent(), &bed.GetSceneObject());
             EXPECT_TRUE(bed.IsOccupied());
             EXPECT_EQ(bed.GetPlant(), &plant);
             EXPECT_FALSE(bed.IsUnoccupied());
             EXPECT_FALSE(Marker(plant.GetSceneObject()));
             // Stops one second short of the 60-second period and then steps onto it, so a charge
             // that comes early fails as surely as one that comes late.
             Frame(59);
             EXPECT_EQ(Take(), Events{});
             Frame(1);
             EXPECT_EQ(Take(), Events{"Charge"});
             EXPECT_EQ(plant.ChargesReady(), 1);
             EXPECT_EQ(Marker(plant.GetSceneObject()), AttentionMarkerType::Harvest);
             EXPECT_EQ(plant.HurryCost().quant, 10) << "60 s + 4 x 60 s";
         }},
        {"a long absence yields one charge, the next a period later",
         Saved("_S001", 1, 0, 100'000),
         {"BeginCooldown", "Charge"},
         [this](PlantEntity& plant, TreeSlotEntity&) {
             EXPECT_EQ(plant.ChargesReady(), 1);
             // 100,000 s would hold 1,666 whole periods of 60 s, yet one charge is given and the
             // harvest time moves up to now. The rest of the absence is dropped, so the next
             // charge needs a full period again.
             EXPECT_EQ(plant.Instance->LastHarvestTime, Start);
             Frame(59);
             EXPECT_EQ(Take(), Events{});
             Frame(1);
             EXPECT_EQ(Take(), Events{"Charge"});
             EXPECT_EQ(plant.ChargesReady(), 2);
         }},
        {"a period below a second accrues all five at once",
         Fresh("_S002"),
         {"BeginCooldown", "Charge", "Charge", "Charge", "Charge", "Charge", "EndCooldown"},
         [this](PlantEntity& plant, TreeSlotEntity&) {
             EXPECT_EQ(plant.ChargesReady(), 5);
             EXPECT_FALSE(plant.CanBeHurried());
             EXPECT_FALSE(plant.OnCooldown);
             Frame(600);
             EXPECT_EQ(Take(), Events{}) << "the counter has ended";
         }},
        {"two waiting charges of three each pay one tuple of six",
         Saved("_S001", 0, 2, 10),
         {"BeginCooldown"},
         [this](PlantEntity& plant, TreeSlotEntity&) {
             // Only 10 s have gone by since the last harvest, so no charge was added at placing;
             // the marker comes from the two restored ones.
             EXPECT_EQ(Marker(plant.GetSceneObject()), AttentionMarkerType::Harvest);
             EXPECT_TRUE(plant.Harvest());
             EXPECT_EQ(Take(), Events{"Harvest _C001x6"});
             EXPECT_EQ(player.GetItemQuant("_C001"), 6);
             // The count rises by the charges paid out, not by one for each call to Harvest.
             EXPECT_EQ(plant.Instance->NumHarvestsCompleted, 2);
             EXPECT_EQ(plant.ChargesReady(), 0);
             EXPECT_FALSE(Marker(plant.GetSceneObject()));
             EXPECT_FALSE(plant.Harvest()) << "nothing waits now";
             EXPECT_EQ(player.GetItemQuant("_C001"), 6);
         }},
        {"a hurry the player can pay makes every remaining charge wait at once",
         Fresh("_S001"),
         {"BeginCooldown"},
         [this](PlantEntity& plant, TreeSlotEntity&) {
             plant.Hurry();
             Frame();
             EXPECT_EQ(Take(), Events{}) << "no hurry currency: nothing changes";
             EXPECT_TRUE(plant.OnCooldown);
             // Exactly the price of a fresh plant, so the balance of 0 below shows that the full
             // price was taken, and taken once.
             player.AddItem("_HC", 12);
             plant.Hurry();
             EXPECT_EQ(player.GetItemQuant("_HC"), 0);
             Frame();
             EXPECT_EQ(Take(), (Events{"Charge", "Charge", "Charge", "Charge", "Charge", "EndCooldown"}));
             EXPECT_EQ(plant.ChargesReady(), 5);
             EXPECT_FALSE(plant.CanBeHurried());
         }},
        {"taps during the scale-in are consumed and ignored",
         Fresh("_S001"),
         {"BeginCooldown"},
         [this](PlantEntity& plant, TreeSlotEntity&) {
             // The scale starts at 0, is between 0 and 1 after 5 frames and is 1 after 11.
             // Interact returns true throughout, so the tap goes no further, but the Interact
             // event is raised only once the transition is over.
             EXPECT_EQ(Scale(plant), 0.0f);
             EXPECT_TRUE(plant.Interact());
             RunFrames(5);
             EXPECT_GT(Scale(plant), 0.0f);
             EXPECT_LT(Scale(plant), 1.0f);
             EXPECT_TRUE(plant.Interact());
             EXPECT_EQ(Take(), Events{});
             RunFrames(6);
             EXPECT_EQ(Scale(plant), 1.0f);
             EXPECT_FALSE(plant.InTransition());
             EXPECT_TRUE(plant.Interact());
             EXPECT_EQ(Take(), Events{"Interact"});
         }},
        {"restored with every charge waiting: harvested at once with the bonus, then gone",
         Saved("_S001", 3, 2, 10),
         {"EndCooldown"},
         [this](PlantEntity& plant, TreeSlotEntity& bed) {
             // Three harvests done and two waiting make all five, so no cooldown begins and
             // placing raises EndCooldown alone. Harvesting these two uses up the plant, which is
             // why the bonus item is paid with them.
             EXPECT_EQ(Marker(plant.GetSceneObject()), AttentionMarkerType::Harvest);
             EXPECT_FALSE(plant.CanBeHurried());
             EXPECT_TRUE(plant.Harvest());
             EXPECT_EQ(Take(), Events{"Harvest _C001x6 _C005x3"});
             EXPECT_EQ(player.GetItemQuant("_C005"), 3);
             // The handle turns false when the plant is destroyed, which a plain reference could
             // not show. The plant is still there 5 frames into the scale-out and gone after 11.
             Engine::Handle<PlantEntity> handle(&plant);
             RunFrames(5);
             EXPECT_TRUE(plant.Interact());
             EXPECT_EQ(Take(), Events{}) << "a tap during the scale-out";
             RunFrames(6);
             EXPECT_FALSE(handle) << "destroyed once shrunk";
             EXPECT_FALSE(bed.IsOccupied());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases move the clock forward and leave harvested items behind. Both are set back here,
        // so that a case expecting exactly six items or a full period does not depend on those
        // before it.
        Engine::UtcClock::Set(Start);
        player.RemoveItem("_C001", player.GetItemQuant("_C001"));
        TreeSlotEntity& bed = MakeBed("_T001");
        PlantEntity& plant = Place(c.record, bed);
        // The last case lets its plant destroy itself, so the reference may be dead when the case
        // returns. The handle is asked first, and the plant is destroyed only if it is still
        // there.
        Engine::Handle<PlantEntity> placed(&plant);
        EXPECT_EQ(Take(), c.atPlacing);
        c.then(plant, bed);
        if (placed) Engine::SceneObject::Destroy(&plant.GetSceneObject()); // no events for the next case
        // A frame runs before the events are taken, so whatever the removal raises is thrown away
        // here and not counted against the next case's placing.
        RunFrames(1);
        Take();
    }
}

TEST_F(PlantEntityTest, ASeedWithoutAHarvestItemPaysNothingAndKeepsItsCharges) {
    PlantEntity& plant = Place(Saved("_S003", 0, 2, 10), MakeBed("_T001"));
    // Drops the events of placing, so the empty list below speaks for Harvest alone.
    Take();
    EXPECT_FALSE(plant.Harvest());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "names no harvest item"));
    EXPECT_EQ(Take(), Events{});
    // A failed harvest must change nothing: had the charges been cleared before the missing item
    // was noticed, the player would lose them for no pay.
    EXPECT_EQ(plant.ChargesReady(), 2) << "kept for the day the seed pays";
    EXPECT_EQ(plant.Instance->NumHarvestsCompleted, 0);
    EXPECT_EQ(Marker(plant.GetSceneObject()), AttentionMarkerType::Harvest);
}

TEST_F(PlantEntityTest, APlantRestoredIntoAHiddenBedGrowsOnceTheBedShows) {
    TreeSlotEntity& bed = MakeBed("_T002");
    bed.Hide(); // the second bed until the tutorial opens it, at the end of the start
    PlantEntity& plant = Place(Saved("_S001", 1, 1, 100'000), bed);
    // While the bed is hidden the plant neither counts nor grows, and it must not try to start a
    // routine either, which would leave the message looked for below in the log.
    RunFrames(20);
    EXPECT_EQ(Take(), Events{});
    EXPECT_EQ(Scale(plant), 0.0f);
    EXPECT_FALSE(log.AnyContains("Routine not started"));

    bed.Show();
    // No frame runs between Show and this check, so showing the bed is itself what starts the
    // counter. The long absence again gives a single charge, which joins the restored one to make
    // two.
    EXPECT_EQ(Take(), (Events{"BeginCooldown", "Charge"}));
    RunFrames(11);
    EXPECT_EQ(Scale(plant), 1.0f);
    EXPECT_EQ(plant.ChargesReady(), 2);
}

} // namespace

namespace {

using namespace Quillmere;

// Separate from the plant tests because a fruit needs only frames and a sound rig, with no bed,
// record or clock.
class PlantFruitTest : public TestSupport::FrameFixture {
protected:
    WorldTests::SoundRig sound;
};

TEST_F(PlantFruitTest, AFruitGrowsInAndIsPickedWithItsSoundButAnUngrownOneOnlySounds) {
    sound.Make();
    Engine::SceneObject* object = Engine::SceneObject::Create("Fruit");
    object->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<Engine::Material>());
    auto* fruit = object->AddComponent<PlantFruit>();
    fruit->Initialise(Engine::Optional<AudioManager>(sound.audio));
    EXPECT_EQ(object->GetTransform().GetLocalScale(), Engine::Vec3(0.0f, 0.0f, 0.0f)) << "hidden until grown";

    // Picking before growth plays the sound but leaves the scale at 0. The 15 frames give a
    // wrongly started animation time to show itself.
    fruit->HarvestFruit();
    RunFrames(15);
    EXPECT_EQ(object->GetTransform().GetLocalScale(), Engine::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(sound.Played(), std::vector<std::string>{"event:/SFX/Seed_Harvest"});

    fruit->GrowFruit();
    RunFrames(21); // 2 s
    EXPECT_EQ(object->GetTransform().GetLocalScale(), Engine::Vec3(0.5f, 0.5f, 1.0f));
    fruit->SetColor(Engine::Colour{1.0f, 0.0f, 0.0f, 1.0f});
    // Read from the material actually drawn, since the colour need not be written to the shared
    // one that was set above.
    EXPECT_EQ(object->GetComponent<Engine::MeshRenderer>()->GetDrawnMaterial()->GetColour("_Color"),
              (Engine::Colour{1.0f, 0.0f, 0.0f, 1.0f}));

    RunFrames(3); // past the repeat window of the sound
    fruit->HarvestFruit();
    RunFrames(11); // 1 s
    EXPECT_EQ(object->GetTransform().GetLocalScale(), Engine::Vec3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(fruit->IsGrown()) << "a picked fruit still counts as grown";
    // One sound from the early pick and one from this, so growing and colouring play none. Without
    // the 3 frames above, the second would fall in the repeat window and be dropped.
    EXPECT_EQ(sound.Played().size(), 2u);
}

} // namespace
