// What the store menus' rows and panels show in the running game from the stores world, over content
// changed per case: level locks and colours of the delivery rows, their cooldown overlay, the delivery
// panel's three purchase states and its count, the crafting views, cards and cells, the price of missing
// components, the cash shop's sections from fixture offers and its video cooldown, and the back key over
// an open menu.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "app/FramePacer.h"
#include "core/data/DataManager.h"
#include "core/services/TimeManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/framework/MainMenu.h"
#include "ui/menus/CashShopMenu.h"
#include "ui/menus/CraftingMenuRefactor.h"
#include "ui/menus/DeliveryMenuRefactor.h"
#include "ui/menus/MidSizedShopItemGrid.h"
#include "ui/screens/CraftingInformationPanel.h"
#include "ui/screens/DeliveryInformationPanel.h"

namespace {

using namespace Quillmere;

// Each test runs the game loaded from the stores world. It changes content, holdings or time
// first, then opens a menu or panel, steps frames where the view needs them, and reads the
// resulting scene objects by name and path. The views are built from the state of that moment, so
// a change of content belongs before the opening of the menu that shows it.
class StoreRowsTest : public AppTests::GameFixture {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a world that
    // did not load.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartLoadedFrom("StoresWorld"));
    }
    // Time is counted in frame steps, not by a clock. The tolerance absorbs float error in the
    // sum: if the steps of one second add up to 0.99995, the loop ends there instead of running
    // one frame too many.
    void Frames(float seconds) {
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += FramePacer::kFrameSeconds)
            pacer.RunHeadlessFrame();
    }
    // The content changed by `change`, applied.
    void ChangeContent(const std::function<void(MasterData&)>& change) {
        // The change is made on a copy and handed back whole through the setter, so the manager
        // gets one finished set of data and never a half-edited one.
        MasterData data = Main<DataManager>().MasterData;
        change(data);
        Main<DataManager>().SetMasterData(std::move(data));
    }
    int Held(const std::string& id) { return Main<PlayerManager>().GetItemQuant(id); }
    // Sets the held count to exactly `quantity`, whatever was held before: with 500 coins held,
    // Hold("_BC", 40) removes 500 and adds 40. For zero the add is left out.
    void Hold(const std::string& id, int quantity) {
        Main<PlayerManager>().RemoveItem(id, Held(id));
        if (quantity > 0) Main<PlayerManager>().AddItem(id, quantity);
    }
    // A missing part comes back as a text naming its path, so the comparison fails with a readable
    // message. A part that is found must carry a Text component.
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        Engine::SceneObject* part = root.FindChild(path);
        return part ? part->GetComponent<Engine::Text>()->GetText() : "(none at " + path + ")";
    }
    static Engine::SceneObject& Backing(TransitionPanel& panel) {
        return *panel.GetSceneObject().FindChild("Panel/BackingMask/Backing");
    }
    // Empty references are skipped, so the indexes used by the tests count existing rows only. The
    // pointers are borrowed from the menu and are good only as long as its rows are.
    std::vector<DeliveryStub*> Rows() {
        std::vector<DeliveryStub*> rows;
        for (const auto& row : Main<DeliveryMenuRefactor>().DeliveryStubs())
            if (row) rows.push_back(row.Get());
        return rows;
    }
    int Warnings(const std::string& text) const {
        int count = 0;
        // Each matching line adds one, however often the text occurs in it, so the result is a
        // number of log lines.
        for (const std::string& line : log.Messages(Engine::LogLevel::Warning))
            count += line.find(text) != std::string::npos;
        return count;
    }

    // gtest builds a new fixture for each test, so the frames of one test share this pacer and the
    // next test starts with another.
    FramePacer pacer{false, [](FramePacer::Clock::time_point, bool) { return false; }};
};

TEST_F(StoreRowsTest, DeliveryRowsLockByLevelAndTakeTheirColourByPosition) {
    // The second delivery above the level: it is grey but still counts as a position.
    ChangeContent([](MasterData& data) {
        // At level 3 a requirement of 3.4 locks the row while 3.0 on the next one does not:
        // reaching the level exactly is enough. The locked row shows "Level 3", without the
        // fraction.
        data.deliveryData[1].levelUnlocked = 3.4f;
        data.deliveryData[2].levelUnlocked = 3.0f;
    });
    // The lock cases mean something only at this level, so a changed fixture stops the test here
    // instead of failing further down.
    ASSERT_FLOAT_EQ(Main<PlayerManager>().CurrentLevel(), 3.0f);
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::Shop));
    const std::vector<DeliveryStub*> rows = Rows();
    // Fatal, because the cases below read rows[0] and rows[2] while they are being built.
    ASSERT_EQ(rows.size(), 3u);
    struct Case {
        const char* id;
        const char* cost;
        Engine::Colour line;
        bool tappable;
    };
    // The expected line colours are taken from the rows' own fields, so a restyled row does not
    // break the test. The third row must have the green of its position although the row before it
    // is locked and grey.
    const Case cases[] = {{"_G001", "<sprite index=3> 40", rows[0]->orangeLineColor, true},
                          {"_G002", "<sprite index=0>Level 3", GameConstants::GreyFaded.ToColour(), false},
                          {"_G003", "<sprite index=3> 120", rows[2]->greenLineColor, true}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].id);
        Engine::SceneObject& row = rows[i]->GetSceneObject();
        EXPECT_EQ(row.GetName(), cases[i].id);
        EXPECT_EQ(TextAt(row, DeliveryStub::CostTextPath), cases[i].cost);
        EXPECT_EQ(row.FindChild(DeliveryStub::LinePath)->GetComponent<Engine::Image>()->GetColour(),
                  cases[i].line);
        // A locked row stays in the list with its button switched off; it is not hidden.
        EXPECT_EQ(row.GetComponent<Engine::Button>()->GetInteractable(), cases[i].tappable);
        EXPECT_FALSE(row.FindChild(DeliveryStub::BlackgroundPath)->IsActiveSelf()) << "not cooling down";
    }
    // Opened again: one row per delivery.
    Main<MainMenu>().ChangeActiveMenu(Menu::None);
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::Shop));
    Frames(0.1f);
    // The count is taken from the scene children and not from the menu's own list, so row objects
    // left over from the first opening would push it above three.
    EXPECT_EQ(Main<DeliveryMenuRefactor>().ContentParent()->GetSceneObject().GetChildCount(), 3u);
}

TEST_F(StoreRowsTest, ACoolingDownRowCountsItsMinutesBeyondAnHour) {
    // Cooldowns of one and two hours put the remaining time on both sides of the hour after the
    // jump below.
    ChangeContent([](MasterData& data) {
        data.deliveryData[0].cooldown = 3600.0f;
        data.deliveryData[1].cooldown = 7200.0f;
    });
    Main<Managers::DeliveryManager>().BeginDelivery("_G001");
    Main<Managers::DeliveryManager>().BeginDelivery("_G002");
    Main<TimeManager>().CheatTime(125); // bought 125 s before the menu opens
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::Shop));
    const std::vector<DeliveryStub*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // 3600 - 125 = 3475 s, which is 57 min 55 s, and 7200 - 125 = 7075 s, which is 117 min 55 s.
    // The second value shows that minutes are not carried over into hours.
    const char* shown[] = {"57:55", "117:55"};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(shown[i]);
        Engine::SceneObject& row = rows[i]->GetSceneObject();
        EXPECT_TRUE(row.FindChild(DeliveryStub::BlackgroundPath)->IsActiveSelf());
        EXPECT_EQ(TextAt(row, DeliveryStub::CountdownTimerPath), shown[i]);
    }
    // The third delivery was not bought, so its overlay must stay off while its neighbours count
    // down.
    EXPECT_FALSE(rows[2]->GetSceneObject().FindChild(DeliveryStub::BlackgroundPath)->IsActiveSelf());
    Frames(1.0f);
    EXPECT_EQ(TextAt(rows[0]->GetSceneObject(), DeliveryStub::CountdownTimerPath), "57:54") << "each second";
}

// The panel is taken through its states in turn: affordable and ready, too few coins during a
// cooldown, counting down, and buyable again once the count has run out. Holdings are changed
// before Show, which is called again for each new starting state.
TEST_F(StoreRowsTest, TheDeliveryPanelOffersThePurchaseCountsTheCooldownOrSaysThePriceIsShort) {
    auto& panel = Main<DeliveryInformationPanel>();
    Engine::SceneObject& backing = Backing(panel);
    auto purchase = [&] { return backing.FindChild("PurchaseButton")->IsActiveSelf(); };
    auto line = [&] { return TextAt(backing, "NotEnoughText"); };

    Hold("_BC", 40); // exactly the price, no cooldown
    panel.Show(std::string("_G001"));
    EXPECT_TRUE(purchase());
    EXPECT_FALSE(backing.FindChild("NotEnoughText")->IsActiveSelf());
    int shown = 0;
    // Other images may sit under the same parent, so only objects named "Icon" are counted, one
    // for each cell.
    for (const auto& cell : backing.FindChild("ItemRequirements")->GetComponentsInChildren<Engine::Image>())
        shown += cell->GetSceneObject().GetName() == "Icon";
    const std::size_t items =
        Main<Managers::DeliveryManager>().GetAllPossibleItemsForDelivery("_G001").size();
    Frames(0.2f);
    // Four possible items would give four cells, and eight would give six.
    EXPECT_EQ(static_cast<std::size_t>(shown), std::min<std::size_t>(items, 6))
        << "one cell per item, at most six";

    auto& deliveries = Main<Managers::DeliveryManager>();
    deliveries.BeginDelivery("_G001");
    // Jumping by the remaining time less 90 leaves 90 seconds whatever cooldown the content sets,
    // which is what makes the fixed texts "01:30 left" and "01:29 left" below possible.
    Main<TimeManager>().CheatTime(deliveries.GetDeliveryTimeRemaining("_G001") - 90);
    Hold("_BC", 39);
    panel.Show(std::string("_G001"));
    // With 39 coins against a price of 40 and 90 seconds still to run, both reasons to refuse
    // apply, and the missing coins win over the countdown.
    EXPECT_FALSE(purchase());
    EXPECT_EQ(line(), "Not enough coins") << "one short, cooling down or not";

    Hold("_BC", 40);
    panel.Show(std::string("_G001"));
    EXPECT_EQ(line(), "01:30 left");
    Frames(1.0f);
    EXPECT_EQ(line(), "01:29 left");
    // Together with the second already run this makes 91 seconds against the 90 left, so the count
    // has ended when the button is checked. Show is not called again: the open panel has to switch
    // by itself.
    Frames(90.0f);
    EXPECT_TRUE(purchase()) << "buyable once the count ends";

    Frames(1.0f);
    panel.Show(std::string("_G001")); // the delivery bought again meanwhile: counting once more
    Hold("_BC", 0);
    Frames(deliveries.GetDeliveryTimeRemaining("_G001") + 1.0f);
    EXPECT_FALSE(purchase());
    EXPECT_EQ(line(), "Not enough coins") << "spent while counting";
}

TEST_F(StoreRowsTest, CraftingViewsChangeOnlyForANewChoosableTab) {
    auto& menu = Main<CraftingMenuRefactor>();
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::InventoryCrafting));
    std::vector<int> changes;
    // The subscription is declared after the vector its callback writes to, so it is destroyed
    // first and the callback cannot outlive the vector.
    Engine::Subscription changed = menu.OnViewChanged().SubscribeScoped(
        [&](CraftingMenuRefactor&, int view) { changes.push_back(view); });
    menu.ChangeView(0); // the view shown
    menu.ChangeView(-1);
    // The constant and the literal 1 mean the same tab, as the CanVisitTab(1) check below
    // confirms. Locking it makes the third request fail for a reason other than a repeated or
    // negative index.
    menu.SetTabUnlocked(CraftingMenuRefactor::AMENITY_TAB_INDEX, false);
    menu.ChangeView(1);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(menu.CanVisitTab(1));
    EXPECT_EQ(menu.ViewIndex(), 0);
    menu.SetTabUnlocked(CraftingMenuRefactor::AMENITY_TAB_INDEX, true);
    menu.ChangeView(2);
    // One entry for the whole test: the three refused requests, the lock and the unlock raised
    // nothing.
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(menu.ViewIndex(), 2);

    // The inventory: one cell per item, the held count alone.
    Engine::SceneObject& seeds = *menu.GetSceneObject().FindChild(
        std::string(CraftingMenuRefactor::InventoryParentPath) + "/SeedSection");
    Frames(0.2f);
    // Fatal, because the next line dereferences the cell.
    ASSERT_NE(seeds.FindChild("_S001"), nullptr);
    // Here the text is the bare count, unlike the "held/needed" pairs in the crafting panel's
    // cells.
    EXPECT_EQ(TextAt(*seeds.FindChild("_S001"), "Quantity"), std::to_string(Held("_S001")));
    EXPECT_TRUE(menu.GetSceneObject()
                    .FindChild(std::string(CraftingMenuRefactor::InventoryParentPath) + "/SeedHeader")
                    ->IsActiveSelf());
    EXPECT_FALSE(menu.GetSceneObject()
                     .FindChild(std::string(CraftingMenuRefactor::InventoryParentPath) + "/AccessoryHeader")
                     ->IsActiveSelf())
        << "a section without items shows no header";
}

TEST_F(StoreRowsTest, CardsTickWhatCanBeCraftedAndCellsColourWhatIsShort) {
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::InventoryCrafting));
    auto& menu = Main<CraftingMenuRefactor>();
    // The id must belong to a card the menu has built, since the result is dereferenced without a
    // check.
    auto card = [&](const std::string& id) -> CraftingStub& {
        return *menu.GetCraftingStubTransform(id)->GetSceneObject().GetComponent<CraftingStub>();
    };
    auto tick = [&](const std::string& id) {
        return card(id)
            .GetSceneObject()
            .FindChild(CraftingStub::TickPath)
            ->GetComponent<Engine::Image>()
            ->GetColour();
    };
    EXPECT_EQ(tick("_F002"), card("_F002").DisabledColor()) << "no moss, no rope";
    Hold("_C010", 1);
    Hold("_C008", 3);
    // Holdings changed after the cards were drawn, so this call comes before the tick is read
    // again. As the view test shows, -1 leaves the view where it is and raises no change.
    menu.ChangeView(-1);
    EXPECT_EQ(tick("_F002"), card("_F002").EnabledColor());
    EXPECT_FALSE(card("_F003").GetSceneObject().FindChild(CraftingStub::LockedBannerPath) == nullptr);
    EXPECT_EQ(TextAt(card("_F003").GetSceneObject(), CraftingStub::LockedTextPath), "Level 4");

    auto& panel = Main<CraftingInformationPanel>();
    struct Case {
        int rope, moss;
        std::int32_t price;
        std::vector<std::string> cells;
        std::vector<Engine::Colour> colours;
    };
    const Engine::Colour short_{189 / 255.0f, 92 / 255.0f, 60 / 255.0f, 1.0f};
    const Engine::Colour enough = GameConstants::MainTextColor.ToColour();
    // The nest needs one rope and three moss. A missing rope costs 2 * 10 and a missing moss 2 *
    // 3, so with nothing held the price is 20 + 18 = 38. With two moss held, one of each is
    // missing, which gives 26. Holding more than needed costs nothing.
    for (const Case& c : {Case{0, 0, 38, {"0/1", "0/3"}, {short_, short_}},
                          Case{0, 2, 2 * (10 + 3), {"0/1", "2/3"}, {short_, short_}},
                          Case{2, 4, 0, {"2/1", "4/3"}, {enough, enough}}}) {
        SCOPED_TRACE(c.price);
        Hold("_C010", c.rope);
        Hold("_C008", c.moss);
        panel.Show(std::string("_F002"));
        Frames(0.2f);
        EXPECT_EQ(panel.MissingPrice(), c.price);
        std::vector<std::string> cells;
        std::vector<Engine::Colour> colours;
        // The cells come in child order, rope before moss, and the expected lists depend on that
        // order. The held number is not capped at the need, hence "2/1" and "4/3".
        for (auto* cell :
             Backing(panel).FindChild("ItemRequirements")->GetComponentsInChildren<CraftingElement>()) {
            cells.push_back(cell->QuantityText()->GetText());
            colours.push_back(cell->QuantityText()->GetColour());
        }
        EXPECT_EQ(cells, c.cells);
        // Colour goes by component: 2/3 is as short as 0/3, there is no shade between.
        EXPECT_EQ(colours, c.colours);
        // The button for buying components is there only while something is missing, so a price of
        // zero hides it.
        EXPECT_EQ(Backing(panel).FindChild("BottomButtons/GetItemsButton")->IsActiveSelf(), c.price > 0);
    }
}

// Both passes make the same craft and differ only in how the menu was opened, through the main
// menu's switcher or by its own OpenMenu.
TEST_F(StoreRowsTest, ACraftClosesTheMenuOnlyWhenTheSwitcherOpenedIt) {
    auto& menu = Main<CraftingMenuRefactor>();
    auto& panel = Main<CraftingInformationPanel>();
    Engine::Button& craft =
        *Backing(panel).FindChild("BottomButtons/CraftButton")->GetComponent<Engine::Button>();
    for (bool switcher : {false, true}) {
        SCOPED_TRACE(switcher ? "through the switcher" : "directly");
        // Refilled in every pass, because the craft of the pass before used the components up.
        Hold("_C010", 1);
        Hold("_C008", 3);
        if (switcher) {
            ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::InventoryCrafting));
        } else {
            menu.OpenMenu(0);
        }
        panel.Show(std::string("_F002"));
        // Raises the click directly, so the test needs neither the input queue nor the button's
        // place on screen.
        craft.OnClick.Raise();
        EXPECT_EQ(menu.IsOpen(), !switcher);
        // After the direct pass the menu is still open, so it is closed here and given frames to
        // settle before the switcher opens it.
        menu.CloseMenu();
        Frames(1.2f);
    }
    EXPECT_EQ(Held("_F002"), 2);
}

TEST_F(StoreRowsTest, TheCashShopListsItsOffersBySectionAndOrder) {
    ChangeContent([](MasterData& data) {
        // Copies offer CS007, which the content must contain, and changes only the fields that
        // decide listing. Differences between the tiles can then come only from type, order,
        // availability or product.
        auto copy = [&](const std::string& id, int packType, int order, int available,
                        const std::string& sku) {
            CashShopItemData offer = *std::find_if(data.cashShopItemData.begin(), data.cashShopItemData.end(),
                                                   [&](const auto& o) { return o.id == "CS007"; });
            offer.id = id;
            offer.PackType = packType;
            offer.Order = order;
            offer.QuantityAvailable = available;
            offer.SKU = sku;
            return offer;
        };
        // All the copies are made before the assignment replaces the list, so CS007 can still be
        // found for the last of them.
        data.cashShopItemData = {
            copy("M1", 3, 2, -1, "roostel.item.kit"),       copy("M2", 3, 1, 3, "roostel.coins.small"),
            copy("M3", 3, 1, -1, "roostel.unknown"),        copy("Z0", 0, 1, -1, "roostel.coins.large"),
            copy("Z6", 6, 1, -1, "roostel.coins.large"),    copy("GONE", 3, 1, 0, "roostel.item.kit"),
            copy("USED", 3, 1, 3, "roostel.feathers.large")};
    });
    // Purchases are set against the available quantity: M2 has 2 of 3 used and stays, USED has 3
    // of 3 and goes, as does GONE with none to start with. M1, at -1, is listed without such a
    // limit.
    World().GetPlayerInstance().SKUPurchases = {{"roostel.coins.small", 2}, {"roostel.feathers.large", 3}};
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::CashShop));
    Engine::SceneObject& content =
        *Main<CashShopMenu>().ContentParent()->GetSceneObject().GetParent()->FindChild("Content");
    std::vector<std::string> children;
    for (std::size_t i = 0; i < content.GetChildCount(); ++i)
        children.push_back(content.GetChild(i)->GetName());
    EXPECT_EQ(children, (std::vector<std::string>{"VideoPanel", "CashShopBanner", "MidSizedShopItemGrid"}))
        << "no bundles, no banner of theirs; pack types 0 and 6 nowhere";
    auto& grid = *content.GetChild(2)->GetComponent<MidSizedShopItemGrid>();
    std::vector<std::string> tiles;
    for (const auto& tile : grid.Items())
        tiles.push_back(tile->GetSceneObject().GetName());
    EXPECT_EQ(tiles, (std::vector<std::string>{"M2", "M1"})) << "by order, equal orders in data order";
    // An offer of this section whose product the store does not know gets a warning and no tile.
    EXPECT_EQ(Warnings("Sku (roostel.unknown) not found on AppStore"), 1);
    // Two rows of 200 with one gap of 20 between them make 420.
    EXPECT_FLOAT_EQ(
        static_cast<Engine::RectTransform&>(grid.GetSceneObject().GetTransform()).GetSizeDelta().y,
        2 * 200.0f + 20.0f)
        << "three offers: two rows";
}

// Unlike the smaller offers above, which are dropped with a warning, a bundle with an unknown
// product stays listed at the price from its own data, and the log gets an error.
TEST_F(StoreRowsTest, ABundleTheStoreCannotPriceShowsItsOwnPrice) {
    ChangeContent([](MasterData& data) {
        for (CashShopItemData& offer : data.cashShopItemData) {
            if (offer.id == "CS005") offer.SKU = "";
            if (offer.id == "CS006") offer.SKU = "roostel.unknown";
        }
    });
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::CashShop));
    Engine::SceneObject& content = Main<CashShopMenu>().ContentParent()->GetSceneObject();
    EXPECT_EQ(TextAt(*content.FindChild("CS005"), "Button/PriceText"), "$2.99");
    EXPECT_EQ(TextAt(*content.FindChild("CS006"), "Button/PriceText"), "$9.99");
    int skuErrors = 0;
    for (const std::string& line : log.Messages(Engine::LogLevel::Error))
        skuErrors += line.find("roostel.unknown") != std::string::npos;
    EXPECT_EQ(skuErrors, 1) << "only the bundle whose product the store lacks logs";
}

TEST_F(StoreRowsTest, TheVideoOfferRestsTwoHoursAfterAWatchedVideo) {
    auto& player = Main<PlayerManager>();
    // The two cases sit on either side of the limit: after 7199 seconds one second is left, shown
    // as "00:00:01", and at exactly 7200 the offer is free again.
    for (auto [ago, resting] : {std::pair{7199, true}, std::pair{7200, false}}) {
        SCOPED_TRACE(ago);
        player.SetLastShopFyberAdTimestamp(TimeManager::GetCurrentTimeStamp() - ago);
        ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::CashShop));
        // Kept far below a second, so that the one second left in the first case has not passed
        // when the text is read.
        Frames(0.05f);
        Engine::SceneObject& video =
            *Main<CashShopMenu>().ContentParent()->GetSceneObject().FindChild("VideoPanel");
        EXPECT_EQ(video.FindChild("PackImage/TimeRemaining")->IsActiveSelf(), resting);
        EXPECT_EQ(video.FindChild("Button")->GetComponent<Engine::Button>()->GetInteractable(), !resting);
        if (resting) {
            EXPECT_EQ(TextAt(video, "PackImage/TimeRemaining/Text"), "00:00:01");
        }
        // Closed after each pass, so the next one opens the shop anew with the new timestamp.
        Main<MainMenu>().ChangeActiveMenu(Menu::None);
        Frames(0.1f);
    }
    player.SetLastShopFyberAdTimestamp(-1); // never watched
    ASSERT_TRUE(Main<MainMenu>().ChangeActiveMenu(Menu::CashShop));
    Frames(0.05f);
    EXPECT_TRUE(Main<CashShopMenu>()
                    .ContentParent()
                    ->GetSceneObject()
                    .FindChild("VideoPanel/Button")
                    ->GetComponent<Engine::Button>()
                    ->GetInteractable());
}

} // namespace
