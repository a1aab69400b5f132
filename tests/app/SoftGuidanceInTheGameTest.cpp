// The tutorial's arrow in the running game against the local platform service: a new player's first
// step gets the game's arrow under the HUD's "SoftGuidance", pointing at the first free plant slot's
// marker, invisible for the candidate's delay and then faded in.

#include <gtest/gtest.h>

#include <optional>

#include "GameFixture.h"
#include "core/data/TutorialData.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRegistry.h"
#include "tutorial/TutorialSoftGuidanceManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerManager.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

class SoftGuidanceInTheGame : public AppTests::GameFixture {
protected:
    // The first free plant slot, through its marker when it has one, as the slot finder gives it.
    Engine::Transform* FreePlantSlot() {
        for (TreeSlotEntity* slot : Main<TreeSlotManager>().GetSlots()) {
            if (slot->Type != TreeSlotType::Plant || slot->IsOccupied() || slot->IsLocked()) continue;
            AttentionMarker* marker =
                Main<AttentionMarkerManager>().GetAttentionMarkerForTarget(slot->GetSceneObject());
            return marker ? &marker->GetTransform() : &slot->GetTransform();
        }
        return nullptr;
    }
};

TEST_F(SoftGuidanceInTheGame, ANewPlayersFirstStepPointsAtTheFreePlantSlotAfterItsDelay) {
    StartGame();
    // The slot's finder is in place before the ordered start aims the first arrow; it notes when.
    std::optional<float> aimed;
    auto hook = Engine::SceneRegistry::Instance().OnActiveSceneChanged.SubscribeScoped(
        [&](Engine::Scene*, Engine::Scene* next) {
            if (!next || next->GetName() != "MainScene") return;
            auto* guidance = next->FindComponent<TutorialSoftGuidanceManager>(true);
            ASSERT_NE(guidance, nullptr);
            guidance->OverrideTargetFunc(GuidanceTargetType::UnoccupiedPlantSlot, [&](const std::string&) {
                if (!aimed) aimed = Engine::Time::time();
                return FreePlantSlot();
            });
        });
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));

    auto& guidance = Main<TutorialSoftGuidanceManager>();
    ASSERT_EQ(guidance.Queue().size(), 1u);
    EXPECT_EQ(guidance.Queue().front()->TutorialID, "_U001");
    SoftGuidanceArrow* arrow = guidance.HeadArrow();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(aimed);
    EXPECT_EQ(arrow->GetSceneObject().GetName(), "GuidanceArrow");
    EXPECT_EQ(arrow->GetSceneObject().GetParent(), &guidance.GetSceneObject());
    EXPECT_EQ(arrow->Target(), FreePlantSlot());
    EXPECT_NE(arrow->Target(), nullptr);
    EXPECT_TRUE(arrow->Showing());

    ASSERT_TRUE(RunUntil([&] { return arrow->Alpha() > 0.0f; }));
    EXPECT_GE(Engine::Time::time() - *aimed, 1.0f) << "visible before its delay";
    ASSERT_TRUE(RunUntil([&] { return arrow->Alpha() == 1.0f; }));
    EXPECT_LE(Engine::Time::time() - *aimed, 1.6f) << "the fade takes half a second";
}

} // namespace
