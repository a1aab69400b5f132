// The help book over the game's templates: its rows through a second opening, taps on them and on the
// tutorial banner's help part opening the question over the book, and the close buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::FAQBookPanel;
using Quillmere::FAQExpandedPanel;
using Quillmere::FAQType;

// Runs the help book from opening to closing with three questions loaded, and checks that list,
// popup queue and expanded question stay in step. The fixture fills the master data and applies it
// before either panel is resolved. The helpers then read what a player would see from the scene
// objects, not from the panels' own state. Taps are raised straight on the buttons' events, so no
// pointer or hit test takes part.
class FAQBookPanelTest : public FrameworkTests::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        // The order matters to both tests. Rows are expected in this order and are tapped by
        // index, and two questions share Hurrying so that a topic's first question can be told
        // from its second.
        master.faqData = {Question("HURRY_A", FAQType::Hurrying), Question("HURRY_B", FAQType::Hurrying),
                          Question("FEED", FAQType::Feeding)};
        Apply();
        Expanded(); // made at start, as the game makes it
    }
    static Quillmere::FAQData Question(const char* subject, FAQType type) {
        Quillmere::FAQData faq;
        faq.id = subject;
        faq.Subject = subject;
        faq.Type = type;
        faq.IconPath = "_I_radial_question";
        faq.Instructions = {"STEP1"};
        return faq;
    }
    FAQBookPanel& Book() { return container.Resolve<FAQBookPanel>(); }
    FAQExpandedPanel& Expanded() { return container.Resolve<FAQExpandedPanel>(); }
    // The subjects of the rows in the book's list that are not on their way out.
    std::vector<std::string> ListedSubjects() {
        std::vector<std::string> subjects;
        Engine::SceneObject& content = *Book().GetSceneObject().FindChild(FAQBookPanel::ContentPath);
        for (std::size_t i = 0; i < content.GetChildCount(); ++i) {
            Engine::SceneObject& row = *content.GetChild(i);
            // A row marked destroyed can still be a child of the list until the frame moves on.
            // Counting it would make a reopened book seem to list questions twice when checked
            // before a frame has run.
            if (row.IsDestroyed()) continue;
            subjects.push_back(row.FindChild("Subject")->GetComponent<Engine::Text>()->GetText());
        }
        return subjects;
    }
    std::string ExpandedSubject() {
        return Expanded()
            .GetSceneObject()
            .FindChild(FAQExpandedPanel::SubjectPath)
            ->GetComponent<Engine::Text>()
            ->GetText();
    }
    static void Press(Engine::SceneObject& control) {
        control.GetComponent<Engine::Button>()->OnClick.Raise();
    }
    // Expected texts go through the fixture's Text lookup, because the rows show the text for a
    // subject key and not the key itself.
    std::vector<std::string> AllSubjects() const { return {Text("HURRY_A"), Text("HURRY_B"), Text("FEED")}; }
};

TEST_F(FAQBookPanelTest, OpenedTwiceTheBookListsEachQuestionOnceAndShowsOnce) {
    // The second call comes before any frame runs, so it meets a book that is asked for but not
    // yet showing. Both the row list and the queue have to cope with that.
    Book().Show(false);
    Book().Show(false);
    EXPECT_EQ(ListedSubjects(), AllSubjects()) << "in the frame of the second opening";
    RunFor(1.5f);
    ASSERT_TRUE(Book().Showing()) << "the queue shows the book";
    EXPECT_EQ(ListedSubjects(), AllSubjects());
    for (Quillmere::FAQStub* row : Book().Rows())
        EXPECT_NE(row->GetSceneObject().FindChild("Icon")->GetComponent<Engine::Image>()->GetSprite(),
                  nullptr);
    Book().Show(false);
    // One frame lets the rows replaced by the third opening go before the list is read.
    RunFrames(1);
    EXPECT_EQ(ListedSubjects(), AllSubjects()) << "opened again while showing";

    Book().Hide();
    RunFrames(1);
    EXPECT_TRUE(ListedSubjects().empty()) << "the rows go as the book closes";
    // The wait is long enough for a second queued entry to bring the book back. A book still
    // hidden after it, with nothing queued, shows that the repeated openings left one entry only.
    RunFor(3.0f);
    EXPECT_FALSE(Book().Showing()) << "the queue held the book once";
    EXPECT_EQ(PopUps().QueuedCount(), 0u);
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << "the template lacks a part";
}

TEST_F(FAQBookPanelTest, ATappedRowOrTheBannersHelpOpensTheTopicsFirstQuestionOverTheBook) {
    Book().Show(false);
    RunFor(1.5f);
    // An assert and not an expect, since the cases below index rows 1 and 2 and would read past
    // the end of a shorter list.
    ASSERT_EQ(Book().Rows().size(), 3u);
    struct Case {
        const char* name;
        std::function<void()> tap;
        const char* shown;
    };
    // A row opens its topic, not its own question: row 1 is HURRY_B, yet HURRY_A is expected,
    // being the first Hurrying entry. Each lambda looks its row up at the moment of the tap, and
    // the book stays open between cases.
    for (const Case& c :
         {Case{"the feeding row", [&] { Press(Book().Rows()[2]->GetSceneObject()); }, "FEED"},
          Case{"the second hurrying row", [&] { Press(Book().Rows()[1]->GetSceneObject()); }, "HURRY_A"},
          Case{"the banner's help part",
               [&] {
                   auto& banner = container.Resolve<Quillmere::TutorialBanner>();
                   banner.OnTapped.Raise(banner, FAQType::Feeding);
               },
               "FEED"}}) {
        SCOPED_TRACE(c.name);
        c.tap();
        RunFor(1.0f);
        EXPECT_TRUE(Expanded().Showing());
        EXPECT_EQ(ExpandedSubject(), Text(c.shown));
        ASSERT_NE(Expanded().CloseButton(), nullptr);
        Press(Expanded().CloseButton()->GetSceneObject());
        RunFor(1.0f);
        EXPECT_FALSE(Expanded().Showing());
        EXPECT_TRUE(Book().Showing()) << "closing the question uncovers the book";
    }
    Press(*Book().GetSceneObject().FindChild(FAQBookPanel::CloseButtonPath));
    RunFor(1.0f);
    EXPECT_FALSE(Book().Showing());
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty())
        << log.Messages(Engine::LogLevel::Error).front();
}

} // namespace
