// The nest counter and the minigame marker in the running game from the demo world, frames by hand:
// the counter over a tapped nest for five seconds, hidden by a check-in, the reservation list and the
// cleaning popup, back with the full count after a cleaning; and the marker standing on furniture for
// fifteen seconds, with every win and lose text of a minigame's end in the banner.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "engine/base/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/camera/NonARFocusObject.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "interaction/panels/MinigameIndicator.h"
#include "interaction/panels/NestUI.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/PinnableText.h"
#include "ui/framework/MainMenu.h"
#include "world/entities/FurnitureEntity.h"
#include "world/managers/FurnitureEntityManager.h"
#include "world/minigames/MinigameManager.h"

namespace {

using namespace Quillmere;

// SetUp loads the demo world and picks two nests, of which only the first has its counter
// followed. The counter tests act on the nest, the cleaning popup or the menus, run some frames,
// and read the text and opacity of the counter's PinnableText. The marker and banner tests raise
// MinigameManager's events instead, with Random scripted where a particular draw is needed. Timed
// checks depend on the frames run by Seconds, so an added wait shifts the limits checked after it.
class NestStatusInTheGame : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
        for (FurnitureEntity* piece : Main<FurnitureEntityManager>().GetFurniture()) {
            if (piece->DataID() == "_F002") nest = piece; // four charges
            if (piece->DataID() == "_F003") otherNest = piece;
        }
        ASSERT_NE(nest, nullptr);
        ASSERT_NE(otherNest, nullptr);
        counter = nest->GetSceneObject().GetComponent<NestUI>();
        ASSERT_NE(counter, nullptr);
    }
    // Time passes in whole frames of 0.1 s, and rounding in the float sum may add one more. The
    // tests therefore stay about half a second or more away from the limits they check.
    static void Seconds(float seconds) {
        for (float spent = 0.0f; spent < seconds; spent += 0.1f)
            Engine::FrameLoop::RunFrame(0.1f);
    }
    // A text counts as shown only when it is almost opaque; while it fades, or before it exists,
    // the answer is an empty string.
    std::string Shown() const {
        PinnableText* text = counter->PinnedText();
        return text && text->Alpha() > 0.99f ? text->Text() : "";
    }
    // A counter that was never made is hidden as well. Halfway through a fade, neither Hidden nor
    // Shown reports the counter.
    bool Hidden() const { return !counter->PinnedText() || counter->PinnedText()->Alpha() < 0.01f; }

    FurnitureEntity* nest = nullptr;
    FurnitureEntity* otherNest = nullptr;
    NestUI* counter = nullptr;
};

TEST_F(NestStatusInTheGame, ATapShowsTheChargesLeftForFiveSecondsAndACheckInHidesThem) {
    // Refilled to four and used once, the nest has 3 of 4 whatever the demo world stored.
    nest->RegainAllCharges();
    nest->UseCharge();
    EXPECT_EQ(counter->PinnedText(), nullptr) << "nothing before the first tap";

    nest->Interact();
    Seconds(1.0f);
    EXPECT_EQ(Shown(), "3 / 4");
    // The cleanliness icon goes into the bubble's icon, beside the text; the backing keeps its look.
    Engine::SceneObject& bubble = counter->PinnedText()->GetSceneObject();
    const auto* icon = bubble.FindChild(PinnableText::IconPath)->GetComponent<Engine::Image>();
    // The icon is loaded in the background: waited for without moving the game's clock.
    ASSERT_TRUE(RunUntil([&] { return icon->GetSprite() != nullptr; }, 0.0f)) << "no cleanliness icon";
    EXPECT_TRUE(icon->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(bubble.FindChild("Backing")->GetComponent<Engine::Image>()->GetSprite(), nullptr);
    // 1 + 3.5 = 4.5 seconds since the tap, just inside the five; the next 2 seconds bring it to
    // 6.5.
    Seconds(3.5f);
    EXPECT_EQ(Shown(), "3 / 4") << "still within its five seconds";
    Seconds(2.0f);
    EXPECT_TRUE(Hidden());

    nest->Interact();
    Seconds(1.0f);
    ASSERT_EQ(Shown(), "3 / 4");
    // Only about two seconds have passed since the tap when the counter is found hidden, so the
    // check-in hid it and not the time limit. The next tap then shows 2 of 4.
    nest->UseCharge(); // a guest checks in
    Seconds(1.0f);
    EXPECT_TRUE(Hidden());
    nest->Interact();
    Seconds(1.0f);
    EXPECT_EQ(Shown(), "2 / 4");

    Main<MainMenu>().ChangeActiveMenu(Menu::Reservation);
    Seconds(1.0f);
    EXPECT_TRUE(Hidden()) << "the reservation list opened";
}

TEST_F(NestStatusInTheGame, ACleaningShowsTheFullCountAlsoAfterTheCleaningPopupCloses) {
    auto& popup = Main<CleaningConfirmationPanel>();
    nest->Interact();
    Seconds(1.0f);
    // The demo world stores this nest with no charges left, so the count starts at 0.
    ASSERT_EQ(Shown(), "0 / 4");
    popup.Show(*nest);
    Seconds(1.0f);
    EXPECT_TRUE(Hidden()) << "hidden behind the cleaning popup";
    // The popup is still open here, and the refill alone brings the counter back.
    nest->RegainAllCharges();
    Seconds(1.0f);
    EXPECT_EQ(Shown(), "4 / 4");
    // Six seconds outlast the five, so the counter is gone before the popup closes and its return
    // can only come from Hide.
    Seconds(6.0f);
    ASSERT_TRUE(Hidden());
    popup.Hide();
    Seconds(1.0f);
    EXPECT_EQ(Shown(), "4 / 4") << "back over the cleaned nest";
    Seconds(6.0f);
    ASSERT_TRUE(Hidden());

    popup.Show(*otherNest);
    Seconds(1.0f);
    popup.Hide();
    Seconds(1.0f);
    EXPECT_TRUE(Hidden()) << "another nest's popup";
}

TEST_F(NestStatusInTheGame, ACounterRemovedWithTheEffectsIsMadeAgainByTheNextTap) {
    nest->Interact();
    Seconds(1.0f);
    ASSERT_EQ(Shown(), "0 / 4");
    Main<EffectsManager>().RemoveEffects(); // the photo mode opens
    Engine::FrameLoop::RunFrame(0.1f);
    EXPECT_EQ(counter->PinnedText(), nullptr);
    // Charges that change while there is no text must not create one; the count goes from 0 to 4
    // to 3 unseen until the tap.
    nest->RegainAllCharges();
    nest->UseCharge();
    EXPECT_EQ(counter->PinnedText(), nullptr);
    nest->Interact();
    Seconds(1.0f);
    EXPECT_EQ(Shown(), "3 / 4");
}

TEST_F(NestStatusInTheGame, TheMarkerStandsOnFurnitureForFifteenSecondsAndNeverAsksForFocus) {
    auto& marker = Main<MinigameIndicator>();
    EXPECT_FALSE(marker.GetSceneObject().IsActiveSelf()) << "hidden at start";
    auto* focus = marker.GetSceneObject().GetComponent<NonARFocusObject>();
    ASSERT_NE(focus, nullptr);
    EXPECT_FALSE(focus->ShouldFocus());
    // The marker accepts the tap even while it is hidden.
    EXPECT_TRUE(marker.Interact());

    ASSERT_TRUE(marker.Show(nest));
    EXPECT_TRUE(marker.GetSceneObject().IsActiveSelf());
    const Engine::Vec3 at = nest->GetFirstAttachPoint()->GetTransform().GetPosition();
    const Engine::Vec3 stands = marker.GetTransform().GetPosition();
    EXPECT_NEAR(stands.x, at.x, 1e-4f);
    EXPECT_NEAR(stands.y, at.y, 1e-4f);
    EXPECT_NEAR(stands.z, at.z, 1e-4f);
    // A second Show is refused while the marker stands, so the first nest keeps it and its time
    // runs on.
    EXPECT_FALSE(marker.Show(otherNest)) << "shown already";
    // 14.5 seconds is still inside the fifteen, and one second more passes the limit.
    Seconds(14.5f);
    EXPECT_TRUE(marker.GetSceneObject().IsActiveSelf());
    Seconds(1.0f);
    EXPECT_FALSE(marker.GetSceneObject().IsActiveSelf());

    // Ready: a random piece of the registered furniture.
    const auto& furniture = Main<FurnitureEntityManager>().GetFurniture();
    std::size_t pick = 0;
    // The loop has no end check: it relies on the nest that SetUp found in this same list.
    while (furniture[pick] != otherNest)
        ++pick;
    // The scripted draw is the nest's index in the list, so it has to be set before the event that
    // draws a piece.
    Engine::Random::Script({static_cast<double>(pick)});
    Main<MinigameManager>().OnMinigameReady.Raise();
    ASSERT_TRUE(marker.GetSceneObject().IsActiveSelf());
    EXPECT_NEAR(marker.GetTransform().GetPosition().x,
                otherNest->GetFirstAttachPoint()->GetTransform().GetPosition().x, 1e-4f);
    Main<MinigameManager>().OnMinigameResult.Raise(MinigameType::Cleaning, true);
    EXPECT_FALSE(marker.GetSceneObject().IsActiveSelf()) << "a result hides it";
    // Random's script is shared state; left in place, it could reach later draws.
    Engine::Random::ClearScript();
}

TEST_F(NestStatusInTheGame, EveryEndOfAMinigameShowsOneOfSevenWinOrSixLoseTexts) {
    const Engine::Text* banner = Main<EffectsManager>()
                                     .GetSceneObject()
                                     .FindChild(EffectsManager::BannerTextPath)
                                     ->GetComponent<Engine::Text>();
    ASSERT_NE(banner, nullptr);
    auto& minigames = Main<MinigameManager>();
    struct Case {
        bool win;
        int drawn;
        const char* text;
    };
    const Case cases[] = {
        {true, 1, "Hat trick!"},
        {true, 2, "Sparkling clean!"},
        {true, 3, "Spotless!"},
        {true, 4, "What a scrub!"},
        {true, 5, "Fresh as a daisy!"},
        {true, 6, "Squeaky clean!"},
        {true, 7, "Magnificent!"},
        {false, 1, "Almost!"},
        {false, 2, "So close!"},
        {false, 3, "Try again!"},
        {false, 4, "Still a bit grubby."},
        {false, 5, "Next time!"},
        {false, 6, "Keep scrubbing!"},
    };
    for (const Case& c : cases) {
        Engine::Random::Script({static_cast<double>(c.drawn)});
        minigames.OnMinigameResult.Raise(MinigameType::Cleaning, c.win);
        // No frame runs after the event, so the banner's text must be set while the event is
        // raised.
        EXPECT_EQ(banner->GetText(), c.text) << (c.win ? "win " : "loss ") << c.drawn;
    }
    Engine::Random::ClearScript();

    // Drawn freely, each side reaches all of its texts and nothing beyond them.
    Engine::Random::InitState(7);
    for (const bool win : {true, false}) {
        std::set<std::string> seen;
        // With seven texts drawn evenly, the chance of missing a given one in 300 draws is
        // (6/7)^300, which is practically nil, and the fixed seed makes each run the same.
        for (int i = 0; i < 300; ++i) {
            minigames.OnMinigameResult.Raise(MinigameType::Cleaning, win);
            seen.insert(banner->GetText());
        }
        std::set<std::string> expected;
        for (const Case& c : cases)
            if (c.win == win) expected.insert(c.text);
        // Equal sets rule out both a text that never comes up and one from the other side or
        // outside the table.
        EXPECT_EQ(seen, expected);
    }
}

} // namespace
