// A world whose stamps lie ahead of the clock (a device clock set back, or a world saved by a faster
// clock) runs as one saved now: one period after the load the reservations are topped up and the plant
// has grown, as for a world saved now or hours ago.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/runtime/UtcClock.h"
#include "world/entities/PlantEntity.h"
#include "world/managers/PlantEntityManager.h"
#include "world/managers/ReservationManager.h"

namespace {

using namespace Quillmere;

constexpr std::int64_t Now = 1'798'000'000;
constexpr std::int64_t Hours3 = 3 * 3600;

class StampsAheadOfTheClock : public AppTests::GameFixture, public testing::WithParamInterface<std::int64_t> {
protected:
    // The demo world with its last top-up and its plant's last charge at `stamp`, and no charge waiting.
    std::filesystem::path WorldStampedAt(std::int64_t stamp) const {
        auto world =
            nlohmann::json::parse(ReadFile(ROOSTEL_SOURCE_DIR "/tests/fixtures/worlds/DemoWorld.json"));
        world["PlayerInstance"]["lastReservationTimestamp"] = stamp;
        for (auto& plant : world["PlantInstances"]["Items"]) {
            plant["LastHarvestTime"] = stamp;
            plant["NumHarvestsWaiting"] = 0;
        }
        const auto path = folder.Path() / "Stamped.json";
        EXPECT_TRUE(Engine::Files::WriteTextAtomic(path, world.dump()));
        return path;
    }
};

TEST_P(StampsAheadOfTheClock, OnePeriodAfterTheLoadTheReservationsAreToppedUpAndThePlantHasGrown) {
    GameComposition::Options options = Unattended();
    options.world = WorldStampedAt(Now + GetParam());
    StartGame(options);
    Engine::UtcClock::Set(Now);
    ASSERT_TRUE(RunUntil([&] { return GameLoaded(1); }));
    const auto& plants = Main<PlantEntityManager>().GetPlants();
    ASSERT_EQ(plants.size(), 1u);
    PlantEntity& plant = *plants.front();
    RunFrames(3, 0.5f); // the game runs a moment at the clock of the load
    int created = 0;
    Main<ReservationManager>().OnReservationCreated.Subscribe([&](ReservationInstance&) { ++created; });

    const std::int64_t period =
        std::max<std::int64_t>(901, static_cast<std::int64_t>(plant.Data.timeHarvests));
    Engine::UtcClock::Set(Engine::UtcClock::Now() + period);
    RunFrames(3, 0.5f);
    EXPECT_GT(created, 0);
    EXPECT_EQ(World().GetPlayerInstance().lastReservationTimestamp, Engine::UtcClock::Now());
    EXPECT_EQ(plant.ChargesReady(), GetParam() < 0 ? 2 : 1) << "a world saved long ago grew at its load too";
}

INSTANTIATE_TEST_SUITE_P(Stamps, StampsAheadOfTheClock, testing::Values(Hours3, 0, -Hours3),
                         [](const testing::TestParamInfo<std::int64_t>& stamp) {
                             return stamp.param > 0   ? std::string("Ahead")
                                    : stamp.param < 0 ? "Behind"
                                                      : "Now";
                         });

} // namespace
