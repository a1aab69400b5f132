// Crafting on content of the test's own: a nest with one free craft, an amenity and a crafted
// ingredient without, ids with no recipe, and the "_BC" supplement for missing ingredients.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/LedgerFixture.h"
#include "economy/crafting/CraftingManager.h"

namespace {

using namespace Quillmere;
using Engine::LogLevel;

// Runs the crafting manager against a small catalogue set up afresh for each test, with the
// player's holdings, purchase counts, log and recorded analytics as the evidence. A test gives the
// player items, asks whether a craft is free or affordable, crafts, then reads back what was
// taken, granted and logged. The last test leaves crafting aside and prices a recipe's shortfall
// in "_BC".
class CraftingManagerTest : public EconomyTests::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        // Only "_C003" has a recipe among these ingredients; the empty lists make "_C001" and
        // "_C002" plain materials. Their values, 5 and 7, feed the supplement prices below.
        master.craftingData = {Ingredient("_C001", 5, {}), Ingredient("_C002", 7, {}),
                               Ingredient("_C003", 4, {{"_C002", 2}})};
        master.furnitureData = {Furniture("_F001", 1, {{"_C001", 3}}),
                                Furniture("_F002", 0, {{"_C001", 3}, {"_C002", 1}})};
        // The seed is a known id with no recipe at all, which sets it apart from the ids that no
        // table holds.
        SeedData seed;
        seed.id = "_S001";
        master.seedData = {seed};
        // The catalogue has to be complete before this call, and the call comes before crafting is
        // initialised on the same data.
        data.SetMasterData(master);
        crafting.Initialize(data, player, analytics);
    }

    static CraftingItemData Ingredient(const std::string& id, int value, std::vector<QuantityTuple> recipe) {
        CraftingItemData item;
        item.id = id;
        item.value = value;
        item.craftedWith = std::move(recipe);
        return item;
    }
    static FurnitureData Furniture(const std::string& id, int freePurchases,
                                   std::vector<QuantityTuple> recipe) {
        FurnitureData item;
        item.id = id;
        item.freePurchases = freePurchases;
        item.craftedWith = std::move(recipe);
        item.value = 50;
        return item;
    }
    // Matches on the end of the event name, so a prefix on it does not matter. The count covers
    // the whole test, not only the latest craft.
    int CraftEvents() const {
        int count = 0;
        for (const auto& event : analyticsService.LoggedEvents())
            count += event.name.ends_with("CraftItem");
        return count;
    }

    CraftingManager crafting;
};

TEST_F(CraftingManagerTest, AFreeCraftTakesWhatIsHeldAndAPaidOneExactlyTheRecipe) {
    player.AddItem("_C001", 2);
    ASSERT_TRUE(crafting.HasFreePurchasesRemaining("_F001"));
    ASSERT_TRUE(crafting.CanAffordToCraft("_F001"));
    crafting.CraftItem("_F001");
    EXPECT_EQ(player.GetItemQuant("_C001"), 0) << "a free craft still takes the 2 held";
    EXPECT_EQ(player.GetItemQuant("_F001"), 1);
    EXPECT_EQ(player.GetFurniturePurchases("_F001"), 1);
    EXPECT_FALSE(crafting.HasFreePurchasesRemaining("_F001"));

    // No free craft left and nothing held: nothing happens.
    EXPECT_FALSE(crafting.CanAffordToCraft("_F001"));
    crafting.CraftItem("_F001");
    EXPECT_EQ(player.GetItemQuant("_F001"), 1);
    EXPECT_EQ(CraftEvents(), 1);

    // With the free craft spent the full 3 are taken, so 5 held leaves 2.
    player.AddItem("_C001", 5);
    crafting.CraftItem("_F001");
    EXPECT_EQ(player.GetItemQuant("_C001"), 2);
    EXPECT_EQ(player.GetItemQuant("_F001"), 2);
    EXPECT_EQ(player.GetFurniturePurchases("_F001"), 2);
    EXPECT_EQ(CraftEvents(), 2);

    // A crafted ingredient has no free crafts and needs its recipe.
    EXPECT_FALSE(crafting.HasFreePurchasesRemaining("_C003"));
    EXPECT_FALSE(crafting.CanAffordToCraft("_C003"));
    player.AddItem("_C002", 2);
    crafting.CraftItem("_C003");
    EXPECT_EQ(player.GetItemQuant("_C002"), 0);
    EXPECT_EQ(player.GetItemQuant("_C003"), 1);
    // Covers the whole test, including the craft that could not be afforded: that one is turned
    // down without this warning, which is kept for ids that cannot be crafted.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "CraftItem refused"));
}

TEST_F(CraftingManagerTest, AnIdWithoutARecipeIsNeitherAffordableNorCrafted) {
    // Plenty of "_BC" and one seed are held, so neither an empty purse nor an unowned item can be
    // the reason for the refusals.
    player.AddItem("_BC", 100);
    player.AddItem("_S001", 1);
    const std::vector<QuantityTuple> before = player.GetItems();
    // Two ids that are held but have no recipe, then two that are in no table.
    for (const char* id : {"_S001", "_BC", "_C099", "_F099"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(crafting.HasFreePurchasesRemaining(id));
        EXPECT_FALSE(crafting.CanAffordToCraft(id));
        crafting.CraftItem(id);
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, std::string("CraftItem refused: ") + id + " is not craftable"));
        EXPECT_EQ(player.GetFurniturePurchases(id), 0);
    }
    // Compares the whole inventory, so an item granted by mistake would show as well as one taken.
    EXPECT_EQ(player.GetItems(), before);
    EXPECT_EQ(CraftEvents(), 0);
}

TEST_F(CraftingManagerTest, TheSupplementIsTwiceTheValueOfEachMissingUnit) {
    struct Row {
        const char* name;
        std::vector<QuantityTuple> held;
        std::vector<QuantityTuple> deficit;
        int price;
    };
    const std::vector<QuantityTuple> recipe = {{"_C001", 3}, {"_C002", 1}};
    // First row: 2 x 5 + 1 x 7 = 17, doubled to 34. In the second the 3 spare "_C002" earn no
    // credit, and the result is still a "_BC" tuple, of quantity 0.
    const std::vector<Row> rows = {
        {"two A and one B missing", {{"_C001", 1}}, {{"_C001", 2}, {"_C002", 1}}, 34},
        {"all held", {{"_C001", 3}, {"_C002", 4}}, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces the holdings outright, so nothing carries over from the row before.
        Record().CurrentItems = row.held;
        EXPECT_EQ(crafting.GetDeficit(recipe), row.deficit);
        EXPECT_EQ(crafting.GetCraftSupplementCost(recipe), QuantityTuple("_BC", row.price));
    }
}

} // namespace
