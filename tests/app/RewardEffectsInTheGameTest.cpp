// Rewards released in the running game: each item flies from a point in the world into the part of the
// HUD that counts it (its counter, the experience bar, the crafting button), and none is left once its
// flight is over.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/render/Camera.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/hud/CurrencyHUD.h"
#include "ui/hud/MainMenuButtonsHUD.h"

namespace {

using namespace Quillmere;

// Releases four rewards at one world point, then steps the game for five seconds and records for
// each effect when it appeared, where it was last seen and when it vanished. Those records are
// then compared with the HUD targets and the allowed lifetimes. A frame of 1/64 second is exact in
// binary, so the summed time carries no rounding error.
constexpr float Frame = 1.0f / 64.0f;

class RewardEffectsInTheGame : public AppTests::GameFixture {};

TEST_F(RewardEffectsInTheGame, ItemsReleasedAtAWorldPointFlyToTheirPlaceOnTheHUDAndAreGoneAfterTheirFlight) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    CloseWelcome();
    EffectsManager& effects = Main<EffectsManager>();
    CurrencyHUD& strip = Main<CurrencyHUD>();
    const std::map<std::string, Engine::RectTransform*> targets = {
        {"_BC", strip.DeliveryCurrency()},
        {"_HC", strip.HurryCurrency()},
        {"_XP", strip.Level()},
        {"_F001", Main<MainMenuButtonsHUD>().CraftingMenuButton()},
    };
    for (const auto& [id, target] : targets)
        ASSERT_NE(target, nullptr) << id;
    Engine::SceneObject* point = Engine::SceneObject::Create("RewardPoint");
    point->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    effects.CreateItemEffects(*point, {{"_BC", 20}, {"_HC", 3}, {"_F001", 1}, {"_XP", 15}});
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Item effect _BC x20 from RewardPoint"));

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
    for (; now < 5.0f; now += Frame) {
        Engine::SceneObject& canvas = effects.GetSceneObject();
        for (std::size_t i = 0; i < canvas.GetChildCount(); ++i) {
            auto* effect = canvas.GetChild(i)->GetComponent<QuantityTupleEffect>();
            // insert reports true only for a pointer not met before, so an effect is recorded
            // once, with the time of the frame in which it was first seen.
            if (effect && known.insert(effect).second)
                seen.push_back({effect->GetQuantityTuple().id, now, -1.0f, {}, effect});
        }
        for (Seen& flight : seen) {
            // The handle is tested before it is used, because the effect may be gone by now. The
            // last position seen alive is kept as the landing point, and goneAt is set only once.
            if (flight.effect && !flight.effect->GetSceneObject().IsDestroyed())
                flight.last = flight.effect->GetTransform().GetPosition();
            else if (flight.goneAt < 0.0f)
                flight.goneAt = now;
        }
        Engine::FrameLoop::RunFrame(Frame);
    }
    // One effect flies for each item, whatever its quantity: 20 of _BC make a single flight.
    ASSERT_EQ(seen.size(), targets.size());
    for (const Seen& flight : seen) {
        SCOPED_TRACE(flight.id);
        const Engine::Vec3 goal = targets.at(flight.id)->GetPosition();
        EXPECT_NEAR(flight.last.x, goal.x, 1.0f);
        EXPECT_NEAR(flight.last.y, goal.y, 1.0f);
        EXPECT_GE(flight.goneAt, 0.0f);
        // Experience hangs in the air a second longer before it flies.
        const float lifetime = flight.id == "_XP" ? 2.5f : 1.5f;
        // Two frames of slack cover the sampling once a frame: 1.5 seconds may be measured as up
        // to 1.53125.
        EXPECT_LE(flight.goneAt - flight.bornAt, lifetime + 2.0f * Frame) << "gone after its flight";
    }
    EXPECT_EQ(effects.LiveEffectCount(), 0u);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty());
}

} // namespace
