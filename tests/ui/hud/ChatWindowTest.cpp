// The chat column over the game's line template: how long a line stays, three lines at a time, one
// portrait per run of a speaker, a colour per speaker (with more speakers than colours), the stacking
// under the tutorial banner, and the typewriter reveal of the lines and of the banner's text.

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "core/content/AssetManager.h"
#include "core/content/FontManager.h"
#include "core/data/GameConstants.h"
#include "engine/base/Random.h"
#include "engine/di/Container.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRegistration.h"
#include "support/LogCapture.h"
#include "tutorial/TutorialBanner.h"
#include "ui/UIBindings.h"
#include "ui/hud/ChatWindow.h"
#include "ui/hud/HUD.h"
#include "ui/hud/NarratedMessage.h"
#include "ui/hud/RevealText.h"
#include "world/birds/BirdEntity.h"
#include "world/birds/LoveBirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace {

using namespace Quillmere;
using Engine::SceneObject;

// The step used by all the chat and reveal tests: ten of them make the half second of a fade or of
// a reveal.
constexpr float Frame = 0.05f;

class ChatColumnTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // Component types are registered before the container starts, as the line template is
        // built from them. The bindings also come before Start, and the factory is resolved only
        // after it.
        Engine::UIRegistration::RegisterTypes(registry);
        UIBindings::RegisterComponents(registry);
        container.SetTemplateLoader(templates);
        container.BindInstance(assets);
        container.BindFactory<NarratedMessage::Factory>("Chat/Message");
        container.Start();

        SceneObject* canvas = SceneObject::Create("HUDCanvas");
        Engine::RectTransform::Ensure(*canvas);
        canvas->AddComponent<Engine::Canvas>();
        SceneObject* window = SceneObject::Create("ChatWindow", canvas);
        Engine::RectTransform::Ensure(*window).SetSizeWithCurrentAnchors(
            Engine::RectTransform::Axis::Vertical, 420.0f);
        banner = SceneObject::Create("TutorialBanner", window);
        Engine::RectTransform::Ensure(*banner).SetSizeWithCurrentAnchors(
            Engine::RectTransform::Axis::Vertical, 120.0f);
        banner->AddComponent<TutorialBanner>();
        // The banner starts hidden, so the column stands at y = 0 until a test shows it. Its
        // height of 120 is the distance the column then moves down.
        banner->SetActive(false);
        SceneObject* scroll = SceneObject::Create("ScrollView", window);
        scrollRect = &Engine::RectTransform::Ensure(*scroll);
        SceneObject* content = SceneObject::Create("Content", scroll);
        scroll->AddComponent<Engine::ScrollRect>()->SetContent(&Engine::RectTransform::Ensure(*content));
        scrollHUD = scroll->AddComponent<HUD>();
        // Initialize receives only the line factory, the birds and an empty optional font manager.
        // The window must find the banner, the scroll view and its content in its own tree, so
        // they are all built before it.
        chat = window->AddComponent<ChatWindow>();
        chat->Initialize(container.Resolve<NarratedMessage::Factory>(), birds,
                         Engine::Optional<FontManager>());
    }
    void TearDown() override {
        // The random script is static and would outlast the fixture. Clearing it here, and not in
        // the test that sets it, also covers a test that stops early on a failed assertion.
        Engine::Random::ClearScript();
        FrameFixture::TearDown();
    }

    // Adds a line and hands it back by reference. The line is destroyed once it has faded out, so
    // a test that runs past that point must ask an Engine::Handle and not touch the reference.
    NarratedMessage& Say(const std::string& who, const std::string& text = "Hello there.") {
        NarratedMessage* line = chat->AddMessage(who, "-", text, PersonalityType::Normal);
        EXPECT_NE(line, nullptr);
        return *line;
    }
    // Runs whole steps until the time is covered, so a time that is no multiple of the step is
    // rounded up: 0.12 s takes three steps. The small slack absorbs the error of adding 0.05
    // repeatedly; without it 0.2 s could take a fifth step.
    static void RunFor(float seconds) {
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += Frame)
            RunFrames(1, Frame);
    }
    // The path belongs to the line template. Renaming Speech or Text there would make the lookup
    // fail and this dereference a null pointer.
    static Engine::Text& Label(const NarratedMessage& line) {
        return *line.GetSceneObject().FindChild("Speech/Text")->GetComponent<Engine::Text>();
    }

    AssetManager assets;
    BirdEntityManager birds;
    // The template loader is constructed with this registry, so the registry has to be declared
    // ahead of it: members are built in this order and destroyed in reverse.
    Engine::ComponentRegistry registry;
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    Engine::Container container{"Chat"};
    ChatWindow* chat = nullptr;
    SceneObject* banner = nullptr;
    Engine::RectTransform* scrollRect = nullptr;
    HUD* scrollHUD = nullptr;
};

TEST_F(ChatColumnTest, ALineStaysForATimeThatGrowsWithItsLengthBetweenTwoAndTenSeconds) {
    struct Case {
        std::size_t length;
        float seconds;
    };
    // The cases fit 2 s plus 0.1 s per character: 5 give 2.5 s and 50 give 7 s. 200 would give 22
    // s and are cut to 10 s.
    for (const Case& c : {Case{0, 2.0f}, Case{5, 2.5f}, Case{50, 7.0f}, Case{200, 10.0f}}) {
        SCOPED_TRACE(c.length);
        EXPECT_FLOAT_EQ(chat->ShowDuration(std::string(c.length, 'a')), c.seconds);
    }
    // Characters, not bytes: "é" is one.
    EXPECT_FLOAT_EQ(chat->ShowDuration("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), 2.5f);

    // Fades in (0.5 s), stays 2.5 s, fades out (0.5 s), then is gone.
    TestSupport::LogCapture log;
    // Five characters, hence the 2.5 s stay. The handle turns false when the line is destroyed, so
    // it can still be asked afterwards.
    Engine::Handle<NarratedMessage> line(&Say("Mango", "Hi!!!"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Chat Mango: Hi!!!"));
    // The fade in and the stay end at 3.0 s. The checks fall on either side of that, at 2.9 s and
    // 3.1 s, and the last at 3.6 s, just after the fade out ends at 3.5 s.
    RunFor(2.9f);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->IsHidding());
    RunFor(0.2f);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->IsHidding());
    RunFor(0.5f);
    EXPECT_FALSE(line);
    EXPECT_TRUE(chat->Lines().empty());
    // Lines holds what is still on screen, while Messages keeps the record of what was said after
    // its line has gone.
    EXPECT_EQ(chat->Messages().size(), 1u);
}

TEST_F(ChatColumnTest, AFourthLinePushesTheOldestOutAndItLeavesWhenItHasFaded) {
    NarratedMessage& first = Say("A");
    NarratedMessage& second = Say("B");
    NarratedMessage& third = Say("C");
    EXPECT_FALSE(first.IsHidding());
    NarratedMessage& fourth = Say("D");
    // The oldest line begins to hide inside the call that adds the fourth, before any frame runs.
    EXPECT_TRUE(first.IsHidding());
    for (const NarratedMessage* line : {&second, &third, &fourth})
        EXPECT_FALSE(line->IsHidding());
    Engine::Handle<NarratedMessage> oldest(&first);
    // Long enough for the half-second fade out, yet far short of the 3.2 s that the twelve
    // characters of "Hello there." stay, so the other three are still up.
    RunFor(0.6f);
    EXPECT_FALSE(oldest);
    // The list runs from newest to oldest, the reverse of the order in which the lines were added.
    EXPECT_EQ(chat->Lines(), (std::list<NarratedMessage*>{&fourth, &third, &second}));
}

TEST_F(ChatColumnTest, OnlyTheNewestLineOfARunBySpeakerShowsThePortrait) {
    NarratedMessage& a1 = Say("A");
    NarratedMessage& a2 = Say("A");
    // Adding the second line takes the portrait off the first, so the portrait follows the latest
    // line of the run.
    EXPECT_FALSE(a1.NarratorShown());
    EXPECT_TRUE(a2.NarratorShown());
    NarratedMessage& b = Say("B");
    NarratedMessage& a3 = Say("A");
    // The walk back from the last A stops at the B line.
    EXPECT_TRUE(a2.NarratorShown());
    EXPECT_TRUE(b.NarratorShown());
    EXPECT_TRUE(a3.NarratorShown());
}

TEST_F(ChatColumnTest, LinesStackNewestAtTheBottomAndTheColumnMovesUnderAShowingBanner) {
    NarratedMessage& older = Say("A", "One line.");
    NarratedMessage& newer = Say("B", "Another line.");
    // No frame runs between adding the lines and reading their heights, so measuring and stacking
    // must be finished when AddMessage returns.
    const float olderHeight = older.RectTransform()->GetSize().y;
    const float newerHeight = newer.RectTransform()->GetSize().y;
    ASSERT_GT(newerHeight, 0.0f);
    EXPECT_FLOAT_EQ(newer.RectTransform()->GetAnchoredPosition().y, 0.0f);
    // Positions are measured upwards from the bottom: the newest line sits at 0 and the older one
    // is raised by exactly the newer one's height.
    EXPECT_FLOAT_EQ(older.RectTransform()->GetAnchoredPosition().y, newerHeight);
    EXPECT_FLOAT_EQ(chat->DesiredHeight(), olderHeight + newerHeight);
    EXPECT_FLOAT_EQ(chat->Content()->GetSize().y, olderHeight + newerHeight);
    EXPECT_FLOAT_EQ(scrollRect->GetAnchoredPosition().y, 0.0f);

    banner->SetActive(true);
    // Showing the banner is followed by a new line because adding a line places the column. The
    // banner's height of 120 becomes an offset of -120.
    Say("C");
    EXPECT_FLOAT_EQ(scrollRect->GetAnchoredPosition().y, -120.0f);
    // The column's slide returns under the banner (without transitions its hidden place is its
    // on-screen one).
    EXPECT_FLOAT_EQ(scrollHUD->GetOffscreenPosition().y, -120.0f);
}

TEST_F(ChatColumnTest, ALineFadingOutNoLongerCountsAndTheContentFollowsATenthAFrame) {
    Say("A", "Hi!!!");
    const float height = chat->DesiredHeight();
    ASSERT_GT(height, 0.0f);
    // Half a second of fade in and 2.5 s of stay end at 3.0 s, so this stops one step into the
    // fade out, while the line still exists but is no longer counted.
    RunFor(3.05f); // its fade out has begun
    EXPECT_FLOAT_EQ(chat->DesiredHeight(), 0.0f);
    const float before = chat->Content()->GetSize().y;
    EXPECT_LT(before, height);
    RunFrames(1, Frame);
    // Each frame closes a tenth of the gap between the content's height and the desired one. The
    // desired height is 0 here, so nine tenths remain: 100 would go to 90, then to 81.
    EXPECT_NEAR(chat->Content()->GetSize().y, 0.9f * before, 0.01f);
}

TEST_F(ChatColumnTest, EachSpeakerKeepsOneColourAndNineteenSpeakersShareOne) {
    std::set<std::string> held;
    for (int i = 0; i < 18; ++i) {
        const Engine::Colour colour = chat->GetNarratorColour("speaker" + std::to_string(i));
        EXPECT_FLOAT_EQ(colour.a, chat->MessageBackgroundAlpha);
        // The three channels written as text serve as a key for the set. Alpha is left out because
        // it is the same for every speaker and is checked on its own.
        held.insert(std::to_string(colour.r) + std::to_string(colour.g) + std::to_string(colour.b));
    }
    // As many different colours as the palette has: the first eighteen speakers hold all of it,
    // with no colour handed out twice while another was free.
    EXPECT_EQ(held.size(), GameConstants::COLOUR_PALETTE.size());
    EXPECT_EQ(chat->GetNarratorColour("speaker3"), chat->GetNarratorColour("speaker3"));

    // Every colour is held: the nineteenth speaker shares one instead of drawing for ever.
    const Engine::Colour shared = chat->GetNarratorColour("speaker18");
    const std::string key = std::to_string(shared.r) + std::to_string(shared.g) + std::to_string(shared.b);
    EXPECT_TRUE(held.count(key));
    // A line spoken by the nineteenth speaker takes the colour already given to that name and does
    // not draw again.
    EXPECT_EQ(Say("speaker18").Colour(), shared);
}

TEST_F(ChatColumnTest, AGuestsColourIsFreedWhenItLeaves) {
    SceneObject* object = SceneObject::Create("Guest");
    auto* guest = object->AddComponent<LoveBirdEntity>();
    guest->Instance = std::make_shared<BirdInstance>();
    // This ID ties the bird to its colour. The chat knows the speaker as "guest-1", while the
    // leaving event carries only the entity, so the two must match for the colour to be freed.
    guest->Instance->InstanceID = "guest-1";
    const Engine::Colour guestColour = chat->GetNarratorColour("guest-1");
    // Seventeen hosts and the guest together take the eighteen colours, so nothing is free until
    // the guest leaves.
    for (int i = 0; i < 17; ++i)
        chat->GetNarratorColour("host" + std::to_string(i));
    birds.OnBirdLeaving.Raise(*guest);
    // Its colour is the only one free now: the next speaker draws it whatever the draw.
    Engine::Random::Script({0});
    EXPECT_EQ(chat->GetNarratorColour("newcomer"), guestColour);
}

TEST_F(ChatColumnTest, ALineTypesItselfOutOverHalfASecond) {
    NarratedMessage& line = Say("A", "0123456789");
    Engine::Text& text = Label(line);
    EXPECT_EQ(text.GetMaxVisibleCharacters(), 0);
    RunFrames(1, Frame);
    const int early = text.GetMaxVisibleCharacters();
    // One step is a tenth of the reveal. Only bounds are checked, some characters but not all ten,
    // so the test does not depend on the exact curve.
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 10);
    RunFor(0.3f);
    EXPECT_GE(text.GetMaxVisibleCharacters(), early);
    RunFor(0.2f);
    // 0.55 s have passed in all, just over the half second. A finished reveal lifts the limit to
    // INT_MAX and does not leave it at the text's length.
    EXPECT_EQ(text.GetMaxVisibleCharacters(), INT_MAX);
    EXPECT_EQ(line.Text(), "0123456789");
    EXPECT_TRUE(line.GetSceneObject().FindChild("Speech")->IsActiveSelf());
}

// A bare label with a RevealText beside it, without the chat window, the container or the
// templates. The label is added first, so it is there when RevealText is created.
class RevealTextTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        SceneObject* object = SceneObject::Create("Instruction");
        label = object->AddComponent<Engine::Text>();
        reveal = object->AddComponent<RevealText>();
    }
    Engine::Text* label = nullptr;
    RevealText* reveal = nullptr;
};

TEST_F(RevealTextTest, ADashLeavesTheTextAndStartsNoReveal) {
    reveal->SetTextAndShow("Tap the nest.");
    // A full second, twice the reveal's length, so the label is surely at INT_MAX before the dash
    // is tried.
    RunFrames(20, Frame);
    ASSERT_EQ(label->GetMaxVisibleCharacters(), INT_MAX);
    reveal->SetTextAndShow("-");
    EXPECT_EQ(reveal->Text(), "Tap the nest.");
    // Checked without running a frame: a reveal that had started would have put the count at 0
    // within the call.
    EXPECT_EQ(label->GetMaxVisibleCharacters(), INT_MAX);
}

TEST_F(RevealTextTest, AnEmptyTextShowsNothingUntilTheRevealEnds) {
    reveal->SetTextAndShow("");
    EXPECT_EQ(label->GetMaxVisibleCharacters(), 0);
    // Nine steps end at 0.45 s and two more at 0.55 s, on either side of the end. With no
    // characters to count, the jump to INT_MAX is the only sign that the reveal has finished.
    RunFrames(9, Frame);
    EXPECT_EQ(label->GetMaxVisibleCharacters(), 0);
    RunFrames(2, Frame);
    EXPECT_EQ(label->GetMaxVisibleCharacters(), INT_MAX);
}

TEST_F(RevealTextTest, ANewRevealRestartsFromNothing) {
    reveal->SetTextAndShow("abcdefghij");
    RunFrames(5, Frame);
    // Halfway through the time more than five of the ten characters are visible, so the reveal is
    // quicker at the start than an even pace would be.
    ASSERT_GT(label->GetMaxVisibleCharacters(), 5);
    reveal->SetTextAndShow("klmnopqrst");
    // The count is back at 0 at once, so the progress of the interrupted reveal is not carried
    // over to the new text.
    EXPECT_EQ(label->GetMaxVisibleCharacters(), 0);
    RunFrames(20, Frame);
    EXPECT_EQ(label->GetMaxVisibleCharacters(), INT_MAX);
}

} // namespace
