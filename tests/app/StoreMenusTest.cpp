// The store menus' edge cases in the running game from the stores world, with the clock driven by
// frames: a claim cut short by closing the task menu, a delivery purchase the delivery manager refuses,
// a panel shown for another delivery while the first one's countdown would end, components bought with
// a price that can no longer be paid, a craft that makes nothing, the cash shop's localised texts, the
// item panel configured twice, and the level texts rounding halves to even.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "core/content/LocalisationManager.h"
#include "core/services/TimeManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/framework/MainMenu.h"
#include "ui/menus/CashShopItemPanel.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/LocalisedWithValue.h"
#include "ui/menus/TaskMenu.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"

namespace {

using namespace Quillmere;

// Each test starts from a freshly loaded StoresWorld, in which the player holds 500 "_BC". The
// tests call panels directly or raise their buttons' OnClick, let time pass with Frames, and then
// read the outcome from item counts, the info log or the analytics file. Helpers that count log
// lines or events cover the whole run so far, so the expected totals are cumulative within a test.
class StoreMenusTest : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("StoresWorld"));
    }
    // Steps are whole frames, so a length that is no multiple of kFrameSeconds is rounded up to
    // the next frame.
    void Frames(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += FramePacer::kFrameSeconds)
            pacer.RunHeadlessFrame();
    }
    int Held(const std::string& id) { return Main<PlayerManager>().GetItemQuant(id); }
    // Counts lines holding the text, not occurrences: a line that has it twice still adds one.
    int Logged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.Messages(Engine::LogLevel::Info))
            count += line.find(text) != std::string::npos;
        return count;
    }
    // Rereads the whole file on each call. The search resumes one character past the last hit, so
    // no event is counted twice.
    int VendorEvents() {
        const std::string analytics = ReadFile(folder.Path() / "data" / "analytics.jsonl");
        int count = 0;
        for (std::size_t at = analytics.find("BuyVendorItem"); at != std::string::npos;
             at = analytics.find("BuyVendorItem", at + 1))
            ++count;
        return count;
    }
    // The path must exist and carry a Button, as both lookups are dereferenced unchecked.
    static Engine::Button& ButtonAt(Engine::SceneObject& root, const std::string& path) {
        return *root.FindChild(path)->GetComponent<Engine::Button>();
    }
    static Engine::SceneObject& Backing(TransitionPanel& panel) {
        return *panel.GetSceneObject().FindChild("Panel/BackingMask/Backing");
    }

    // One pacer serves the whole test, so successive Frames calls carry on from the same pacer
    // state.
    FramePacer pacer{false, [](FramePacer::Clock::time_point, bool) { return false; }};
};

TEST_F(StoreMenusTest, ClosingTheTaskMenuDuringAClaimsFadeStillShowsThreeTasksAtTheNextOpening) {
    Main<Managers::DeliveryManager>().BeginDelivery("_G001"); // completes the delivery task
    MainMenu& menus = Main<MainMenu>();
    TaskMenu& tasks = Main<TaskMenu>();
    ASSERT_TRUE(menus.ChangeActiveMenu(Menu::Task));
    ASSERT_EQ(tasks.TaskStubs().size(), 3u);
    // The delivery task sits in the middle row; the next assertion confirms that it is the
    // completed one before it is claimed.
    TaskStub& claimed = *tasks.TaskStubs()[1];
    ASSERT_TRUE(claimed.taskData().complete);
    claimed.ClaimButtonPress();
    Frames(0.5f);
    menus.ChangeActiveMenu(Menu::None); // the fade never ends
    Frames(0.5f);
    ASSERT_TRUE(menus.ChangeActiveMenu(Menu::Task));
    Frames(0.1f);
    int rows = 0;
    // The size of the list is not enough here, because an entry may be null or point to a row
    // already destroyed; only live rows count.
    for (const auto& row : tasks.TaskStubs())
        rows += row && !row->GetSceneObject().IsDestroyed();
    EXPECT_EQ(rows, 3);
}

TEST_F(StoreMenusTest, APurchaseTheDeliveryManagerRefusesSendsNoEvent) {
    auto& panel = Main<DeliveryInformationPanel>();
    panel.PurchaseDelivery("_G001");
    // The delivery costs 40: 500 - 40 = 460. The refused second purchase must leave both this
    // balance and the event total as they are.
    EXPECT_EQ(Held("_BC"), 460);
    EXPECT_EQ(VendorEvents(), 1);
    panel.PurchaseDelivery("_G001"); // cooling down: refused
    EXPECT_EQ(Held("_BC"), 460);
    EXPECT_EQ(VendorEvents(), 1);
}

TEST_F(StoreMenusTest, ShowingAnotherDeliveryDuringTheSlideOutBindsOnlyThatOne) {
    auto& panel = Main<DeliveryInformationPanel>();
    auto& deliveries = Main<Managers::DeliveryManager>();
    deliveries.BeginDelivery("_G001");
    // Leaves two seconds on the countdown. The 1.2 s shown and 0.2 s of sliding out use up 1.4 s,
    // so the 3 s run after the switch passes its end while "_G002" is on show.
    Main<TimeManager>().CheatTime(deliveries.GetDeliveryTimeRemaining("_G001") - 2);
    Main<MainMenu>().ChangeActiveMenu(Menu::Shop);
    panel.Show(std::string("_G001")); // cooling down: the line counts
    Frames(1.2f);
    Engine::Text& line = *Backing(panel).FindChild("NotEnoughText")->GetComponent<Engine::Text>();
    // "00:0" fits any time under ten seconds, so the check does not hang on the exact second.
    EXPECT_NE(line.GetText().find("00:0"), std::string::npos) << line.GetText();
    panel.Hide();
    Frames(0.2f); // sliding out
    panel.Show(std::string("_G002"));
    Frames(3.0f); // past the end of the first count
    EXPECT_EQ(panel.DeliveryID, "_G002");
    std::vector<std::string> bought;
    // Declared after the vector it fills, so the subscription ends before the vector is destroyed.
    Engine::Subscription purchases =
        deliveries.OnDeliveryPurchased.SubscribeScoped([&](const std::string& id) { bought.push_back(id); });
    ButtonAt(Backing(panel), "PurchaseButton").OnClick.Raise();
    // Comparing the whole list catches an extra "_G001" as well as a missing "_G002".
    EXPECT_EQ(bought, std::vector<std::string>{"_G002"}) << "only the second delivery was bought";
}

TEST_F(StoreMenusTest, ComponentsWhosePriceCanNoLongerBePaidAreNotAdded) {
    auto& panel = Main<CraftingInformationPanel>();
    panel.Show(std::string("_F002"));
    ASSERT_EQ(panel.MissingPrice(), 38);
    // The price of 38 was worked out with 500 in hand; 500 - 480 leaves 20, too little when the
    // button is pressed.
    ASSERT_TRUE(Main<PlayerManager>().RemoveItem("_BC", 480)); // spent while the panel shows
    ButtonAt(Backing(panel), "BottomButtons/GetItemsButton").OnClick.Raise();
    // Still 20: no part of the price is taken, and neither components nor the finished item
    // appear.
    EXPECT_EQ(Held("_BC"), 20);
    EXPECT_EQ(Held("_C010"), 0);
    EXPECT_EQ(Held("_C008"), 0);
    EXPECT_EQ(Held("_F002"), 0);
}

TEST_F(StoreMenusTest, ACraftThatMakesNothingAnswersSoAndTheHeldPriceBuysExactly) {
    auto& panel = Main<CraftingInformationPanel>();
    auto& craft = ButtonAt(Backing(panel), "BottomButtons/CraftButton");
    EXPECT_FALSE(panel.CraftItem("_F002", craft)) << "no components, no free craft";
    // The price held exactly: the components are bought, then consumed by the craft.
    Main<PlayerManager>().RemoveItem("_BC", 500 - 38);
    // Shown only after the balance is down to 38, so price and balance are equal, the edge at
    // which buying must still succeed.
    panel.Show(std::string("_F002"));
    // One press does both steps: 38 - 38 leaves 0, and the bought components are gone again once
    // "_F002" is made.
    ButtonAt(Backing(panel), "BottomButtons/GetItemsButton").OnClick.Raise();
    EXPECT_EQ(Held("_BC"), 0);
    EXPECT_EQ(Held("_F002"), 1);
    EXPECT_EQ(Held("_C008"), 0);
}

TEST_F(StoreMenusTest, TheCashShopLocalisesItsBadgeAndItemTitles) {
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::CashShop));
    Engine::SceneObject& shop = Main<CashShopMenu>().GetSceneObject();
    Engine::SceneObject* bundle = shop.FindChild(std::string(CashShopMenu::ContentParentPath) + "/CS005");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->FindChild("PackImage/AvailabilityBadge/Text")->GetComponent<Engine::Text>()->GetText(),
              "Only 1 Left!");
    Engine::SceneObject* kit = nullptr;
    // The kit lies one level deeper than the bundle, inside some child of the content parent, so
    // each child is searched until the first match.
    for (std::size_t i = 0; !kit && i < shop.FindChild(CashShopMenu::ContentParentPath)->GetChildCount(); ++i)
        kit = shop.FindChild(CashShopMenu::ContentParentPath)->GetChild(i)->FindChild("CS007");
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->FindChild("Heading")->GetComponent<Engine::Text>()->GetText(), "Crafting Kit");
}

TEST_F(StoreMenusTest, AnOfferRowConfiguredTwiceLogsATapOnce) {
    CashShopItemPanel& row = *Main<CashShopItemPanel::Factory>().Create();
    row.ConfigureElements("sku.one", "One", "The first", "$1", "icon");
    // The second call must replace the first one's click handler; if it added another, one tap
    // would log two purchases.
    row.ConfigureElements("sku.two", "Two", "The second", "$2", "icon");
    ButtonAt(row.GetSceneObject(), CashShopItemPanel::BuyButtonPath).OnClick.Raise();
    // The prefix without a SKU counts purchases of either item; with the next check it rules out a
    // line for "sku.one".
    EXPECT_EQ(Logged("Purchased item with SKU - "), 1);
    EXPECT_EQ(Logged("Purchased item with SKU - sku.two"), 1);
}

TEST_F(StoreMenusTest, LevelTextsRoundHalvesToEven) {
    const auto& texts = Main<LocalisationManager>();
    // 2.5 and 3.5 are exact in a float, so they are true ties: 2.5 goes down to 2 and 3.5 up to 4,
    // where rounding halves up would give 3 for the first.
    for (auto [level, shown] : {std::pair{2.4f, "Level 2"}, std::pair{2.5f, "Level 2"},
                                std::pair{3.5f, "Level 4"}, std::pair{3.0f, "Level 3"}})
        EXPECT_EQ(LevelLockText(texts, level), shown) << level;
}

} // namespace
