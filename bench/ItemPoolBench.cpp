// A budgeted draw of 500 value units from a weighted pool of 2,000 entries of which 10 are unlocked
// at the player's level (goal: under 1 ms on one core). Each draw starts by rebuilding the pool the
// previous one exhausted, and picks among the unlocked entries directly instead of retrying.

#include <benchmark/benchmark.h>

#include <string>

#include "core/data/DataManager.h"
#include "core/services/AnalyticsManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "economy/player/PlayerManager.h"
#include "economy/pools/ItemPoolManager.h"
#include "engine/base/Log.h"
#include "engine/device/ScriptedAnalyticsService.h"
#include "engine/scene/SceneObject.h"
#include "ui/hud/CurrencyUI.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;

void BM_DrawFromAMostlyLockedPool(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    MasterData master;
    for (int i = 0; i < 2000; ++i) {
        CraftingItemData item;
        item.id = "_C" + std::to_string(1000 + i);
        item.value = 50; // one entry each
        item.levelUnlocked = i % 200 == 0 ? 0.0f : 99.0f;
        master.craftingData.push_back(item);
    }
    ItemPoolData pool;
    pool.id = "_P001";
    pool.itemTypes = {"_C"};
    master.itemPoolData = {pool};
    LevelBracketData level;
    level.XPRequired = 100;
    master.levelData = {level};

    DataManager data;
    data.SetMasterData(master);
    WorldManager world;
    Engine::ScriptedAnalyticsService analyticsService;
    AnalyticsManager analytics;
    analytics.Initialize(analyticsService);
    PrioritizedStartManager start;
    auto* currencyUI = Engine::SceneObject::Create("CurrencyUI")->AddComponent<CurrencyUI>();
    PlayerManager player;
    player.Initialize(data, world, *currencyUI, analytics, start);
    ItemPoolManager pools;
    pools.Initialize(data, player);

    for (auto _ : state) {
        float budget = 500.0f;
        auto drawn = pools.GetRandomItemsDawg("_P001", budget, -1);
        benchmark::DoNotOptimize(drawn);
        if (drawn.size() != 10 || budget != 0.0f)
            state.SkipWithError("the draw did not spend the budget on 10 units");
    }
}
BENCHMARK(BM_DrawFromAMostlyLockedPool)->Unit(benchmark::kMillisecond);

} // namespace
