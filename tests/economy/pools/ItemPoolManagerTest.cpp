// Budgeted draws from the content's item pools, with the random picks scripted: the weights, the
// level gate, the leftover in "_BC" and what it leaves of the budget, the count cap, random pools,
// broken pool references and the tasks' generic reward pool.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/LedgerFixture.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Random.h"

namespace {

using namespace Quillmere;
using Engine::LogLevel;
using Items = std::vector<QuantityTuple>;

// Each helper appends a record to the fixture's own master and hands the whole set to data again,
// so content added after the pools were initialised still reaches them. The tests then read three
// results of a draw: the items returned, the budget written back through its reference and what
// the weighted pool still holds.
class ItemPoolManagerTest : public EconomyTests::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        MarketShopData deliveryCurrency;
        deliveryCurrency.id = "_BC";
        deliveryCurrency.value = 1;
        // The assignment replaces the whole list, which leaves "_BC" as the one currency. At value
        // 1 a leftover of 7 is paid as exactly 7 units.
        master.currencyData = {deliveryCurrency};
        // With 100 experience to a level, 50 experience reads as half a level in the reward pool
        // test.
        SetLevels({100, 100, 100, 100, 100, 100, 100});
        pools.Initialize(data, player);
    }
    void TearDown() override {
        // The script is set through static calls, so it outlives the fixture unless it is cleared
        // here.
        Engine::Random::ClearScript();
        LedgerFixture::TearDown();
    }

    void Crafting(const std::string& id, int value, float levelUnlocked = 0.0f) {
        CraftingItemData item;
        item.id = id;
        item.value = value;
        item.levelUnlocked = levelUnlocked;
        master.craftingData.push_back(item);
        data.SetMasterData(master);
    }
    void Pool(const std::string& id, std::vector<std::string> items, std::vector<std::string> exclusions = {},
              std::vector<std::string> itemTypes = {}) {
        ItemPoolData pool;
        pool.id = id;
        pool.items = std::move(items);
        pool.exclusions = std::move(exclusions);
        pool.itemTypes = std::move(itemTypes);
        master.itemPoolData.push_back(pool);
        data.SetMasterData(master);
    }
    // A rebuild is counted by its log line, compared in full: each match adds 1 and any other line
    // adds 0.
    int Regenerations() const {
        int count = 0;
        for (const std::string& line : log.Messages(LogLevel::Info))
            count += line == "REGENERATING POOL";
        return count;
    }

    ItemPoolManager pools;
};

// The copies follow the dearest value divided by the item's own: 10 / 10 = 1, 10 / 5 = 2 and 10 /
// 2 = 5, eight entries in content order.
TEST_F(ItemPoolManagerTest, CheapItemsWeighMoreInTheWeightedPool) {
    Crafting("_C001", 10), Crafting("_C002", 5), Crafting("_C003", 2);
    Pool("_P001", {"_C001", "_C002", "_C003"});
    pools.RegenerateBigPool("_P001");
    EXPECT_EQ(pools.GetBigItemPool("_P001"), (std::vector<std::string>{"_C001", "_C002", "_C002", "_C003",
                                                                       "_C003", "_C003", "_C003", "_C003"}));
    EXPECT_EQ(Regenerations(), 1);
}

TEST_F(ItemPoolManagerTest, PicksAreUniformOverTheAffordableEntriesAndDepleteThePool) {
    Crafting("_C001", 2), Crafting("_C002", 1);
    Pool("_P001", {"_C001", "_C002"}); // weighted: _C001, _C002, _C002
    Engine::Random::Script({1, 0});    // the second entry, then the first of what is left
    float budget = 3.0f;
    // From [_C001, _C002, _C002] draw 1 takes a _C002 for 1 and leaves a budget of 2. Draw 0 then
    // takes _C001 for 2, so the budget ends at 0 with one _C002 unpicked.
    EXPECT_EQ(pools.GetRandomItemsDawg("_P001", budget, -1), (Items{{"_C002", 1}, {"_C001", 1}}));
    EXPECT_FLOAT_EQ(budget, 0.0f);
    EXPECT_EQ(pools.GetBigItemPool("_P001"), (std::vector<std::string>{"_C002"}));
}

TEST_F(ItemPoolManagerTest, WhatNoPickCanSpendIsPaidInTheDeliveryCurrencyAndCountsAsSpent) {
    Crafting("_C001", 10);
    Pool("_P001", {"_C001"});
    Pool("_P002", {"_C001"}, {"_BC"});
    float budget = 7.0f;
    EXPECT_EQ(pools.GetRandomItemsDawg("_P001", budget, -1), (Items{{"_BC", 7}}));
    EXPECT_FLOAT_EQ(budget, 0.0f);
    // The draw before wrote 0 into the budget, so it is filled again for the second pool.
    budget = 7.0f;
    EXPECT_TRUE(pools.GetRandomItemsDawg("_P002", budget, -1).empty()) << "\"_BC\" excluded: no leftover";
    EXPECT_FLOAT_EQ(budget, 7.0f);
}

TEST_F(ItemPoolManagerTest, LockedEntriesAreNeverPickedAndAnExhaustedPoolIsRebuilt) {
    Crafting("_C001", 5), Crafting("_C002", 1, 3.0f); // the cheap one unlocks at level 3
    Pool("_P001", {"_C001", "_C002"});
    float budget = 20.0f;
    // _C002 would be the cheaper pick but is locked, which leaves four picks of 5 out of 20.
    // Repeated picks of one item come back as a single entry.
    EXPECT_EQ(pools.GetRandomItemsDawg("_P001", budget, -1), (Items{{"_C001", 4}}));
    EXPECT_FLOAT_EQ(budget, 0.0f);
    EXPECT_EQ(Regenerations(), 4) << "the first build, then one after each pick but the last";
}

TEST_F(ItemPoolManagerTest, TheCountCapsTheUnitsAndLeavesTheRestOfTheBudget) {
    // At a price of 1, units and budget move in step: a cap of 3 spends 3 and leaves 7 without
    // turning it into "_BC", a cap of 0 spends nothing, and -1 means no cap.
    Crafting("_C001", 1);
    Pool("_P001", {"_C001"});
    struct Case {
        int count;
        Items want;
        float left;
    };
    for (const Case& c :
         {Case{3, {{"_C001", 3}}, 7.0f}, Case{0, {}, 10.0f}, Case{-1, {{"_C001", 10}}, 0.0f}}) {
        // The case before has taken entries out of the pool, so it is rebuilt to give each case
        // the same start.
        pools.RegenerateBigPool("_P001");
        float budget = 10.0f;
        EXPECT_EQ(pools.GetRandomItemsDawg("_P001", budget, c.count), c.want) << c.count;
        EXPECT_FLOAT_EQ(budget, c.left) << c.count;
    }
}

TEST_F(ItemPoolManagerTest, ARandomPoolNeverPaysMoreThanItsBudget) {
    Crafting("_C001", 3);
    Crafting("_C002", 1);
    Pool("_P001", {"_C001"});
    RandomItemPoolData random;
    random.id = "_R001";
    // The pool entry pays one _C001 for 3. The remaining 7 come back as one "_BC" entry, above the
    // 5 named here, because the unspent budget joins it.
    random.pools = {{"_P001", 1}, {"_BC", 5}};
    RandomItemPoolData plain;
    plain.id = "_R002";
    // An entry may name an item directly instead of a pool.
    plain.pools = {{"_C002", 1}, {"_P999", 1}};
    master.randomItemPoolData = {random, plain};
    data.SetMasterData(master);

    const Items drawn = pools.GetRandomItems("_R001", 10.0f);
    EXPECT_EQ(drawn, (Items{{"_C001", 1}, {"_BC", 7}}));
    int paid = 0;
    for (const QuantityTuple& item : drawn)
        paid += item.quant * (item.id == "_C001" ? 3 : 1);
    EXPECT_EQ(paid, 10);

    // Only whole units are paid: 9.5 buys nine at a price of 1, and the unknown pool beside it
    // does not stop the draw.
    EXPECT_EQ(pools.GetRandomItems("_R002", 9.5f), (Items{{"_C002", 9}}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown item pool _P999"));
}

TEST_F(ItemPoolManagerTest, UnknownPoolsAndCyclesYieldNothingForTheirEntry) {
    Crafting("_C001", 1), Crafting("_C002", 1);
    Pool("_P001", {"_P002", "_C001"});
    Pool("_P002", {"_P001", "_C002", "_P999"});
    // _P002 is expanded in place, ahead of _C001. Its reference back to _P001 and the unknown
    // _P999 add nothing, so just its _C002 remains.
    EXPECT_EQ(pools.GetItems("_P001"), (std::vector<std::string>{"_C002", "_C001"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Item pool cycle _P001 -> _P002 -> _P001"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown item pool _P999"));

    float budget = 4.0f;
    EXPECT_TRUE(pools.GetRandomItemsDawg("_P998", budget, -1).empty());
    // An unknown pool leaves the budget alone and pays no leftover in "_BC" either.
    EXPECT_FLOAT_EQ(budget, 4.0f);
    EXPECT_TRUE(pools.GetRandomItems("_R998", 4.0f).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown random item pool _R998"));
}

TEST_F(ItemPoolManagerTest, TheGenericRewardPoolGatesByTheFractionalLevel) {
    Crafting("_C004", 1, 4.0f), Crafting("_C005", 1, 5.0f), Crafting("_C006", 1, 6.0f);
    struct Case {
        int level;
        std::vector<std::string> want;
    };
    for (const Case& c : {Case{4, {"_C004", "_BC"}}, Case{5, {"_C004", "_C005", "_BC"}}}) {
        Record().Level = c.level;
        Record().Experience = 50; // half way: 4.5 and 5.5
        std::vector<std::string> ids;
        for (const MarketShopData* item : pools.GetGenericRewardPool(false))
            ids.push_back(item->id);
        EXPECT_EQ(ids, c.want) << c.level << ".5";
    }
    // The record still stands at 5.5 from the last case, so _C004 and _C005 are open and _C006 is
    // not.
    EXPECT_EQ(pools.GetGenericRewardPool(true).size(), 2u) << "without the currencies";
}

} // namespace
