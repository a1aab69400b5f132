// The world events in the running game from the demo world, with the frame clock driven by hand: a
// debris pickup grows in after the debris period and a tap through the input queue collects it; after
// the cleaning period the idle amenity gets dirty, and a tap on it opens a scripted cleaning scene over
// the main scene, whose win pays the cleaning's coins and lets the scene go.

#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/ObjectTemplate.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/AmenityEntity.h"
#include "world/entities/DebrisSlotEntity.h"
#include "world/managers/EventSpawnManager.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/minigames/ScriptedMinigame.h"

namespace {

using namespace Quillmere;

class WorldEvents : public AppTests::GameFixture {
protected:
    // Frames of half a second until the log holds `text`; false after `seconds` of game time.
    bool RunSecondsUntil(const std::string& text, float seconds) {
        for (float spent = 0.0f; spent <= seconds; spent += 0.5f) {
            if (log.Contains(Engine::LogLevel::Info, text)) return true;
            Engine::FrameLoop::RunFrame(0.5f);
        }
        return log.Contains(Engine::LogLevel::Info, text);
    }
    // The cleaning scene is a scripted one that queues its panel and wins once it shows.
    void WorldWithScriptedCleaning() {
        WorldTests::ScriptedMinigame::Register(game->Templates().GetRegistry());
        game->Templates().AddScene("Cleaning", *Engine::ObjectTemplate::ParseScene(
                                                   WorldTests::ScriptedMinigame::SceneText(
                                                       "Cleaning", WorldTests::ScriptedMinigame::Win, true),
                                                   "Cleaning"));
    }
};

TEST_F(WorldEvents, ADebrisPickupIsCollectedAndADirtyAmenityIsCleanedThroughItsMinigame) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    WorldWithScriptedCleaning();
    const MiscData& misc = Main<DataManager>().GetMiscData();
    PlayerManager& player = Main<PlayerManager>();
    EventSpawnManager& events = Main<EventSpawnManager>();

    // The period runs from the ordered start, a little before the game reports itself loaded.
    EXPECT_FALSE(RunSecondsUntil("Debris spawned: ", misc.EventSpawnFrequency - 5.0f));
    ASSERT_TRUE(RunSecondsUntil("Debris spawned: ", 6.0f));
    DebrisSlotEntity* pickup = nullptr;
    for (DebrisSlotEntity* slot : events.GetDebrisSlots()) {
        if (slot->HoldsDebris()) pickup = slot;
    }
    ASSERT_NE(pickup, nullptr);
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    const float growing = pickup->Model()->GetTransform().GetLocalScale().x;
    EXPECT_TRUE(growing >= 0.0f && growing < 1.0f) << "it scales in";
    Engine::FrameLoop::RunFrame(1.0f);
    ASSERT_TRUE(pickup->IsCollectable());
    const QuantityTuple reward = pickup->Reward();
    const auto before = player.GetItemQuant(reward.id);
    int harvested = 0;
    pickup->OnDebrisHarvested.Subscribe([&](DebrisSlotEntity&) { ++harvested; });
    TapWorldObject(*pickup->Model());
    EXPECT_EQ(harvested, 1);
    EXPECT_EQ(player.GetItemQuant(reward.id), before + 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "Item effect " + reward.id + " x1 from " + pickup->GetSceneObject().GetName()));

    EXPECT_FALSE(events.MinigameReady());
    ASSERT_TRUE(RunSecondsUntil("Marker _I_cleaning on AmenityEntity",
                                misc.EventCleaningGameSpawnFrequency - misc.EventSpawnFrequency));
    AmenityEntity* amenity = nullptr;
    for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture()) {
        if (auto* found = dynamic_cast<AmenityEntity*>(piece)) amenity = found;
    }
    ASSERT_NE(amenity, nullptr);
    EXPECT_TRUE(amenity->NeedsCleaning);
    EXPECT_TRUE(events.MinigameReady());
    const auto coins = player.GetItemQuant("_BC");
    TapWorldObject(amenity->GetSceneObject());
    EXPECT_FALSE(amenity->NeedsCleaning);
    EXPECT_FALSE(events.MinigameReady());

    Engine::Scene* cleaning = nullptr;
    ASSERT_TRUE(
        RunUntil([&] { return (cleaning = Engine::SceneRegistry::Instance().FindScene("Cleaning")); }));
    EXPECT_EQ(game->Scenes().GetContainer(*cleaning)->GetParent(), MainSceneContainer())
        << "loaded over the main scene, whose container it falls back to";
    ASSERT_TRUE(RunUntil([&] { return !Engine::SceneRegistry::Instance().FindScene("Cleaning"); }))
        << "the scripted win hides the panel, and its scene goes";
    const int level = static_cast<int>(player.GetPlayerLevel());
    EXPECT_EQ(player.GetItemQuant("_BC"), coins + misc.MinigameBCPerLevel * level)
        << "shown through the main scene's popup queue and won";
}

} // namespace
