// The reviews of departing guests over the game's own content: the stars, the check-out review stored
// and announced (earlier harvests write none), the split of the pay, a VIP's review, the date in a
// pinned time zone and on the cheated clock, a missing text, and texts for every guest's personality.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/content/LocalisationManager.h"
#include "core/data/BuiltInDataSource.h"
#include "core/data/DataManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "core/services/TimeManager.h"
#include "economy/LedgerFixture.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/runtime/LocalClock.h"
#include "engine/runtime/UtcClock.h"
#include "engine/scene/SceneObject.h"
#include "support/LogCapture.h"
#include "world/birds/BirdEntity.h"
#include "world/managers/BirdEntityManager.h"
#include "world/managers/BirdReviewManager.h"
#include "world/managers/ObjectCreationManager.h"
#include "world/managers/WorldManager.h"

namespace {

using namespace Quillmere;

constexpr std::int64_t Now = 1'700'000'000; // 14 November 2023, 22:13:20 UTC

// The ledger fixture gives the registry the player and analytics a check-in reports to.
class BirdReviewManagerTest : public EconomyTests::LedgerFixture {
protected:
    void SetUp() override {
        LedgerFixture::SetUp();
        Engine::UtcClock::Set(Now);
        Engine::LocalClock::SetUtcOffset(0);
        data.Initialise(&source, &source);
        ASSERT_TRUE(data.LoadMasterData());
        localisation.Initialize(&source, &data, nullptr);
        birds.Initialise(creation, data, world, start, player, analytics);
        reviews.Initialize(world, birds, data, localisation);
        reviews.OnReview.Subscribe([this](BirdReviewInstance& review) { announced.push_back(&review); });
    }
    void TearDown() override {
        Engine::LocalClock::UseSystemZone();
        LedgerFixture::TearDown();
    }

    // A guest of the species on the step given, registered as the check-in would.
    BirdEntity& Guest(const std::string& species, std::int32_t step, const std::string& vip = "") {
        auto* bird = Engine::SceneObject::Create("Guest")->AddComponent<BirdEntity>();
        bird->Data = *data.GetBirdDataByID(species);
        bird->Instance = std::make_shared<BirdInstance>();
        bird->Instance->DataID = species;
        bird->Instance->VIPID = vip;
        bird->Instance->HappinessStep = step;
        bird->Instance->Happiness = 0.5f;
        birds.AddBird(*bird);
        return *bird;
    }
    // The localised texts of the content for the personality, stars and kind.
    std::vector<std::string> Texts(PersonalityType personality, int stars, bool title) const {
        std::vector<std::string> texts;
        for (const ReviewData& entry : data.GetReviews()) {
            const auto& kinds = entry.PersonalityTypes;
            if (entry.Stars == stars && (title ? entry.IsTitle : entry.IsDescription) &&
                std::find(kinds.begin(), kinds.end(), personality) != kinds.end())
                texts.push_back(localisation.GetStringByID(entry.Text));
        }
        return texts;
    }
    static bool In(const std::string& text, const std::vector<std::string>& texts) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    BuiltInDataSource source;
    LocalisationManager localisation;
    ObjectCreationManager creation; // never asked: the guests are added by hand
    BirdEntityManager birds;
    BirdReviewManager reviews;
    std::vector<BirdReviewInstance*> announced;
};

TEST_F(BirdReviewManagerTest, StarsCountQuartersOfHappiness) {
    const std::pair<float, int> cases[] = {{0.0f, 1}, {0.25f, 2}, {0.74f, 3}, {0.99f, 4}, {1.0f, 5}};
    for (const auto& [happiness, stars] : cases) {
        BirdInstance bird;
        bird.Happiness = happiness;
        EXPECT_EQ(BirdReviewManager::GetReviewQualityIndex(bird), stars) << happiness;
    }
}

TEST_F(BirdReviewManagerTest, TheCheckOutPayWritesTheReviewWithItsPaySplit) {
    BirdEntity& early = Guest("_B001", 2);
    birds.OnBirdHarvest.Raise(early, {{"_XP", 5}});
    EXPECT_TRUE(world.GetBirdReviews().empty()) << "a harvest before the last step";

    BirdEntity& leaving =
        Guest("_B001", static_cast<std::int32_t>(data.GetBirdDataByID("_B001")->happinessItems.size()) - 1);
    leaving.Instance->Personality = PersonalityType::Fancy;
    birds.OnBirdHarvest.Raise(leaving, {{"_F001", 2}, {"_F001", 1}, {"_XP", 40}, {"_F001", 3}});
    ASSERT_EQ(world.GetBirdReviews().size(), 1u);
    const BirdReviewInstance& review = *world.GetBirdReviews().front();
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced.front(), &review);
    EXPECT_EQ(review.BaseRewards, (std::vector<QuantityTuple>{{"_F001", 2}, {"_XP", 40}}));
    EXPECT_EQ(review.BonusRewards, (std::vector<QuantityTuple>{{"_F001", 1}, {"_F001", 3}}));
    EXPECT_EQ(review.DataID, "_B001");
    EXPECT_FALSE(review.IsVIP);
    EXPECT_EQ(review.Name, localisation.GetStringByID("_B001_NAME"));
    EXPECT_FLOAT_EQ(review.Rating, 3.0f);
    EXPECT_TRUE(In(review.Title, Texts(PersonalityType::Fancy, 3, true))) << review.Title;
    EXPECT_TRUE(In(review.Message, Texts(PersonalityType::Fancy, 3, false))) << review.Message;
    EXPECT_EQ(review.Date, "11/14/23");
}

TEST_F(BirdReviewManagerTest, AVIPSignsWithItsOwnIdAndName) {
    const VIPData& vip = *data.GetVIPItemDataByID("_V003");
    auto review = reviews.CreateReview(*Guest(vip.birdID, 4, vip.id).Instance, {{"_BC", 10}});
    EXPECT_EQ(review->DataID, "_V003");
    EXPECT_TRUE(review->IsVIP);
    EXPECT_EQ(review->Name, localisation.GetStringByID(vip.name));
    EXPECT_NE(review->Name, localisation.GetStringByID(data.GetBirdDataByID(vip.birdID)->name));
}

TEST_F(BirdReviewManagerTest, TheDateIsThePlayersLocalDayOnTheGameClock) {
    struct Case {
        std::int64_t stamp;
        int utcOffset;
        std::int64_t cheated;
        const char* date;
    };
    const Case cases[] = {
        {Now, 0, 0, "11/14/23"},          {Now, 19800, 0, "11/15/23"}, // already the next day east of UTC
        {Now, -8 * 3600, 0, "11/14/23"},                               // still the same day west of it
        {Now, 0, 86400, "11/15/23"},      // a clock moved on by a day dates a day later
        {1'258'027'200, 0, 0, "11/12/9"}, // no leading zeros, the year modulo 100
        {1'614'945'600, 0, 0, "3/5/21"},
    };
    TimeManager clock;
    clock.Initialise(world);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        Engine::UtcClock::Set(c.stamp);
        Engine::LocalClock::SetUtcOffset(c.utcOffset);
        world.SetCheatedTime(c.cheated);
        EXPECT_EQ(BirdReviewManager::ReviewDate(), c.date);
    }
}

TEST_F(BirdReviewManagerTest, AMissingTitleOrTextLeavesItEmptyWithAWarning) {
    auto& entries = data.MasterData.reviewData;
    std::erase_if(entries, [](const ReviewData& entry) { return entry.Stars == 1; });
    BirdInstance bird;
    bird.DataID = "_B001";
    auto review = reviews.CreateReview(bird, {});
    EXPECT_EQ(review->Title, "");
    EXPECT_EQ(review->Message, "");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No review title for personality 0 and 1 stars"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "No review text for personality 0 and 1 stars"));
}

// Content: a guest is one of the four ordinary personalities or a VIP's own.
TEST_F(BirdReviewManagerTest, EveryGuestPersonalityHasATitleAndATextForEveryStarCount) {
    std::vector<PersonalityType> personalities(BirdEntity::APPLICABLE_PERSONALITY_TYPES.begin(),
                                               BirdEntity::APPLICABLE_PERSONALITY_TYPES.end());
    for (const VIPData& vip : data.GetVIPData())
        personalities.push_back(vip.personality);
    for (PersonalityType personality : personalities) {
        for (int stars = 1; stars <= 5; ++stars) {
            for (bool title : {true, false}) {
                EXPECT_FALSE(Texts(personality, stars, title).empty())
                    << "no review " << (title ? "title" : "text") << " for personality "
                    << static_cast<int>(personality) << " at " << stars << " stars";
            }
        }
    }
}

} // namespace
