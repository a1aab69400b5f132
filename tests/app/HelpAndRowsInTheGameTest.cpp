// The help book and a task row in the running game from a fresh start: the book lists the game's
// questions in its texts, a tap on a row through the input queue opens the question over the book and
// its close button uncovers the book again; a tap on a complete task's reward box pays the rewards with
// flights to the HUD a quarter second apart and fades the row out once.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/FAQExpandedPanel.h"
#include "ui/framework/TaskStub.h"
#include "ui/menus/FAQStub.h"

namespace {

using namespace Quillmere;

constexpr float Frame = 1.0f / 64.0f;

class HelpAndRowsInTheGame : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
        CloseWelcome();
        warningsAtStart = log.Messages(Engine::LogLevel::Warning).size();
    }
    static void RunFor(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += Frame)
            Engine::FrameLoop::RunFrame(Frame);
    }
    std::string Subject(Engine::SceneObject& panel, const char* path) {
        return panel.FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }
    // Nothing missing since the game loaded: no sprite, part or text.
    void ExpectNothingMissing() {
        const auto warnings = log.Messages(Engine::LogLevel::Warning);
        EXPECT_EQ(warnings.size(), warningsAtStart) << warnings.back();
        EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty())
            << log.Messages(Engine::LogLevel::Error).front();
    }

    std::size_t warningsAtStart = 0;
};

TEST_F(HelpAndRowsInTheGame, ATappedQuestionOfTheBookOpensOverItAndClosesBackToIt) {
    FAQBookPanel& book = Main<FAQBookPanel>();
    FAQExpandedPanel& expanded = Main<FAQExpandedPanel>();
    LocalisationManager& texts = Main<LocalisationManager>();
    const std::vector<FAQData>& questions = Main<DataManager>().GetFAQData();
    ASSERT_GE(questions.size(), 3u);
    book.Show(false);
    ASSERT_TRUE(RunUntil([&] { return book.Showing(); }));
    RunFor(1.0f);
    ASSERT_EQ(book.Rows().size(), questions.size());
    for (std::size_t i = 0; i < questions.size(); ++i)
        EXPECT_EQ(book.Rows()[i]->Subject()->GetText(), texts.GetStringByID(questions[i].Subject)) << i;

    TapControl(book.Rows()[2]->GetSceneObject());
    RunFor(1.0f);
    ASSERT_TRUE(expanded.Showing());
    EXPECT_EQ(Subject(expanded.GetSceneObject(), FAQExpandedPanel::SubjectPath),
              texts.GetStringByID(questions[2].Subject));
    TapControl(expanded.CloseButton()->GetSceneObject());
    RunFor(1.0f);
    EXPECT_FALSE(expanded.Showing());
    EXPECT_TRUE(book.Showing());
    TapControl(*book.GetSceneObject().FindChild(FAQBookPanel::CloseButtonPath));
    RunFor(1.0f);
    EXPECT_FALSE(book.Showing());
    ExpectNothingMissing();
}

TEST_F(HelpAndRowsInTheGame, AClaimedTaskRowPaysWithStaggeredFlightsAndFadesOutOnce) {
    PlayerManager& player = Main<PlayerManager>();
    EffectsManager& effects = Main<EffectsManager>();
    TaskData task;
    task.taskID = "task01";
    task.name = "Guests";
    task.desc = "Check in guests";
    task.quantity = task.quantityComplete = 3;
    task.complete = true;
    task.rewards = {{"_BC", 25}, {"_HC", 3}, {"_F001", 1}};
    Engine::SceneObject& canvas = *Main<FAQBookPanel>().GetSceneObject().GetParent();
    TaskStub& row = *Main<TaskStub::Factory>().Create(canvas.GetTransform(), task);
    int removed = 0;
    row.OnTaskRemoved.Subscribe([&](const std::string&) { ++removed; });
    const std::int32_t coins = player.GetItemQuant("_BC");
    RunFor(0.2f);
    EXPECT_NE(
        row.GetSceneObject().FindChild(TaskStub::TaskIconPath)->GetComponent<Engine::Image>()->GetSprite(),
        nullptr);

    TapControl(*row.GetSceneObject().FindChild(TaskStub::RewardContainerPath));
    ASSERT_TRUE(row.RewardClaimed());
    EXPECT_EQ(player.GetItemQuant("_BC"), coins + 25);
    // Each flight ends as long after its start as the one before it.
    std::vector<std::pair<Engine::Handle<QuantityTupleEffect>, float>> flights;
    std::set<const QuantityTupleEffect*> known;
    std::vector<float> goneAt(3, -1.0f);
    for (float now = 0.0f; now < 3.0f; now += Frame) {
        Engine::SceneObject& layer = effects.GetSceneObject();
        for (std::size_t i = 0; i < layer.GetChildCount(); ++i) {
            auto* effect = layer.GetChild(i)->GetComponent<QuantityTupleEffect>();
            if (effect && known.insert(effect).second) flights.emplace_back(effect, -1.0f);
        }
        for (auto& [effect, gone] : flights)
            if (gone < 0.0f && (!effect || effect->GetSceneObject().IsDestroyed())) gone = now;
        Engine::FrameLoop::RunFrame(Frame);
    }
    ASSERT_EQ(flights.size(), 3u);
    for (std::size_t i = 1; i < flights.size(); ++i)
        EXPECT_NEAR(flights[i].second - flights[i - 1].second, 0.25f, 2.0f * Frame) << i;
    EXPECT_EQ(removed, 1);
    ExpectNothingMissing();
}

} // namespace
