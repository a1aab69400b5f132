// The fruit games in the running game from the demo world, with the frame clock driven by hand: the
// host opens the cutter over the main scene, whose panel grows in with its level's counters, whose fruit
// arrive with their pictures and whose third wrong cut loses and lets the scene go; the dropper's
// scene, which no minigame type names, loads over the main scene with its own catalogue and starts its
// level too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameFixture.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Text.h"
#include "world/minigames/MinigameManager.h"
#include "world/minigames/fruit/FCInstaller.h"
#include "world/minigames/fruit/FDInstaller.h"
#include "world/minigames/fruit/Fruit.h"
#include "world/minigames/fruit/FruitGameManager.h"
#include "world/minigames/fruit/FruitGamePanel.h"
#include "world/minigames/fruit/FruitGameUI.h"

namespace {

using namespace Quillmere;

class FruitGamesInTheGame : public AppTests::GameFixture {
protected:
    static Engine::Scene* Loaded(const std::string& name) {
        return Engine::SceneRegistry::Instance().FindScene(name);
    }
    static FruitGamePanel* Panel(const std::string& scene) {
        Engine::Scene* loaded = Loaded(scene);
        return loaded ? loaded->FindComponent<FruitGamePanel>(true) : nullptr;
    }
    static std::string Label(const std::string& scene, const char* name) {
        Engine::SceneObject& hud = Loaded(scene)->FindComponent<FruitGameUI>(true)->GetSceneObject();
        return hud.FindChild(name)->GetComponent<Engine::Text>()->GetText();
    }
};

TEST_F(FruitGamesInTheGame, TheHostOpensTheCutterAndTheDropperLoadsOverTheMainScene) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    MinigameManager& host = MainSceneContainer()->Resolve<MinigameManager>();
    std::vector<bool> results;
    host.OnMinigameResult.Subscribe([&](MinigameType, bool won) { results.push_back(won); });

    ASSERT_TRUE(host.Show(MinigameType::FruitNinja, [] {}));
    ASSERT_TRUE(RunUntil([] {
        FruitGamePanel* panel = Panel(FCInstaller::SceneName);
        return panel && panel->Showing();
    }));
    EXPECT_EQ(Label(FCInstaller::SceneName, "FruitNeeded"), "Fruit Remaining: 5");
    EXPECT_EQ(Label(FCInstaller::SceneName, "TimeLeft"), "Time Left: 1:00");
    Engine::Scene& cutter = *Loaded(FCInstaller::SceneName);
    Engine::SpriteRenderer* picture = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        Fruit* fruit = cutter.FindComponent<Fruit>();
        picture = fruit ? fruit->GetComponent<Engine::SpriteRenderer>() : nullptr;
        return picture && picture->GetSprite();
    })) << "no launched fruit got its picture from the fruit sprites";
    // Drawn and outlined in the scene's pixels, as big as the picture.
    const auto& sprite = *picture->GetSprite();
    EXPECT_EQ(sprite.GetWorldSize(), sprite.GetRect().Size());
    auto* outline = picture->GetSceneObject().GetComponent<Engine::PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    ASSERT_EQ(outline->GetPathCount(), sprite.GetPhysicsShapeCount());
    EXPECT_EQ(outline->GetPath(0), sprite.GetPhysicsShape(0));
    float wide = 0.0f;
    for (const Engine::Vec2& point : outline->GetPath(0))
        wide = std::max(wide, 2.0f * std::fabs(point.x));
    EXPECT_FLOAT_EQ(wide, sprite.GetRect().width);
    FruitGameManager& cutterGame = game->Scenes().GetContainer(cutter)->Resolve<FruitGameManager>();
    for (int cut = 0; cut < 3; ++cut)
        cutterGame.FruitScored(FruitType::Pumpkin);
    ASSERT_TRUE(RunUntil([] { return !Loaded(FCInstaller::SceneName); }));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(host.MinigameInProgress());

    game->Scenes().LoadSceneAsync(FDInstaller::SceneName, Engine::SceneManager::LoadSceneMode::Additive);
    ASSERT_TRUE(RunUntil([] {
        FruitGamePanel* panel = Panel(FDInstaller::SceneName);
        return panel && panel->IsInitialized();
    }));
    EXPECT_EQ(Label(FDInstaller::SceneName, "FruitNeeded"), "Fruit Remaining: 5");
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Error, "FDGameData"));
}

} // namespace
