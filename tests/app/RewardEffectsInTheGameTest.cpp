// Rewards released in the running game: each item flies from a point in the world into the part of the
// HUD that counts it, and none is left once its flight is over.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/Camera.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/hud/MainMenuButtonsHUD.h"

namespace {

using namespace Quillmere;

constexpr float Frame = 1.0f / 64.0f;

class RewardEffectsInTheGame : public AppTests::GameFixture {
protected:
    template <class T> T& Main() { return MainSceneContainer()->Resolve<T>(); }
};

TEST_F(RewardEffectsInTheGame, ItemsReleasedAtAWorldPointFlyToTheirPlaceOnTheHUDAndAreGoneAfterTheirFlight) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    EffectsManager& effects = Main<EffectsManager>();
    const std::map<std::string, Engine::RectTransform*> targets = {
        {"_F001", Main<MainMenuButtonsHUD>().CraftingMenuButton()},
        {"_C001", Main<MainMenuButtonsHUD>().CraftingMenuButton()},
    };
    Engine::SceneObject* point = Engine::SceneObject::Create("RewardPoint");
    point->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    effects.CreateItemEffects(*point, {{"_F001", 1}, {"_C001", 4}});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Item effect _F001 x1 from RewardPoint"));

    struct Seen {
        std::string id;
        float bornAt = 0.0f;
        float goneAt = -1.0f;
        Engine::Vec3 last;
        Engine::Handle<QuantityTupleEffect> effect;
    };
    std::vector<Seen> seen;
    std::set<const QuantityTupleEffect*> known;
    float now = 0.0f;
    for (; now < 3.0f; now += Frame) {
        Engine::SceneObject& canvas = effects.GetSceneObject();
        for (std::size_t i = 0; i < canvas.GetChildCount(); ++i) {
            auto* effect = canvas.GetChild(i)->GetComponent<QuantityTupleEffect>();
            if (effect && known.insert(effect).second)
                seen.push_back({effect->GetQuantityTuple().id, now, -1.0f, {}, effect});
        }
        for (Seen& flight : seen) {
            if (flight.effect && !flight.effect->GetSceneObject().IsDestroyed())
                flight.last = flight.effect->GetTransform().GetPosition();
            else if (flight.goneAt < 0.0f)
                flight.goneAt = now;
        }
        Engine::FrameLoop::RunFrame(Frame);
    }
    ASSERT_EQ(seen.size(), targets.size());
    for (const Seen& flight : seen) {
        SCOPED_TRACE(flight.id);
        const Engine::Vec3 goal = targets.at(flight.id)->GetPosition();
        EXPECT_NEAR(flight.last.x, goal.x, 1.0f);
        EXPECT_NEAR(flight.last.y, goal.y, 1.0f);
        EXPECT_GE(flight.goneAt, 0.0f);
        EXPECT_LE(flight.goneAt - flight.bornAt, 1.5f + 2.0f * Frame) << "gone after its 1.5 s flight";
    }
    EXPECT_EQ(effects.LiveEffectCount(), 0u);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

} // namespace
