// Remarks by activity and personality over the game's texts: a draw among the quips whose lists hold
// both, never one that holds only the activity, and none at all when nothing matches; the chat keeps
// and logs what it is told.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/content/FontManager.h"
#include "core/content/LocalisationManager.h"
#include "core/services/AudioManager.h"
#include "interaction/photos/PhotoSaveManager.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/PopUpManager.h"
#include "ui/framework/UIManager.h"
#include "ui/screens/PhotoInspection.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/WorldManager.h"

#include "core/data/BuiltInDataSource.h"
#include "core/data/DataManager.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/framework/FAQBookPanel.h"
#include "ui/framework/QuipManager.h"
#include "ui/hud/ChatWindow.h"
#include "ui/menus/Guestbook.h"
#include "ui/menus/ReviewBookPanel.h"

namespace {

using namespace Quillmere;

// Tests the draw of remarks by activity and personality, the choice of a host when a book opens,
// and the chat window's message list. The quip tests load the data and create the three books in
// SetUp, then call Quips, which can swap in a test's own quips before it starts the container.
// Draws are scripted just before the call or event that uses them, so a case can name its exact
// result; the test over many openings uses a seed instead. This helper gives a quip one string as
// both id and text key, so the expected text can be looked up by the same key.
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
        // A failed load ends SetUp here with the three book pointers still null, and GoogleTest
        // then skips the test body.
        ASSERT_TRUE(data.LoadMasterData());
        localisation.Initialize(&source, &data, nullptr);
        reviewBook = Book("ReviewBookPanel")->AddComponent<ReviewBookPanel>();
        guestbook = Engine::SceneObject::Create("Guestbook")->AddComponent<Guestbook>();
        faqBook = Book("FAQBookPanel")->AddComponent<FAQBookPanel>();
    }
    // Returns an object with a child named "Panel" that has a RectTransform. The review and FAQ
    // books are built on it, while the guestbook goes on a bare object.
    static Engine::SceneObject* Book(const char* name) {
        Engine::SceneObject* book = Engine::SceneObject::Create(name);
        Engine::RectTransform::Ensure(*Engine::SceneObject::Create("Panel", book));
        return book;
    }
    // The quip manager as the container makes it, over the master data's quips or these.
    QuipManager& Quips(std::optional<std::vector<QuipData>> own = std::nullopt) {
        // Only the quip table is replaced, in a copy of the loaded master data, so the other
        // tables keep their contents. An empty vector still counts as a table of the test's own;
        // only nullopt keeps the loaded quips. The swap comes before the container makes the
        // manager.
        if (own) {
            MasterData master = data.MasterData;
            master.quipData = std::move(*own);
            data.SetMasterData(master);
        }
        // Everything the manager may ask for is bound before Start. Call this once in a test,
        // since it binds into and starts the fixture's one container.
        container.BindInstance(data);
        container.BindInstance(localisation);
        container.BindInstance(*reviewBook);
        container.BindInstance(*guestbook);
        container.BindInstance(*faqBook);
        container.BindSingle<QuipManager>();
        container.Start();
        return container.Resolve<QuipManager>();
    }
    void TearDown() override {
        // The script is static state that outlives the fixture, so it is cleared to keep unused
        // draws from reaching the next test.
        Engine::Random::ClearScript();
        FrameFixture::TearDown();
    }

    BuiltInDataSource source;
    DataManager data;
    LocalisationManager localisation;
    // Declared after the source, data and localisation, so it is destroyed before the objects
    // bound into it by reference.
    Engine::Container container{"Test"};
    ReviewBookPanel* reviewBook = nullptr;
    Guestbook* guestbook = nullptr;
    FAQBookPanel* faqBook = nullptr;
};

TEST_F(QuipManagerTest, TheHostsEachHaveOneReceptionQuipOfTheirOwn) {
    QuipManager& quips = Quips();
    for (double draw : {0.0, 5.0}) { // a scripted draw past the end picks the last
        Engine::Random::Script({draw});
        EXPECT_EQ(quips.GetRandomQuip(QuippableActivity::VisitReception, PersonalityType::Mango),
                  localisation.GetStringByID("QUIP_Q015"));
        // Scripted again, so that the second host meets the same draw as the first.
        Engine::Random::Script({draw});
        EXPECT_EQ(quips.GetRandomQuip(QuippableActivity::VisitReception, PersonalityType::Pepper),
                  localisation.GetStringByID("QUIP_Q016"));
    }
    // No quip in the loaded data joins this activity with Grumpy, and the answer is then nullopt
    // rather than an empty text.
    EXPECT_EQ(quips.GetRandomQuip(QuippableActivity::VisitReception, PersonalityType::Grumpy), std::nullopt);
}

TEST_F(QuipManagerTest, TheDrawIsAmongTheQuipsThatHoldBothTheActivityAndThePersonality) {
    // For Sleep and Cute the candidates are Q001 and Q003 in table order, so draw 0 gives Q001 and
    // draw 1 gives Q003. Q002 holds Sleep but not Cute; it is passed over and takes no number in
    // the draw.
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
            // The manager returns the localised text and not the key, so the key in the case is
            // looked up before comparing.
            EXPECT_EQ(text, localisation.GetStringByID(*c.text));
        } else {
            EXPECT_EQ(text, std::nullopt);
        }
    }
}

// Which host speaks for each opening of each book: one draw an opening, 2 Mango, 1 Pepper, 0 nobody.
TEST_F(QuipManagerTest, EachBookOpeningDrawsOneHostOrNobody) {
    QuipManager& quips = Quips();
    std::vector<std::string> heard;
    // The handlers run long after this lambda returns, so the name pointer is captured by value;
    // it points to a string literal, which lasts. The list is captured by reference, so all six
    // handlers write to the same one.
    const auto listen = [&heard](Engine::Event<>& event, const char* name) {
        event.Subscribe([&heard, name] { heard.push_back(name); });
    };
    listen(quips.ReviewBookPanelMango, "review Mango");
    listen(quips.ReviewBookPanelPepper, "review Pepper");
    listen(quips.GalleryShowingMango, "gallery Mango");
    listen(quips.GalleryShowingPepper, "gallery Pepper");
    listen(quips.FAQBookPanelMango, "faq Mango");
    listen(quips.FAQBookPanelPepper, "faq Pepper");
    struct Case {
        // The event is raised directly, so no panel has to be opened to play an opening.
        Engine::Event<>* showing;
        double draw;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {&reviewBook->OnShowing(), 2, {"review Mango"}},
        {&reviewBook->OnShowing(), 1, {"review Pepper"}},
        {&reviewBook->OnShowing(), 0, {}},
        {&guestbook->OnShowing(), 2, {"gallery Mango"}},
        {&guestbook->OnShowing(), 1, {"gallery Pepper"}},
        {&guestbook->OnShowing(), 0, {}},
        {&faqBook->OnShowing(), 2, {"faq Mango"}},
        {&faqBook->OnShowing(), 1, {"faq Pepper"}},
        {&faqBook->OnShowing(), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        // The handlers stay subscribed through the loop, so without this the list would still hold
        // the names from earlier cases.
        heard.clear();
        Engine::Random::Script({c.draw});
        c.showing->Raise();
        // Comparing the whole list also catches a second host, or a host of another book, speaking
        // for the same opening.
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(QuipManagerTest, OverManyOpeningsEachHostSpeaksInAboutAThirdAndNeverBoth) {
    QuipManager& quips = Quips();
    int mango = 0, pepper = 0, both = 0;
    quips.ReviewBookPanelMango.Subscribe([&] { ++mango; });
    quips.ReviewBookPanelPepper.Subscribe([&] { ++pepper; });
    // A fixed seed makes the 3000 draws the same on each run, so the counts below do not vary from
    // run to run.
    Engine::Random::InitState(7);
    constexpr int openings = 3000;
    for (int i = 0; i < openings; ++i) {
        const int before = mango + pepper;
        reviewBook->OnShowing().Raise();
        // The two counters together may grow by 0 or 1 in one opening; a growth of 2 means that
        // both hosts spoke.
        if (mango + pepper - before > 1) ++both;
    }
    EXPECT_EQ(both, 0);
    // The third number is the openings where nobody spoke. Each must lie strictly between 850 and
    // 1150 around the expected 1000. With a chance of one third the standard deviation is about
    // 26, so the margin is nearly six of them.
    for (int speaker : {mango, pepper, openings - mango - pepper}) {
        EXPECT_GT(speaker, openings / 3 - 150);
        EXPECT_LT(speaker, openings / 3 + 150);
    }
}

// The chat needs scene objects but no data, books or container, so it has a fixture of its own
// without that setup.
class ChatWindowTest : public TestSupport::FrameFixture {};

TEST_F(ChatWindowTest, EachMessageIsKeptInOrderAndLoggedWithItsNarrator) {
    // The capture is made before the first message, so that it sees both lines.
    TestSupport::LogCapture log;
    auto* chat = Engine::SceneObject::Create("ChatWindow")->AddComponent<ChatWindow>();
    chat->AddMessage("Mango", "grandma-2-icon", "Welcome!", PersonalityType::Mango);
    chat->AddMessage("Pepper", "MrsPepperIcon", "Hello there.", PersonalityType::Pepper);
    // An assertion and not an expectation, because the lines below index both messages.
    ASSERT_EQ(chat->Messages().size(), 2u);
    EXPECT_EQ(chat->Messages()[0].imageID, "grandma-2-icon");
    EXPECT_EQ(chat->Messages()[1].narratorID, "Pepper");
    EXPECT_EQ(chat->Messages()[1].personality, PersonalityType::Pepper);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Chat Mango: Welcome!"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Chat Pepper: Hello there."));
}

} // namespace
