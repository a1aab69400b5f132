// The prestige rating over the departures the bird registry announces: the mean of the last 20 guests'
// happiness, one event per departure, and a longer stored list that shrinks one entry at a time.

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "economy/LedgerFixture.h"
#include "economy/prestige/PrestigeManager.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"

namespace {

using namespace Quillmere;

// The registry serves here only as the source of the leaving event. Raising it by hand lets a
// departure reach the rating without a real stay.
class PrestigeManagerTest : public EconomyTests::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        prestige.Initialize(birds, player);
        // Counts the announcements, so a departure that leaves the rating as it was can still be
        // told from one that was not announced.
        prestige.OnPrestigeChanged.Subscribe([this] { ++changes; });
    }

    // A guest leaving the registry with this happiness.
    void Depart(float happiness) {
        auto* bird = Engine::SceneObject::Create("Bird")->AddComponent<BirdEntity>();
        bird->Instance = std::make_shared<BirdInstance>();
        bird->Instance->Happiness = happiness;
        birds.OnBirdLeaving.Raise(*bird);
    }

    // Declared before the rating, so it is destroyed after it.
    BirdEntityManager birds;
    PrestigeManager prestige;
    int changes = 0;
};

TEST_F(PrestigeManagerTest, TheRatingIsTheMeanOfTheDepartedGuestsHappiness) {
    EXPECT_EQ(prestige.Prestige(), 0.0f) << "no departure yet";
    for (float happiness : {1.0f, 0.5f, 0.0f})
        Depart(happiness);
    EXPECT_FLOAT_EQ(prestige.Prestige(), 0.5f);
    EXPECT_EQ(Record().GuestSatisfactions, (std::vector<float>{1.0f, 0.5f, 0.0f}))
        << "kept in the player record, oldest first";
    // The mean of 1, 0.5, 0 and 0.5 is again 0.5.
    Depart(0.5f);
    EXPECT_EQ(changes, 4) << "one event per departure, the unchanged rating included";
}

TEST_F(PrestigeManagerTest, OnlyTheLastTwentyGuestsCount) {
    std::vector<float> expected;
    for (int guest = 1; guest <= 21; ++guest) {
        // The values run from 0.01 to 0.21. Without the first guest the mean is 2.30 / 20 = 0.115.
        Depart(static_cast<float>(guest) / 100.0f);
        if (guest > 1) expected.push_back(static_cast<float>(guest) / 100.0f);
    }
    EXPECT_EQ(prestige.GuestSatisfactions(), expected) << "the 21st departure drops the first guest";
    EXPECT_FLOAT_EQ(prestige.Prestige(), std::accumulate(expected.begin(), expected.end(), 0.0f) / 20.0f);
}

TEST_F(PrestigeManagerTest, ALongerStoredListShrinksByOneEntryPerDeparture) {
    Record().GuestSatisfactions.assign(25, 1.0f);
    // Above 20 entries a departure adds one and drops two: 25 + 1 - 2 = 24. From 21 this reaches
    // 20, and from then on one comes in and one goes out.
    for (std::size_t expected : {24u, 23u, 22u, 21u, 20u, 20u}) {
        Depart(0.0f);
        EXPECT_EQ(prestige.GuestSatisfactions().size(), expected);
        EXPECT_EQ(prestige.GuestSatisfactions().back(), 0.0f) << "the newest guest is always kept";
    }
    EXPECT_EQ(changes, 6);
}

} // namespace
