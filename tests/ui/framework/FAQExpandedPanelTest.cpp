// The expanded help question over the game's template of four instruction rows: which question a topic
// opens, which rows show, the pictures they keep, and a topic without questions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::FAQExpandedPanel;
using Quillmere::FAQType;

// Opens the expanded question by topic and reads back its subject, the visible rows and their
// pictures. Each test fills the master data with its own questions and calls Apply before the
// panel is resolved, then runs a few frames before looking. The row helpers reach into the
// template by child index, so they depend on its four instruction rows. Tests that show two topics
// hide the panel in between and reuse it, which lets them see what a row carries over from the
// earlier question.
class FAQExpandedPanelTest : public FrameworkTests::RewardsFixture {
protected:
    static Quillmere::FAQData Question(const char* subject, FAQType type,
                                       std::vector<std::string> instructions,
                                       std::vector<std::string> images) {
        Quillmere::FAQData faq;
        faq.id = subject;
        faq.Subject = subject;
        faq.Description = std::string(subject) + "_DESC";
        faq.Type = type;
        faq.Instructions = std::move(instructions);
        // Images pair with instructions by index. The list may be shorter than the instructions or
        // hold empty paths.
        faq.ImagePaths = std::move(images);
        return faq;
    }
    FAQExpandedPanel& Panel() { return container.Resolve<FAQExpandedPanel>(); }
    Engine::SceneObject& Row(int i) {
        return *Panel().GetSceneObject().FindChild(FAQExpandedPanel::InstructionsPath)->GetChild(i);
    }
    std::vector<bool> RowsShown() {
        std::vector<bool> shown;
        // The count of four is fixed here. The first test asserts RowCount() before using this, as
        // a missing child would be dereferenced in Row.
        for (int i = 0; i < 4; ++i)
            shown.push_back(Row(i).IsActiveSelf());
        return shown;
    }
    // The raw pointer serves only to compare identity: two rows with equal pointers show the same
    // sprite object. It is null when the row has no picture.
    const Engine::Sprite* Picture(int i) {
        return Row(i).FindChild("Border/Background")->GetComponent<Engine::Image>()->GetSprite().get();
    }
    std::string Subject() {
        return Panel()
            .GetSceneObject()
            .FindChild(FAQExpandedPanel::SubjectPath)
            ->GetComponent<Engine::Text>()
            ->GetText();
    }
};

TEST_F(FAQExpandedPanelTest, ATopicShowsItsFirstQuestionWithOneRowPerFilledInstruction) {
    // HURRY_B is there to be passed over. FEED has five steps for four rows, with a gap at the
    // second, and its pictures swap places with those of HURRY_A.
    master.faqData = {
        Question("HURRY_A", FAQType::Hurrying, {"STEP1", "STEP2"}, {"_I_faq_one", "_I_faq_two"}),
        Question("HURRY_B", FAQType::Hurrying, {"STEP1"}, {}),
        Question("FEED", FAQType::Feeding, {"STEP1", "", "STEP3", "STEP4", "STEP5"},
                 {"_I_faq_two", "", "", "_I_faq_one"})};
    Apply();
    Panel().Show(FAQType::Hurrying);
    RunFrames(5);
    ASSERT_EQ(Panel().RowCount(), 4u);
    EXPECT_TRUE(Panel().Showing());
    EXPECT_EQ(Subject(), Text("HURRY_A")) << "the first question of the topic in master-data order";
    EXPECT_EQ(RowsShown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(Row(1).FindChild("TextContainer/Text")->GetComponent<Engine::Text>()->GetText(), Text("STEP2"));
    const Engine::Sprite* first = Picture(0);
    const Engine::Sprite* second = Picture(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);

    Panel().Hide();
    // A second gives the close time to finish, so the next Show starts from a hidden panel.
    RunFor(1.0f);
    Panel().Show(FAQType::Feeding);
    RunFrames(5);
    EXPECT_EQ(Subject(), Text("FEED"));
    // Rows are matched to steps by index and do not close up. The empty step 1 hides row 1, while
    // STEP3 stays on row 2 and STEP4 on row 3.
    EXPECT_EQ(RowsShown(), (std::vector<bool>{true, false, true, true}))
        << "an empty step hides its row; a fifth step has no row";
    // Row 0 held _I_faq_one and now has _I_faq_two, the picture row 1 had before. Pointer equality
    // works because the same path gives the same sprite object again.
    EXPECT_EQ(Picture(0), second) << "a new picture";
    EXPECT_EQ(Picture(3), first);
}

// The empty path in the second question leaves row 0's sprite untouched, neither cleared nor
// replaced. The null check on the first sprite matters: without it, two missing pictures would
// compare equal and pass.
TEST_F(FAQExpandedPanelTest, AStepWithoutAPictureKeepsItsRowsEarlierOne) {
    master.faqData = {Question("A", FAQType::Crafting, {"STEP1"}, {"_I_faq_one"}),
                      Question("B", FAQType::Reviews, {"STEP1"}, {""})};
    Apply();
    Panel().Show(FAQType::Crafting);
    RunFrames(5);
    const Engine::Sprite* before = Picture(0);
    ASSERT_NE(before, nullptr);
    Panel().Hide();
    RunFor(1.0f);
    Panel().Show(FAQType::Reviews);
    RunFrames(5);
    EXPECT_EQ(Picture(0), before);
}

TEST_F(FAQExpandedPanelTest, ATopicWithoutQuestionsShowsNothing) {
    master.faqData = {Question("A", FAQType::Crafting, {"STEP1"}, {})};
    Apply();
    // Crafting is the one topic with a question, so AR finds none. The panel stays hidden and logs
    // an error that names the topic.
    Panel().Show(FAQType::AR);
    RunFrames(3);
    EXPECT_FALSE(Panel().Showing());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "No FAQ available for given type: AR"));
}

} // namespace
