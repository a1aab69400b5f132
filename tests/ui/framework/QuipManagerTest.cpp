// Remarks by activity and personality over the game's texts: a draw among the quips whose lists hold
// both, never one that holds only the activity, and none at all when nothing matches; the chat keeps
// and logs what it is told.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/content/LocalisationManager.h"
#include "core/data/BuiltInDataSource.h"
#include "core/data/DataManager.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"

namespace {

using namespace Quillmere;

QuipData Quip(const std::string& text, std::vector<QuippableActivity> activities,
              std::vector<PersonalityType> personalities) {
    QuipData quip;
    quip.id = text;
    quip.Text = text;
    quip.QuippableActivities = std::move(activities);
    quip.PersonalityTypes = std::move(personalities);
    return quip;
}

class QuipManagerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        data.Initialise(&source, &source);
        ASSERT_TRUE(data.LoadMasterData());
        localisation.Initialize(&source, &data, nullptr);
    }
    // The quip manager as the container makes it, over the master data's quips or these.
    QuipManager& Quips(std::optional<std::vector<QuipData>> own = std::nullopt) {
        if (own) {
            MasterData master = data.MasterData;
            master.quipData = std::move(*own);
            data.SetMasterData(master);
        }
        container.BindInstance(data);
        container.BindInstance(localisation);
        container.BindSingle<QuipManager>();
        container.Start();
        return container.Resolve<QuipManager>();
    }
    void TearDown() override {
        Engine::Random::ClearScript();
        FrameFixture::TearDown();
    }

    BuiltInDataSource source;
    DataManager data;
    LocalisationManager localisation;
    Engine::Container container{"Test"};
};

TEST_F(QuipManagerTest, TheHostsEachHaveOneReceptionQuipOfTheirOwn) {
    QuipManager& quips = Quips();
    for (double draw : {0.0, 5.0}) { // a scripted draw past the end picks the last
        Engine::Random::Script({draw});
        EXPECT_EQ(quips.GetRandomQuip(QuippableActivity::VisitReception, PersonalityType::Mango),
                  localisation.GetStringByID("QUIP_Q015"));
        Engine::Random::Script({draw});
        EXPECT_EQ(quips.GetRandomQuip(QuippableActivity::VisitReception, PersonalityType::Pepper),
                  localisation.GetStringByID("QUIP_Q016"));
    }
    EXPECT_EQ(quips.GetRandomQuip(QuippableActivity::VisitReception, PersonalityType::Grumpy), std::nullopt);
}

TEST_F(QuipManagerTest, TheDrawIsAmongTheQuipsThatHoldBothTheActivityAndThePersonality) {
    QuipManager& quips = Quips(std::vector<QuipData>{
        Quip("QUIP_Q001", {QuippableActivity::Sleep}, {PersonalityType::Mango, PersonalityType::Cute}),
        Quip("QUIP_Q002", {QuippableActivity::Wake, QuippableActivity::Sleep}, {PersonalityType::Grumpy}),
        Quip("QUIP_Q003", {QuippableActivity::Feed, QuippableActivity::Sleep}, {PersonalityType::Cute}),
    });
    struct Case {
        QuippableActivity activity;
        PersonalityType personality;
        double draw;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {QuippableActivity::Sleep, PersonalityType::Cute, 0, "QUIP_Q001"},
        {QuippableActivity::Sleep, PersonalityType::Cute, 1, "QUIP_Q003"},
        {QuippableActivity::Sleep, PersonalityType::Mango, 0, "QUIP_Q001"},
        {QuippableActivity::Feed, PersonalityType::Cute, 0, "QUIP_Q003"},
        {QuippableActivity::Wake, PersonalityType::Cute, 0, std::nullopt}, // the activity alone
        {QuippableActivity::Feed, PersonalityType::Grumpy, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("none"));
        Engine::Random::Script({c.draw});
        const auto text = quips.GetRandomQuip(c.activity, c.personality);
        if (c.text) {
            EXPECT_EQ(text, localisation.GetStringByID(*c.text));
        } else {
            EXPECT_EQ(text, std::nullopt);
        }
    }
}

class ChatWindowTest : public TestSupport::FrameFixture {};

TEST_F(ChatWindowTest, EachMessageIsKeptInOrderAndLoggedWithItsNarrator) {
    TestSupport::LogCapture log;
    auto* chat = Engine::SceneObject::Create("ChatWindow")->AddComponent<ChatWindow>();
    const ChatWindow::Message& first =
        chat->AddMessage("Mango", "grandma-2-icon", "Welcome!", PersonalityType::Mango);
    EXPECT_EQ(first.imageID, "grandma-2-icon");
    chat->AddMessage("Pepper", "MrsPepperIcon", "Hello there.", PersonalityType::Pepper);
    ASSERT_EQ(chat->Messages().size(), 2u);
    EXPECT_EQ(chat->Messages()[1].narratorID, "Pepper");
    EXPECT_EQ(chat->Messages()[1].personality, PersonalityType::Pepper);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Chat Mango: Welcome!"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Chat Pepper: Hello there."));
}

} // namespace
