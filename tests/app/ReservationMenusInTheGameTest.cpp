// The reservation menu, its check-in, the HUD's bubbles, the campaign popup and the skip popup in the
// running game from the demo world: what each shows, what the desk bell rings, and that no tap does
// anything twice.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "core/content/LocalisationManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/device/ScriptedAudioEngine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/panels/BirdPlacementPanel.h"
#include "ui/hud/MiniDisplayMenuButton.h"
#include "ui/menus/MiniReservationsDisplay.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/ReservationMiniDisplayPanel.h"
#include "ui/screens/MarketingInformationPanel.h"
#include "ui/screens/SkipPanel.h"
#include "world/birds/BirdEntity.h"
#include "world/entities/FurnitureEntity.h"
#include "world/entities/TreeSlotEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/ReservationManager.h"
#include "world/managers/TreeSlotManager.h"

namespace {

using namespace Quillmere;

// Drives the running game through its own managers and panels, fetched with Main<>(), and compares
// what they report before and after an action. A test loads the demo world, opens a menu or popup,
// acts on it by a direct call or a tap, and then reads the stored reservations, the guests, the
// texts, the log or the started sounds. Frames advance only when a test runs them, so effects that
// need time have to be given frames before they are checked. The helpers look up a tree slot, a
// bubble or a log count afresh on each call, because rows and bubbles come and go while the game
// runs.
class ReservationMenusInTheGame : public AppTests::GameFixture {
protected:
    TreeSlotEntity& Slot(const std::string& name) {
        for (TreeSlotEntity* slot : Main<TreeSlotManager>().GetSlots())
            if (slot->GetSceneObject().GetName() == name) return *slot;
        // ADD_FAILURE marks the test failed but does not stop it, so a reference must still be
        // returned. The first slot stands in, which needs the world to have at least one.
        ADD_FAILURE() << "no slot " << name;
        return *Main<TreeSlotManager>().GetSlots().front();
    }
    void RunSeconds(float seconds) {
        // Steps are whole frames, so the time run is rounded up: 1.5 seconds takes about 90 frames
        // of 1/60.
        for (float passed = 0.0f; passed < seconds; passed += 1.0f / 60.0f)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    bool HasBubble(const ReservationInstance* reservation) {
        Engine::SceneObject* content =
            Main<MiniReservationsDisplay>().GetSceneObject().FindChild(MiniReservationsDisplay::ContentPath);
        for (std::size_t i = 0; i < content->GetChildCount(); ++i) {
            // Children without the panel component are passed over. A bubble already marked
            // destroyed may still hang under the content object, so it counts as gone.
            auto* bubble = content->GetChild(i)->GetComponent<ReservationMiniDisplayPanel>();
            if (bubble && !bubble->GetSceneObject().IsDestroyed() &&
                bubble->GetReservation().get() == reservation)
                return true;
        }
        return false;
    }
    // The log keeps growing over a test, so the number means something only as a difference: take
    // it before the action and again after it. rfind with position 0 tests for a prefix.
    int CloseMenus() const {
        const auto messages = log.Messages(Engine::LogLevel::Info);
        return static_cast<int>(std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
            return m.rfind("Radial menu CloseMenu opened", 0) == 0;
        }));
    }
    static std::string Countdown(const ReservationStub& row) {
        return row.DurationText() ? row.DurationText()->GetText() : "<none>";
    }
};

// One line of the check-in table: the slot decides whether there is a free perch and a charge, the
// enum what happens to the reservation after its row is built, and seated is the single expected
// outcome from which the later checks are derived.
struct CheckInCase {
    const char* name;
    const char* slot;
    enum { AsStored, Removed, UnknownSpecies } reservation;
    bool seated;
};

TEST_F(ReservationMenusInTheGame, ACheckInSeatsTheGuestOnlyWithAFreePerchAChargeAndAStoredReservation) {
    for (const CheckInCase& c :
         {CheckInCase{"seated", "NestSlot1", CheckInCase::AsStored, true},
          CheckInCase{"no nest", "PlantSlot1", CheckInCase::AsStored, false},
          CheckInCase{"full nest", "NestSlot3", CheckInCase::AsStored, false},
          CheckInCase{"no charge left", "NestSlot2", CheckInCase::AsStored, false},
          CheckInCase{"already gone", "NestSlot1", CheckInCase::Removed, false},
          CheckInCase{"unknown species", "NestSlot1", CheckInCase::UnknownSpecies, false}}) {
        SCOPED_TRACE(c.name);
        // Each case a launch of its own, from the same saved world.
        const int loads = CountInfo("GameLoaded");
        GameComposition::Options options = Unattended();
        options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
        StartGame(options);
        ASSERT_TRUE(RunUntil([&] { return GameLoaded(loads + 1); }));
        auto& reservations = Main<ReservationManager>();
        auto& menu = Main<ReservationMenuRefactor>();
        TreeSlotEntity& slot = Slot(c.slot);
        menu.OpenMenu(slot);
        RunSeconds(0.1f);
        ASSERT_FALSE(menu.ReservationStubs().empty());
        ReservationStub& row = *menu.ReservationStubs().front();
        // The test keeps its own handle to the reservation, so the comparisons by address below
        // still work once the manager has dropped it.
        const auto reservation = row.ReservationInstance();
        ASSERT_TRUE(HasBubble(reservation.get()));
        if (c.reservation == CheckInCase::Removed) {
            ASSERT_TRUE(reservations.RemoveReservation(reservation));
        }
        // The species is changed only now, after the menu has listed the reservation under a valid
        // one, so the failure arises in the check-in and not while the row is built.
        if (c.reservation == CheckInCase::UnknownSpecies) reservation->birdInstance.DataID = "_B999";
        const std::size_t guests = Main<BirdEntityManager>().GetBirds().size();
        FurnitureEntity* nest = slot.GetFurniture();
        // A slot without furniture counts as zero charges, and the charge check below is skipped
        // for it.
        const int charges = nest ? nest->Instance->chargesUsed : 0;

        const int closes = CloseMenus();
        row.OpenCheckinPanel();
        ASSERT_EQ(Main<BirdPlacementPanel>().Reservation(), reservation);
        row.CheckIn();
        RunSeconds(0.1f);

        const auto& stored = reservations.GetReservations();
        // A reservation leaves the list by being removed or by seating its guest, and a refused
        // check-in keeps it. "full nest" therefore expects it to be stored, while "already gone"
        // expects it missing although nobody was seated.
        EXPECT_EQ(std::find(stored.begin(), stored.end(), reservation) != stored.end(),
                  c.reservation != CheckInCase::Removed && !c.seated);
        EXPECT_EQ(Main<BirdEntityManager>().GetBirds().size(), guests + (c.seated ? 1 : 0));
        if (nest) {
            EXPECT_EQ(nest->Instance->chargesUsed, charges + (c.seated ? 1 : 0));
        }
        // Only a successful check-in closes the menu; after a refusal it stays open.
        EXPECT_EQ(menu.IsOpen(), !c.seated);
        EXPECT_EQ(HasBubble(reservation.get()), c.reservation != CheckInCase::Removed && !c.seated);
        // The empty radial menu on the new guest, opened again as its flight begins.
        if (c.seated) {
            EXPECT_GT(CloseMenus(), closes);
        } else {
            EXPECT_EQ(CloseMenus(), closes);
        }
        if (c.reservation == CheckInCase::UnknownSpecies) {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Check-in failed"));
        }
    }
}

TEST_F(ReservationMenusInTheGame, EveryOpeningListsTheStoredReservationsInOrderWithTheirCountdowns) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    auto& reservations = Main<ReservationManager>();
    auto& menu = Main<ReservationMenuRefactor>();
    // Saved reservations raise no creation: the opening itself lists them.
    menu.OpenMenu();
    // The front row is used below for the reservation without a limit and the back row for the
    // newest one, so the rows must match the stored list in number and order.
    ASSERT_EQ(menu.ReservationStubs().size(), reservations.GetReservations().size());
    for (std::size_t i = 0; i < menu.ReservationStubs().size(); ++i)
        EXPECT_EQ(menu.ReservationStubs()[i]->ReservationInstance(), reservations.GetReservations()[i]);
    EXPECT_EQ(Countdown(*menu.ReservationStubs().front()), "") << "no time limit, no countdown";
    menu.CloseMenu();

    const auto limited = reservations.CreateReservation("_B001", 125, false);
    menu.OpenMenu();
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    // This reference is good only until the rows are rebuilt. After the next CreateReservation the
    // test fetches its rows from the menu again.
    ReservationStub& row = *menu.ReservationStubs().back();
    ASSERT_EQ(row.ReservationInstance(), limited) << "the newest is last";
    // One frame has run, so about 124.98 of the 125 seconds are left, and the text drops the
    // fraction: 124 seconds is 02:04.
    EXPECT_EQ(Countdown(row), "Time left: 02:04");
    RunSeconds(1.0f);
    EXPECT_EQ(Countdown(row), "Time left: 02:03");

    menu.DisableReservations(std::vector<std::string>{"_B001"});
    EXPECT_FALSE(row.Enabled());
    EXPECT_TRUE(menu.ReservationStubs().front()->Enabled());
    reservations.CreateReservation("_B001", 125, false); // rebuilt: the new rows keep the list
    // The message comes once for each pass over the disabled list, not once for each row: the call
    // is the first and the rebuild the second, although two _B001 rows now exist. The next call
    // and rebuild bring it to 4.
    EXPECT_EQ(CountInfo("Reservation stub for _B001 disabled"), 2);
    // ... until the tutorial's gates apply again after the rebuild: every step is done, every row open.
    EXPECT_TRUE(menu.ReservationStubs().back()->Enabled());
    menu.DisableReservations(std::vector<std::string>{"_B001"});
    // Building the rows directly does not run the tutorial's gates afterwards, so here the
    // disabled list has the last word and the new row stays closed.
    menu.GenerateItemPanels(reservations.GetReservations());
    EXPECT_FALSE(menu.ReservationStubs().back()->Enabled());
    EXPECT_EQ(CountInfo("Reservation stub for _B001 disabled"), 4);
    menu.EnableReservations();
    for (const auto& stub : menu.ReservationStubs())
        EXPECT_TRUE(stub->Enabled());
    // The last two rows are both _B001, and the lookup returns the earlier of them. An id without
    // a row gives null.
    EXPECT_EQ(menu.GetBirdReservationStub("_B001"),
              &menu.ReservationStubs()[menu.ReservationStubs().size() - 2]->GetSceneObject().GetTransform());
    EXPECT_EQ(menu.GetBirdReservationStub("_B999"), nullptr);
}

TEST_F(ReservationMenusInTheGame, BubblesCountWholeMinutesAndTheButtonBlinksOverTwoOrMore) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    // Minutes are not wrapped into hours: 3725 is 62 * 60 + 5, shown as 62:05. A time already past
    // is held at 00:00 and never shown as negative.
    for (const Case& c : {Case{3725, "62:05"}, Case{125, "02:05"}, Case{0, "00:00"}, Case{-30, "00:00"}}) {
        EXPECT_EQ(ReservationMiniDisplayPanel::CountdownText(c.seconds), c.shown) << c.seconds;
    }
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    auto& reservations = Main<ReservationManager>();
    const auto longOne = reservations.CreateReservation("_B001", 3725, false);
    RunSeconds(1.5f);
    auto& strip = Main<MiniReservationsDisplay>();
    ASSERT_GE(strip.WaitingCount(), 2u);
    Engine::SceneObject* content = strip.GetSceneObject().FindChild(MiniReservationsDisplay::ContentPath);
    Engine::SceneObject* bubble = nullptr;
    for (std::size_t i = 0; i < content->GetChildCount(); ++i) {
        auto* panel = content->GetChild(i)->GetComponent<ReservationMiniDisplayPanel>();
        // The bubble is found by its reservation, so the test does not depend on the order of the
        // strip's children.
        if (panel && panel->GetReservation() == longOne) bubble = &panel->GetSceneObject();
    }
    ASSERT_NE(bubble, nullptr);
    const std::string shown = bubble->FindChild("Countdown")->GetComponent<Engine::Text>()->GetText();
    EXPECT_EQ(shown, "62:05") << "whole minutes: the hour is kept (the clock stands still here)";
    auto* button = strip.GetSceneObject().FindChild("ExpandButton")->GetComponent<MiniDisplayMenuButton>();
    EXPECT_TRUE(button->IsFlashing());
    button->open = true; // as its tap sets it
    button->OpenMenu();
    EXPECT_FALSE(button->IsFlashing()) << "the open strip stops blinking";
}

TEST_F(ReservationMenusInTheGame, TheCampaignPopupBuysOnceForOneTapAndOnlyWhatThePlayerCanPay) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    PlayerManager& player = Main<PlayerManager>();
    auto& popup = Main<MarketingInformationPanel>();
    // Leaves exactly 29 coins. The campaign costs 30, so the single coin added later makes the
    // purchase just possible.
    ASSERT_TRUE(player.RemoveItem("_BC", player.GetPackagesCurrency() - 29));
    popup.Show(std::string("_A001"));
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_FALSE(popup.PurchaseButton()->GetSceneObject().IsActiveSelf()) << "one coin short";
    EXPECT_TRUE(
        popup.GetSceneObject().FindChild(MarketingInformationPanel::NotEnoughTextPath)->IsActiveSelf());

    player.AddItem("_BC", 1);
    popup.Show(std::string("_A001"));
    popup.Show(std::string("_A001")); // a second Show while it shows
    ASSERT_TRUE(popup.PurchaseButton()->GetSceneObject().IsActiveSelf()) << "exactly the price";
    RunSeconds(1.0f);
    TapControl(popup.PurchaseButton()->GetSceneObject());
    // The balance alone would not reveal a second attempt, since nothing is left to pay for one.
    // The purchase count and the empty click binding below cover that.
    EXPECT_EQ(player.GetPackagesCurrency(), 0);
    EXPECT_EQ(player.GetAdvertPurchases("_A001"), 1) << "one tap, one campaign";
    EXPECT_EQ(popup.PurchaseButton()->OnClick.Count(), 0u) << "no binding outlives the purchase";
}

TEST_F(ReservationMenusInTheGame, TheSkipPopupNamesTheItemAndTheGuestAndSkipsOnceForTwoShows) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    BirdEntity* bird = Main<BirdEntityManager>().GetBirds().front();
    FurnitureEntity* nest = Slot("NestSlot3").GetFurniture();
    ASSERT_NE(nest, nullptr);
    auto& skip = Main<SkipPanel>();
    Engine::Text* desc = skip.GetSceneObject().FindChild(SkipPanel::DescPath)->GetComponent<Engine::Text>();
    int skipped = 0;
    skip.Show(*bird, nest, {"_C001", 1}, [&] { ++skipped; });
    EXPECT_NE(desc->GetText().find("wants some"), std::string::npos) << desc->GetText();
    skip.Show(*bird, nest, {"_F007", 1}, [&] { ++skipped; });
    EXPECT_NE(desc->GetText().find("wants the"), std::string::npos) << "furniture: " << desc->GetText();
    // All three callbacks raise the same counter, so the 1 expected after the tap shows that
    // neither the second Show nor the one without a nest added a skip of its own.
    skip.Show(*bird, nullptr, {"_F007", 1}, [&] { ++skipped; }); // no nest: nothing
    ASSERT_TRUE(RunUntil([&] { return skip.Showing(); }));
    RunSeconds(1.0f);
    TapControl(*skip.GetSceneObject().FindChild(SkipPanel::LeftButtonPath));
    EXPECT_EQ(skipped, 1);
    EXPECT_FALSE(skip.Showing());
    // A second entry left in the queue would bring the popup back within this time.
    RunSeconds(1.0f);
    EXPECT_FALSE(skip.Showing()) << "queued once";
}

TEST_F(ReservationMenusInTheGame, TheDeskBellRingsForAVIPAtTheOpeningAfterARebuildListedOne) {
    Engine::ScriptedAudioEngine sounds;
    GameComposition::Options options = Unattended();
    options.world = ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json";
    options.audioEngine = &sounds;
    StartGame(options);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    // Counts starts since the launch by the whole path, so the plain ring is not counted when the
    // VIB one plays, though its name begins the same way.
    auto rings = [&](const std::string& clip) {
        const auto paths = sounds.StartedPaths();
        return std::count(paths.begin(), paths.end(), "event:/SFX/" + clip);
    };
    auto& menu = Main<ReservationMenuRefactor>();
    menu.OpenMenu(); // the demo world waits for no VIP
    EXPECT_EQ(rings("Desk_Ring_"), 1);
    EXPECT_EQ(rings("Desk_Ring_VIB"), 0);
    menu.CloseMenu();

    Main<ReservationManager>().CreateReservation("_V002", 600, false); // the rows are rebuilt
    menu.OpenMenu();
    EXPECT_EQ(rings("Desk_Ring_VIB"), 1);
    // Still the one ring from the first opening: the VIP's ring replaces the plain one and is not
    // added to it.
    EXPECT_EQ(rings("Desk_Ring_"), 1);
}

TEST_F(ReservationMenusInTheGame, TheSkipPopupNamesAndPicturesAVIPGuestAsTheVIP) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    BirdEntity& bird = *Main<BirdEntityManager>().GetBirds().front();
    FurnitureEntity* nest = Slot("NestSlot3").GetFurniture();
    ASSERT_NE(nest, nullptr);
    auto& skip = Main<SkipPanel>();
    Engine::SceneObject& panel = skip.GetSceneObject();
    Engine::Text& desc = *panel.FindChild(SkipPanel::DescPath)->GetComponent<Engine::Text>();
    Engine::Image& thumbnail = *panel.FindChild(SkipPanel::ThumbnailPath)->GetComponent<Engine::Image>();
    auto pictured = [&](const std::string& id) {
        // The picture may arrive some frames after the text, so this runs the game until the
        // sprite has the wanted name; running out of time gives false.
        return RunUntil([&] { return thumbnail.GetSprite() && thumbnail.GetSprite()->GetName() == id; })
            .has_value();
    };
    const std::string species = Main<LocalisationManager>().GetStringByID(bird.Data.name);
    const std::string vip = Main<LocalisationManager>().GetStringByID("_V002_NAME");
    // If both names were equal, the text checks below could not tell the guest from the VIP.
    ASSERT_NE(species, vip);
    ASSERT_FALSE(bird.Instance->IsVIP());

    skip.Show(bird, nest, {"_C001", 1}, {});
    EXPECT_NE(desc.GetText().find(species), std::string::npos) << desc.GetText();
    EXPECT_TRUE(pictured(bird.Data.id));

    bird.Instance->VIPID = "_V002"; // the same guest as a VIP
    skip.Show(bird, nest, {"_C001", 1}, {});
    EXPECT_NE(desc.GetText().find(vip), std::string::npos) << desc.GetText();
    EXPECT_EQ(desc.GetText().find(species), std::string::npos) << desc.GetText();
    EXPECT_TRUE(pictured("_V002"));
}

} // namespace
