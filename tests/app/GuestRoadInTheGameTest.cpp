// The guest's road through the menus of the running game, tapped through the input queue as a player
// would: a campaign bought from the marketing menu lands its guests in the reservation menu and the
// HUD's strip, and the settings' account table and logout work against the local service, the logout
// saving the world first.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "core/data/GamePlatformTypes.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/hud/MainMenuButtonsHUD.h"
#include "ui/menus/ARModeSettings.h"
#include "ui/menus/AdvertisingMenuRefactor.h"
#include "ui/menus/MiniReservationsDisplay.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "ui/menus/SettingsMenu.h"
#include "ui/menus/UserSettings.h"
#include "ui/screens/MarketingInformationPanel.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;

// Drives a fully started game with taps and frame steps, then compares what the menus show with
// what the managers and the stored world hold. The first test follows a purchase from the HUD
// through the marketing popup to the reservation menu; the second goes from the HUD to the
// settings and out to the login scene. Screens fill over several frames, so the tests poll with
// RunUntil before they read or tap. Balances are noted before the action under test and compared
// after it.
class GuestRoadInTheGame : public AppTests::GameFixture {
protected:
    Engine::SceneObject& HudButton(const char* name) {
        Engine::SceneObject* button = Main<MainMenuButtonsHUD>().GetSceneObject().FindChild(name);
        EXPECT_NE(button, nullptr) << name;
        return *button;
    }
    // A broken path yields a readable placeholder instead of a null dereference, so a failed
    // comparison prints the path that was not found.
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* found = root.FindChild(path);
        auto* text = found ? found->GetComponent<Engine::Text>() : nullptr;
        return text ? text->GetText() : "<missing " + path + ">";
    }
    // Returns -1 when the world has no such item, which keeps an absent entry apart from a stored
    // quantity of zero.
    static std::int32_t StoredCurrency(const WorldInstance& world, const std::string& id) {
        for (const auto& item : world.PlayerInstance.CurrentItems)
            if (item.id == id) return item.quant;
        return -1;
    }
};

TEST_F(GuestRoadInTheGame, ACampaignBoughtFromTheMarketingMenuBringsItsGuestsToTheReservations) {
    ASSERT_TRUE(StartLoadedFrom("DemoWorld"));
    auto& reservations = Main<ReservationManager>();
    auto& advertising = Main<AdvertisingMenuRefactor>();
    auto& reservationMenu = Main<ReservationMenuRefactor>();
    auto& strip = Main<MiniReservationsDisplay>();
    PlayerManager& player = Main<PlayerManager>();
    const std::int32_t coins = player.GetPackagesCurrency();
    // The strip may trail the manager after loading. Waiting for the two to agree gives the later
    // growth a settled starting count.
    ASSERT_TRUE(RunUntil([&] { return strip.WaitingCount() == reservations.GetReservations().size(); }));
    const std::size_t waiting = reservations.GetReservations().size();

    TapControl(HudButton("AdvertisingButton"));
    ASSERT_TRUE(advertising.IsOpen());
    Engine::SceneObject* card = nullptr;
    // The card is looked up again on every pass because it may not exist yet, and finding it is
    // not enough: its duration text must contain 30 before the tap.
    ASSERT_TRUE(RunUntil([&] {
        card = advertising.ContentParent()->GetSceneObject().FindChild("_A001");
        return card && TextAt(*card, "Stub/StayDetails/Duration").find("30") != std::string::npos;
    })) << "the first campaign's card never filled";
    TapControl(*card->FindChild("Stub"));
    auto& popup = Main<MarketingInformationPanel>();
    ASSERT_TRUE(RunUntil([&] { return popup.Showing(); }));
    // Ninety frames of 1/60 s let 1.5 seconds pass, so the tap is not aimed at a button that is
    // still moving.
    for (int frame = 0; frame < 90; ++frame) // the slide-in
        Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(RunUntil([&] { return popup.PurchaseButton()->GetSceneObject().IsActiveInHierarchy(); }));
    TapControl(popup.PurchaseButton()->GetSceneObject());

    // The campaign costs 30, so a balance of 100 would have to read 70 here.
    EXPECT_EQ(player.GetPackagesCurrency(), coins - 30);
    EXPECT_FALSE(advertising.IsOpen());
    ASSERT_TRUE(reservationMenu.IsOpen());
    ASSERT_GT(reservations.GetReservations().size(), waiting);
    const auto& rows = reservationMenu.ReservationStubs();
    // One row per reservation is checked first; the last row can then be matched with the last
    // reservation, which shows that both lists keep the same order.
    ASSERT_EQ(rows.size(), reservations.GetReservations().size());
    EXPECT_EQ(rows.back()->ReservationInstance(), reservations.GetReservations().back())
        << "the new row is last";
    EXPECT_EQ(strip.WaitingCount(), reservations.GetReservations().size()) << "one more bubble";
}

// An account on the service: a world started from a file saves locally and has no account to show.
TEST_F(GuestRoadInTheGame, TheSettingsShowTheAccountAndTheLogoutSavesTheWorldFirst) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    PlayerManager& player = Main<PlayerManager>();
    ASSERT_TRUE(player.RemoveItem("_BC", 30)); // play since the last save, which the logout must not lose
    // Read after the removal on purpose. If the service still held the earlier save, its balance
    // would be 30 higher and the comparison after logout would fail.
    const std::int32_t coins = player.GetPackagesCurrency();

    TapControl(HudButton("SettingsButton"));
    auto& settings = Main<SettingsMenu>();
    ASSERT_TRUE(settings.IsOpen());
    ASSERT_NE(settings.UserSettings(), nullptr);
    Engine::SceneObject& user = settings.UserSettings()->GetSceneObject();
    auto& accounts = game->Project().Resolve<GamePlayerAccountManager>();
    EXPECT_EQ(TextAt(user, "Table/UserID"), "USRID");
    EXPECT_EQ(TextAt(user, "Table/UserIDText"), accounts.AccountID());
    EXPECT_FALSE(accounts.AccountID().empty());
    EXPECT_EQ(TextAt(user, "Table/NameIDText"), "Guest");
    EXPECT_EQ(TextAt(user, "Table/LevelText"), std::to_string(static_cast<int>(player.GetPlayerLevel())));
    const auto& record = accounts.UserGameData();
    // The record is optional, so its presence is asserted before the creation date is read through
    // it.
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(TextAt(user, "Table/StartedDateText"), UserSettings::FormatDate(record->created_on));
    EXPECT_FALSE(TextAt(user, "Table/UpdatedDateText").empty());
    // Passes both when there is no AR panel and when one exists but is hidden.
    EXPECT_FALSE(settings.ARModeSettings() &&
                 settings.ARModeSettings()->GetSceneObject().IsActiveInHierarchy())
        << "this machine has no AR";

    TapControl(*user.FindChild("Logout"));
    // The stored world is read only after this line is logged once, since the save happens some
    // frames after the tap.
    ASSERT_TRUE(RunUntil([&] { return CountInfo("Logging out: the world is saved") == 1; }));
    auto stored = StoredWorld();
    ASSERT_TRUE(stored);
    EXPECT_EQ(StoredCurrency(*stored, "_BC"), coins);
    // Both halves matter: the login scene has to be present and the main scene gone, so a login
    // scene loaded beside the old one does not count.
    ASSERT_TRUE(RunUntil([] {
        Engine::Scene* login = Engine::SceneRegistry::Instance().FindScene("LoginScene");
        return login && !Engine::SceneRegistry::Instance().FindScene("MainScene");
    })) << "the login scene never came";
}

} // namespace
