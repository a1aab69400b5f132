// The idle help in the running game of the demo world, with the game's clock held and moved by hand:
// a guest's item menu opened again within five seconds flashes the item's button, and what neither
// flashes nor counts as an opening.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/data/DataManager.h"
#include "core/data/WorldObjectInstances.h"
#include "engine/runtime/UtcClock.h"
#include "interaction/radial/RadialButton.h"
#include "interaction/radial/RadialMenu.h"
#include "interaction/radial/RadialMenuManager.h"
#include "tutorial/SoftGuidanceManager.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace {

using namespace Quillmere;

// The tests open menus on the demo world's guests and watch two results: the stamp kept by
// SoftGuidanceManager and the largest scale the item's button reaches. Two kinds of time are kept
// apart: frames of this length drive the menus and their animation, while UtcClock supplies the
// seconds between openings. SetUp gathers guests that are ready to ask for an item, and each test
// then opens, closes, advances the clock and opens again. Menus must be closed between openings,
// since one opened over another is not counted.
constexpr float kFrame = 1.0f / 60.0f;

class IdleHelpInTheGame : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        // Setting the clock to its own reading holds it there. Otherwise the frames run by
        // OpenFlashes and CloseAll could add to the gaps, and the case of exactly five seconds
        // would be unreliable.
        Engine::UtcClock::Set(Engine::UtcClock::Now());
        for (BirdEntity* bird : Main<BirdEntityManager>().GetBirds()) {
            const std::int32_t step = FirstItemStep(*bird);
            // Guests in flight or without an item step are left as they are; the others are put on
            // their first item step with no cooldown, so that an item menu can be opened on them.
            if (step < 0 || bird->InFlight()) continue;
            bird->Instance->HappinessStep = step;
            bird->Instance->IsOnCooldown = false;
            hungry.push_back(bird);
        }
        ASSERT_GE(hungry.size(), 2u) << "the demo world needs two guests with an item step";
    }

    // The search begins at 1 because step 0 is the check-in, which asks for no item. A guest with
    // no later item step gives -1.
    static std::int32_t FirstItemStep(const BirdEntity& bird) {
        for (std::int32_t step = 1; step < static_cast<std::int32_t>(bird.StepCount()); ++step)
            if (bird.DoesHappinessStepInvolveItems(step)) return step;
        return -1;
    }
    RadialMenuManager& Menus() { return Main<RadialMenuManager>(); }
    SoftGuidanceManager& Help() { return Main<SoftGuidanceManager>(); }
    // Opens the guest's item menu, then answers whether its item button swells within the next second.
    bool OpenFlashes(BirdEntity& bird) {
        Menus().CreateBirdHappinessMenu(bird, bird.CurrentHappinessItems());
        RadialMenu* menu = Menus().CurrentMenu();
        // A plain false would read as "did not flash" and let an EXPECT_FALSE pass, so a menu or
        // button that is not there is recorded as a failure of its own.
        if (!menu) {
            ADD_FAILURE() << "no menu opened";
            return false;
        }
        const std::string id = bird.CurrentHappinessItems().id;
        // Buttons are found by the item's display name, or by its id when the item has no name.
        RadialButton* button = menu->GetButtonByName(Main<DataManager>().GetNameOfItem(id).value_or(id));
        if (!button) {
            ADD_FAILURE() << "no button for " << id;
            return false;
        }
        float largest = 0.0f;
        for (int frame = 0; frame < 60; ++frame) {
            Engine::FrameLoop::RunFrame(kFrame);
            // The peak is kept over all 60 frames, because a swelling may be over again by the
            // last one.
            largest = std::max(largest, button->GetTransform().GetLocalScale().x);
        }
        return largest > 1.2f;
    }
    // A dial of one button on the guest, with the guest as the menus' target.
    void OpenDial(BirdEntity& bird, const std::string& id) {
        // The menu call below receives only the guest's scene object, so the guest itself is made
        // the target beforehand.
        Menus().SetTargetBird(&bird);
        std::vector<RadialMenuButtonData> records;
        records.emplace_back(
            "_I_radial_info", "INFO", [] {}, std::nullopt, std::nullopt, "", false, false, 0, nullptr);
        Menus().GetNewInfiniteRadialMenu(id, std::move(records), bird.GetSceneObject());
        RunFrames(10, kFrame);
    }
    void CloseAll() {
        Menus().CloseAllMenus();
        // Half a second of frames lets the closing finish before the next menu is opened.
        RunFrames(30, kFrame);
    }

    std::vector<BirdEntity*> hungry;
};

TEST_F(IdleHelpInTheGame, AReopeningWithinFiveWholeSecondsFlashesTheItemButtonAndTheFirstOpeningNever) {
    struct Case {
        int gap; // whole seconds between the openings
        bool flashes;
    };
    // The limit is inclusive: 5 seconds still flashes and 6 does not. The cases share one game and
    // one guest.
    for (const Case& c : {Case{1, true}, Case{5, true}, Case{6, false}, Case{30, false}}) {
        SCOPED_TRACE(::testing::Message() << "reopened after " << c.gap << " s");
        BirdEntity& bird = *hungry.front();
        Engine::UtcClock::Advance(60); // past any earlier case's stamp
        // The answer is not checked here; this opening only sets the stamp that the gap is
        // measured from.
        OpenFlashes(bird);
        CloseAll();
        Engine::UtcClock::Advance(c.gap);
        EXPECT_EQ(OpenFlashes(bird), c.flashes);
        CloseAll();
    }
}

TEST_F(IdleHelpInTheGame, TheFirstOpeningNeverFlashesAndTheStampIsSharedByAllGuests) {
    // Zero means that no opening is remembered, which is also the value after an item has been
    // served.
    EXPECT_EQ(Help().LastOpening(), 0);
    EXPECT_FALSE(OpenFlashes(*hungry[0]));
    CloseAll();
    Engine::UtcClock::Advance(3);
    EXPECT_TRUE(OpenFlashes(*hungry[1])) << "another guest, within five seconds";
    CloseAll();
}

TEST_F(IdleHelpInTheGame, AGuestOnCooldownOrWithoutAnItemStepNeitherFlashesNorMovesTheStamp) {
    BirdEntity& bird = *hungry.front();
    OpenFlashes(bird);
    CloseAll();
    const std::int64_t stamp = Help().LastOpening();
    ASSERT_GT(stamp, 0);
    // The clock has to move before the dial opens; at the same second a renewed stamp would equal
    // the old one and the check would prove nothing.
    Engine::UtcClock::Advance(2);

    bird.Instance->IsOnCooldown = true;
    OpenDial(bird, RadialMenuManager::BIRD_HURRY_MENU_NAME);
    EXPECT_EQ(Help().LastOpening(), stamp) << "on cooldown";
    CloseAll();

    bird.Instance->IsOnCooldown = false;
    bird.Instance->HappinessStep = 0; // the check-in step asks for nothing
    ASSERT_FALSE(bird.DoesHappinessStepInvolveItems(0));
    OpenDial(bird, RadialMenuManager::SLEEP_MENU_NAME);
    EXPECT_EQ(Help().LastOpening(), stamp) << "no item";
    CloseAll();
}

TEST_F(IdleHelpInTheGame, AMenuOpenedOverAnotherDoesNotCount) {
    BirdEntity& first = *hungry[0];
    BirdEntity& second = *hungry[1];
    Menus().CreateBirdHappinessMenu(first, first.CurrentHappinessItems());
    RunFrames(10, kFrame);
    const std::int64_t stamp = Help().LastOpening();
    ASSERT_GT(stamp, 0);
    Engine::UtcClock::Advance(2);
    OpenDial(second, "Sub");
    // Two menus show that the dial lies over the first one and did not replace it.
    ASSERT_EQ(Menus().MenuCount(), 2u);
    EXPECT_EQ(Help().LastOpening(), stamp);
    CloseAll();
}

TEST_F(IdleHelpInTheGame, ServingAnItemStepResetsTheStampSoThatTheNextOpeningDoesNotFlash) {
    BirdEntity& bird = *hungry.front();
    OpenFlashes(bird);
    CloseAll();
    ASSERT_GT(Help().LastOpening(), 0);
    // Served: the step moves on and the cooldown that follows the item step begins.
    bird.Instance->HappinessStep += 1;
    // Raised after the step has moved on, because the help looks at the step before the current
    // one, which is the item step just served.
    Main<BirdEntityManager>().OnBirdBeginCooldown.Raise(bird);
    EXPECT_TRUE(Help().DoesBirdPreviousHappinessStepInvolveItems(bird));
    EXPECT_EQ(Help().LastOpening(), 0);
    // The guest asks for the same item again, one second later. That is well inside the five
    // seconds, so only the cleared stamp can keep the button still.
    bird.Instance->HappinessStep -= 1;
    Engine::UtcClock::Advance(1);
    EXPECT_FALSE(OpenFlashes(bird));
    CloseAll();
}

} // namespace
