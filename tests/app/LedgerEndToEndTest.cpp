// The ledger in the running game against the local platform service: a new account's starting
// items after the start fold, experience on the real level rows with its level-up report and the
// stored world that follows, and a stored world still holding the legacy currency folded on load.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "GameFixture.h"
#include "economy/player/PlayerManager.h"
#include "engine/device/DesktopAnalyticsService.h"
#include "engine/runtime/UtcClock.h"

namespace {

using namespace Quillmere;
using Engine::LogLevel;

class LedgerEndToEnd : public AppTests::GameFixture {
protected:
    static bool Holds(const std::vector<QuantityTuple>& items, const std::string& id) {
        for (const QuantityTuple& item : items) {
            if (item.id == id) return true;
        }
        return false;
    }
    // The analytics file's level-up lines.
    std::vector<std::string> LevelUpLines() const {
        std::vector<std::string> lines;
        std::istringstream text(ReadFile(folder.Path() / "data" / "analytics.jsonl"));
        for (std::string line; std::getline(text, line);) {
            if (line.find(Engine::IAnalyticsService::EventLevelUp) != std::string::npos)
                lines.push_back(line);
        }
        return lines;
    }
    void ExpectNoLedgerWarning() const {
        for (const char* refusal : {"AddItem refused", "RemoveItem refused", "AddExperience refused",
                                    "Unknown item pool", "Item pool cycle"}) {
            EXPECT_FALSE(log.Contains(LogLevel::Warning, refusal)) << refusal;
        }
    }
};

TEST_F(LedgerEndToEnd, ANewAccountLevelsUpOnTheRealRowsAndALegacyWorldIsFoldedWhenLoaded) {
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    const auto& items = World().GetPlayerInstance().CurrentItems;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back(), QuantityTuple("_BC", 200)) << "the start fold ends the list in \"_BC\"";
    EXPECT_FALSE(Holds(items, "_SC"));

    Engine::Container* scene = MainSceneContainer();
    ASSERT_NE(scene, nullptr);
    PlayerManager& player = scene->Resolve<PlayerManager>();
    int levelChanges = 0;
    player.OnLevelChanged.Subscribe([&] { ++levelChanges; });
    player.AddExperience(30); // the first guest's pay
    EXPECT_EQ(World().GetPlayerInstance().Level, 1);
    EXPECT_EQ(World().GetPlayerInstance().Experience, 5);
    EXPECT_EQ(levelChanges, 1);
    ASSERT_TRUE(RunUntil([&] { return LevelUpLines().size() == 1; })) << "no level-up report";
    EXPECT_NE(LevelUpLines().front().find(R"("Level":1)"), std::string::npos) << LevelUpLines().front();
    ASSERT_TRUE(RunUntil(
        [&] {
            auto stored = StoredWorld();
            return stored && stored->PlayerInstance.Level == 1;
        },
        0.5f))
        << "the save loop never stored the new level";
    ExpectNoLedgerWarning();

    // The service now keeps a world from before the currencies were merged; the next start loads it.
    const auto user = StoredUser();
    ASSERT_TRUE(user);
    service->Store().SaveWorld(*user,
                               ReadFile(ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/LegacyCurrency.json"),
                               Engine::UtcClock::Now());
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(2); }));
    EXPECT_EQ(MainSceneContainer()->Resolve<PlayerManager>().GetPackagesCurrency(), 27);
    ASSERT_TRUE(RunUntil(
        [&] {
            auto stored = StoredWorld();
            return stored && Holds(stored->PlayerInstance.CurrentItems, "_BC") &&
                   !Holds(stored->PlayerInstance.CurrentItems, "_SC");
        },
        0.5f))
        << "the save loop never stored the folded world";
    const auto stored = StoredWorld();
    EXPECT_EQ(stored->PlayerInstance.CurrentItems, (std::vector<QuantityTuple>{{"_S001", 1}, {"_BC", 27}}));
    ExpectNoLedgerWarning();
}

} // namespace
