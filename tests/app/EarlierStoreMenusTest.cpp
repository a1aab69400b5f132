// The earlier shop and crafting screens, built from their templates in the running game from the stores
// world (level 3, 500 "_BC"), though no control of the game opens them: the delivery carousel, the
// crafting carousel with its inventory grid, the shop card for a delivery and a campaign, the crafting
// card and the event reward cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/content/AssetManager.h"
#include "core/content/LocalisationManager.h"
#include "core/data/DataManager.h"
#include "core/data/GameConstants.h"
#include "economy/advertising/AdvertisingManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/deliveries/DeliveryManager.h"
#include "economy/player/PlayerManager.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/QuantityTupleEffect.h"
#include "ui/framework/BlockerManager.h"
#include "ui/framework/HorizontalItemScroller.h"
#include "ui/framework/MainMenu.h"
#include "ui/framework/UIManager.h"
#include "ui/hud/CurrencyUI.h"
#include "ui/menus/CraftingPanel.h"
#include "ui/menus/DeliveryMenu.h"
#include "ui/menus/EventItemStub.h"
#include "ui/menus/InventoryCraftingMenu.h"
#include "ui/menus/ItemShopSubPanel.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;

// Drives each screen through its own calls or its buttons' clicks and compares what it shows with
// what the game's managers hold. SetUp loads the stores world and hangs a test container under the
// main scene's, so a purchase or craft on a screen resolved there lands in the same PlayerManager
// the tests read and top up. The shop card is the exception: it comes from a factory in the main
// container. Time passes only when a test runs frames, so countdowns, flashes and item flights
// stand still between the checks.
class EarlierStoreMenusTest : public AppTests::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A failed load returns from SetUp here and gtest skips the test body, but TearDown still
        // runs, with local empty; reset() accepts that.
        ASSERT_TRUE(StartLoadedFrom("StoresWorld"));
        Engine::Scene* scene = Engine::SceneRegistry::Instance().FindScene("MainScene");
        // Nothing in the game binds these: a container of the test's own, under the main scene's.
        local = std::make_unique<Engine::Container>("EarlierStoreMenus", MainSceneContainer(), scene);
        local->BindFromTemplate<DeliveryMenu>("UI/DeliveryMenu");
        local->BindFromTemplate<InventoryCraftingMenu>("UI/InventoryCraftingMenu");
        local->BindFromTemplate<EventItemStub>("UI/EventItemStub");
        // Bound as a factory, so a test makes its card with Create(), while the three screens
        // above are resolved directly.
        local->BindFactory<CraftingPanel::Factory>("UI/CraftingPanel");
    }
    void TearDown() override {
        // Every test also fails if a screen logged an error containing "has no part". EXPECT is
        // used rather than ASSERT so that a hit does not skip the release of the container and the
        // game below.
        for (const std::string& error : log.Messages(Engine::LogLevel::Error))
            EXPECT_EQ(error.find("has no part"), std::string::npos) << error;
        // The container's parent belongs to the main scene, so it goes before the fixture takes
        // the game down.
        local.reset();
        GameFixture::TearDown();
    }
    // Runs whole frames until the summed time reaches the wanted one, so it never stops short: 0.6
    // s takes about 36 frames, and float rounding can add one more.
    static void Seconds(float seconds) {
        for (float passed = 0.0f; passed < seconds; passed += 1.0f / 60.0f)
            Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    }
    int Held(const std::string& id) { return Main<PlayerManager>().GetItemQuant(id); }
    // Counts lines that contain the text anywhere, one per line however often it occurs there. A
    // prefix such as "Crafted Item " therefore counts the lines of every item.
    int Logged(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.Messages(Engine::LogLevel::Info))
            count += line.find(text) != std::string::npos;
        return count;
    }
    // The path must lead to a child that carries a Text: neither lookup is checked before it is
    // used.
    static std::string TextAt(Engine::SceneObject& root, const std::string& path) {
        return root.FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }
    // The live item flights of the item.
    static int Flights(const std::string& id) {
        int count = 0;
        // Objects already marked destroyed are left out, so a finished flight does not count even
        // if the search still returns it.
        for (QuantityTupleEffect* effect :
             Engine::SceneRegistry::Instance().FindComponentsInAllScenes<QuantityTupleEffect>(true))
            count += !effect->GetSceneObject().IsDestroyed() && effect->GetQuantityTuple().id == id;
        return count;
    }

    std::unique_ptr<Engine::Container> local;
};

TEST_F(EarlierStoreMenusTest, TheDeliveryCarouselListsReachedDeliveriesAndBuysOnlyWithThePrice) {
    auto& menu = local->Resolve<DeliveryMenu>();
    std::vector<std::string> selections;
    // Subscribed before the menu opens, because opening it selects the first delivery and that
    // selection is expected in the list too.
    menu.OnSelectionUpdated.Subscribe([&](const std::string& id) { selections.push_back(id); });
    menu.OpenMenu();
    HorizontalItemScroller& carousel = *menu.Carousel();
    EXPECT_EQ(carousel.Items(), (std::vector<std::string>{"_G001", "_G002", "_G003"}))
        << "level 3 reaches all";
    ASSERT_EQ(selections, std::vector<std::string>{"_G001"});
    Engine::SceneObject& shops = *menu.GetSceneObject().FindChild(DeliveryMenu::ShopsContainerPath);
    EXPECT_EQ(TextAt(shops, DeliveryMenu::PricePath),
              GameConstants::CURRENCYID_TO_EMOJIINDEX.at("_BC") + " 40");
    EXPECT_FALSE(TextAt(shops, DeliveryMenu::TitlePath).empty());
    EXPECT_FALSE(menu.LeftArrow()->GetSceneObject().IsActiveSelf()) << "at the first";
    EXPECT_TRUE(menu.RightArrow()->GetSceneObject().IsActiveSelf());
    auto& deliveries = Main<Managers::DeliveryManager>();
    // One picture for each item the delivery could contain, whatever a purchase then pays out.
    EXPECT_EQ(menu.ItemPictures().size(), deliveries.GetAllPossibleItemsForDelivery("_G001").size());

    // Two clicks walk from "_G001" over "_G002" to "_G003", the end of the list, where the right
    // arrow is hidden instead of wrapping round.
    menu.RightArrow()->OnClick.Raise();
    menu.RightArrow()->OnClick.Raise();
    EXPECT_EQ(selections.back(), "_G003");
    EXPECT_TRUE(menu.LeftArrow()->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(menu.RightArrow()->GetSceneObject().IsActiveSelf()) << "at the last";
    EXPECT_EQ(menu.ItemPictures().size(), deliveries.GetAllPossibleItemsForDelivery("_G003").size())
        << "the template's picture and its copies";
    menu.LeftArrow()->OnClick.Raise();
    EXPECT_EQ(menu.ItemPictures().size(), deliveries.GetAllPossibleItemsForDelivery("_G002").size())
        << "the copies go with the selection";

    // Short of the price: the HUD's delivery counter flashes and nothing is bought.
    int bought = 0;
    // The scoped subscription ends with the test body. It is declared after the counter it
    // captures by reference, so it is destroyed first.
    Engine::Subscription purchases =
        deliveries.OnDeliveryPurchased.SubscribeScoped([&](const std::string&) { ++bought; });
    // Leaves 500 - 441 = 59, one short of the 60 that "_G002" costs, so the single coin added
    // further down tests the exact boundary.
    ASSERT_TRUE(Main<PlayerManager>().RemoveItem("_BC", 500 - 59));
    menu.PurchaseDelivery("_G002");
    EXPECT_EQ(Logged("FlashCurrencyRed Delivery"), 1);
    EXPECT_EQ(Held("_BC"), 59);
    EXPECT_EQ(bought, 0);

    // With it: bought (the chest may hold coins of its own), and the carousel button counts the
    // cooldown instead of showing the icon.
    Main<PlayerManager>().AddItem("_BC", 1);
    menu.PurchaseDelivery("_G002");
    EXPECT_EQ(bought, 1);
    EXPECT_TRUE(deliveries.IsDeliveryOnCooldown("_G002"));
    Engine::SceneObject& button = *carousel.GetButtonForItemID("_G002");
    EXPECT_TRUE(button.FindChild(HorizontalItemScroller::CooldownPath)->IsActiveSelf());
    EXPECT_FALSE(button.FindChild(HorizontalItemScroller::ItemSpritePath)->IsActiveSelf());
    // Tops the balance up to at least the price again, so that the refusal of the next purchase
    // can only come from the cooldown.
    Main<PlayerManager>().AddItem("_BC", 60);
    menu.PurchaseDelivery("_G002"); // cooling down
    EXPECT_EQ(bought, 1);
}

TEST_F(EarlierStoreMenusTest, TheCraftingCarouselShowsHeldAgainstNeededCraftsAndSortsTheGrid) {
    auto& menu = local->Resolve<InventoryCraftingMenu>();
    PlayerManager& player = Main<PlayerManager>();
    // One of the two components is held before the menu opens, which gives a satisfied cell and a
    // short cell side by side.
    player.AddItem("_C010", 1);
    menu.OpenMenu();
    // A reference to the carousel's own list, used here only before the selection changes.
    const std::vector<std::string>& recipes = menu.Carousel()->Items();
    EXPECT_EQ(std::count(recipes.begin(), recipes.end(), "_F003"), 0) << "level 4";
    ASSERT_EQ(std::count(recipes.begin(), recipes.end(), "_F002"), 1);
    for (const std::string& id : recipes)
        EXPECT_FALSE(Main<DataManager>().GetRecipeItemByID(id)->craftedWith.empty()) << id;

    menu.Carousel()->UpdateSelectedButtonTo("_F002"); // 1 "_C010", 3 "_C008"
    const auto& cells = menu.ComponentCells();
    // Stops the test here if there are fewer cells, since the first two are indexed below.
    ASSERT_GE(cells.size(), 2u);
    EXPECT_EQ(cells[0]->QuantityText()->GetText(), "1/1");
    EXPECT_EQ(cells[0]->TextColour(), GameConstants::Okay);
    EXPECT_EQ(cells[1]->QuantityText()->GetText(), "0/3");
    EXPECT_EQ(cells[1]->TextColour(), GameConstants::Cancel);
    // Cells beyond the recipe's two components stay in the list and are only switched off, so the
    // number of cells says nothing about the recipe.
    for (std::size_t i = 2; i < cells.size(); ++i)
        EXPECT_FALSE(cells[i]->GetSceneObject().IsActiveSelf());

    // Short: only the missing component flashes, for half a second.
    menu.CraftRecipe("_F002");
    // One frame lets the flash change the colour; the 0.6 s afterwards outlasts its half second,
    // so the colour must be back to the one that marks a shortage.
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_NE(cells[1]->QuantityText()->GetColour(), GameConstants::Cancel) << "flashing";
    EXPECT_EQ(cells[0]->QuantityText()->GetColour(), GameConstants::Okay);
    Seconds(0.6f);
    EXPECT_EQ(cells[1]->QuantityText()->GetColour(), GameConstants::Cancel);
    EXPECT_EQ(Held("_F002"), 0);

    // Held: crafted, the counts refreshed, the item flying from its button to its new grid cell.
    player.AddItem("_C008", 3);
    // The items went straight to the player and not through the menu, so it is told to read the
    // inventory again before the craft.
    menu.RefreshInventory();
    menu.CraftRecipe("_F002");
    EXPECT_EQ(Held("_F002"), 1);
    // The craft spent the one "_C010" held, so the cell now reads 0 of 1 without a further refresh
    // by the test.
    EXPECT_EQ(cells[0]->QuantityText()->GetText(), "0/1");
    ASSERT_NE(menu.InventoryCell("_F002"), nullptr);
    EXPECT_EQ(menu.InventoryCell("_C010"), nullptr) << "spent: its cell goes";
    EXPECT_EQ(Logged("Item effect _F002 x1 from _F002"), 1);
    EXPECT_EQ(menu.InventoryCell("_BC"), nullptr) << "no currency in the grid";

    // The sort choice: 1 by quantity, 2 by item type.
    player.AddItem("_C005", 7);
    menu.RefreshInventory();
    // Reads the ids in the order of the grid's children, which is the order on screen. Children
    // without a QuantityTupleUI are passed over, and so are cells marked destroyed, which may
    // still hang under the grid after a refresh.
    auto order = [&] {
        std::vector<std::string> ids;
        Engine::SceneObject* grid = menu.GetSceneObject().FindChild(InventoryCraftingMenu::InventoryPath);
        for (std::size_t i = 0; i < grid->GetChildCount(); ++i)
            if (auto* cell = grid->GetChild(i)->GetComponent<QuantityTupleUI>())
                if (!cell->GetSceneObject().IsDestroyed()) ids.push_back(cell->GetQuantityTuple().id);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"_S001", "_F002", "_C005"})) << "as held";
    // Setting the value is enough to sort the grid again. The largest quantity comes first, so the
    // 7 "_C005" move from the end to the front.
    menu.SortChoice()->SetValue(InventoryCraftingMenu::SortByQuantity);
    EXPECT_EQ(order(), (std::vector<std::string>{"_C005", "_S001", "_F002"}));
    menu.SortChoice()->SetValue(InventoryCraftingMenu::SortByType);
    EXPECT_EQ(order(), (std::vector<std::string>{"_C005", "_F002", "_S001"}))
        << "ingredient, furniture, seed";
}

TEST_F(EarlierStoreMenusTest, TheShopCardBuysADeliveryOrACampaignAndCountsItsBlackoutDown) {
    // One card serves the whole test: SetShopData turns it from a delivery into a campaign later,
    // and the same button then buys the other kind.
    ItemShopSubPanel& card = *Main<ItemShopSubPanel::Factory>().Create();
    Engine::SceneObject& root = card.GetSceneObject();
    EXPECT_FALSE(root.FindChild(ItemShopSubPanel::BlackoutPath)->IsActiveSelf()) << "hidden at creation";

    card.SetShopData(*Main<DataManager>().GetDeliveryDataByID("_G001")); // 40 "_BC", 300 s
    EXPECT_EQ(TextAt(root, ItemShopSubPanel::CostPath), "40");
    int shown = 0;
    // The search takes in inactive images as well, so the name and the active state are both
    // checked: only icons that are switched on count, not other pictures of the panel.
    for (Engine::Image* icon :
         root.FindChild(ItemShopSubPanel::ItemPanelPath)->GetComponentsInChildren<Engine::Image>(true))
        shown += icon->GetSceneObject().GetName() == ItemShopSubPanel::IconName &&
                 icon->GetSceneObject().IsActiveSelf();
    EXPECT_EQ(shown, static_cast<int>(
                         Main<Managers::DeliveryManager>().GetAllPossibleItemsForDelivery("_G001").size()));
    Engine::Button& buy = *root.FindChild(ItemShopSubPanel::ButtonPath)->GetComponent<Engine::Button>();
    buy.OnClick.Raise();
    // 500 - 40 = 460. The second click must leave this unchanged although 460 would cover the
    // price again.
    EXPECT_EQ(Held("_BC"), 460);
    ASSERT_TRUE(card.TimerShowing());
    // The countdown's text is read after a frame has run. Just under 300 s are then left, and
    // whole seconds are rounded down, which gives 04:59.
    Engine::FrameLoop::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(TextAt(root, ItemShopSubPanel::CountdownPath), "04:59");
    buy.OnClick.Raise(); // cooling down
    EXPECT_EQ(Held("_BC"), 460);

    card.EnableTimer(1.5f); // replaces the count
    // About 0.9 s of the 1.5 s remain, which reads 00:00 while the count still runs. Another
    // second brings the total to 1.6 s, past the end, and only then is the blackout hidden.
    Seconds(0.6f);
    EXPECT_EQ(TextAt(root, ItemShopSubPanel::CountdownPath), "00:00");
    Seconds(1.0f);
    EXPECT_FALSE(card.TimerShowing()) << "hidden at 0";

    // A campaign is paid for in "_SC": without it nothing happens.
    card.SetShopData(*Main<DataManager>().GetAdvertisingDataByID("_A002")); // two guests at least
    auto& reservations = Main<ReservationManager>();
    // The size is taken as a number before the purchase. New reservations are added at the end, so
    // it is also the index of the first new guest.
    const std::size_t before = reservations.GetReservations().size();
    buy.OnClick.Raise();
    EXPECT_EQ(reservations.GetReservations().size(), before);
    Main<PlayerManager>().AddItem("_SC", 60);
    buy.OnClick.Raise();
    const auto& now = reservations.GetReservations();
    ASSERT_EQ(now.size(), before + 2);
    // Each new guest flies from the button, the second half a second after the first (a flight lasts
    // 1.5 s after its delay).
    const std::string first = now[before]->birdInstance.GetVIPOrDataID();
    const std::string second = now[before + 1]->birdInstance.GetVIPOrDataID();
    // The two guests may share an id. Each of the two calls then counts both flights, 2 + 2 = 4;
    // with different ids each finds its own, 1 + 1 = 2.
    EXPECT_EQ(Logged("Item effect " + first + " x1 from Button") +
                  Logged("Item effect " + second + " x1 from Button"),
              first == second ? 4 : 2);
    // The first flight ends at 1.5 s and the second at 0.5 + 1.5 = 2 s, so 1.75 s falls between
    // the two and the further half second, 2.25 s in all, is past both.
    Seconds(1.75f);
    // With a shared id the first call already covers both guests, so the second is not added.
    EXPECT_EQ(Flights(first) + (first == second ? 0 : Flights(second)), 1) << "the second still flies";
    Seconds(0.5f);
    EXPECT_EQ(Flights(first) + Flights(second), 0);
}

TEST_F(EarlierStoreMenusTest, TheCraftingCardCraftsWhenTheComponentsAreHeldAndFillsItselfAgain) {
    CraftingPanel& card = *local->Resolve<CraftingPanel::Factory>().Create();
    const MarketShopData& recipe = *Main<DataManager>().GetRecipeItemByID("_F002"); // 1 "_C010", 3 "_C008"
    // Added before SetCraftingData, which counts what is held when it fills the card.
    Main<PlayerManager>().AddItem("_C010", 1);
    card.SetCraftingData(recipe);
    const auto& texts = card.ComponentTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0]->GetText(), "1 / 1");
    EXPECT_EQ(texts[0]->GetColour(), GameConstants::Okay);
    EXPECT_EQ(texts[1]->GetText(), "0 / 3");
    EXPECT_EQ(texts[1]->GetColour(), GameConstants::Cancel);
    EXPECT_FALSE(texts[2]->GetSceneObject().IsActiveSelf());

    Engine::Button& craft =
        *card.GetSceneObject().FindChild(ItemShopSubPanel::ButtonPath)->GetComponent<Engine::Button>();
    craft.OnClick.Raise();
    EXPECT_EQ(Held("_F002"), 0) << "short";
    // The card is not filled again after this, so the next tap must check the inventory itself and
    // not the 0 / 3 still on show.
    Main<PlayerManager>().AddItem("_C008", 3);
    craft.OnClick.Raise();
    EXPECT_EQ(Held("_F002"), 1);
    // The refused tap logs this line as well, so it is no proof of a craft; the single item effect
    // below and the held count are.
    EXPECT_EQ(Logged("Crafted Item "), 2) << "logged at every tap";
    EXPECT_EQ(Logged("Item effect _F002 x1 from Button"), 1);
    EXPECT_EQ(texts[0]->GetText(), "0 / 1") << "filled again";
    EXPECT_EQ(texts[0]->GetColour(), GameConstants::Cancel);
}

TEST_F(EarlierStoreMenusTest, TheEventRewardCellTakesEachModesLookAndRefusesOthers) {
    auto& cell = local->Resolve<EventItemStub>();
    Engine::SceneObject& root = cell.GetSceneObject();
    for (int mode : {EventItemStub::Unclaimed, EventItemStub::Claim, EventItemStub::Claimed}) {
        SCOPED_TRACE(mode);
        cell.SwitchMode(mode);
        // The expected colours come from the cell itself, so the test checks that a mode applies
        // its own set and not which colours these are.
        const auto& colours = cell.ColoursOf(static_cast<EventItemStub::Mode>(mode));
        EXPECT_EQ(root.GetComponent<Engine::Image>()->GetColour(), colours.background);
        EXPECT_EQ(root.FindChild(EventItemStub::LowerBackingPath)->GetComponent<Engine::Image>()->GetColour(),
                  colours.lowerBacking);
        EXPECT_EQ(root.FindChild(EventItemStub::TickPath)->IsActiveSelf(), mode == EventItemStub::Claimed);
        // The amount is held only to a range, whole hundreds from 100 to 900, and not to one
        // value. A text that is no number makes stoi throw and fails the test.
        const int amount = std::stoi(TextAt(root, EventItemStub::UpperTextPath));
        EXPECT_TRUE(amount >= 100 && amount <= 900 && amount % 100 == 0) << amount;
        const std::string lower = TextAt(root, EventItemStub::LowerTextPath);
        if (mode == EventItemStub::Claim)
            EXPECT_EQ(lower, "Claim");
        else
            EXPECT_TRUE(lower.empty() || lower == "x100") << lower;
    }
    // One past the last mode. The loop above ended on Claimed, so a refused switch must leave the
    // cell there; reordering the loop would change the mode expected below.
    cell.SwitchMode(3);
    EXPECT_EQ(cell.CurrentMode(), EventItemStub::Claimed);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No event item mode 3"));
}

} // namespace
