// The review row over the game's template of five stars and the game's texts: the stars and colours of
// each rating, and the count of the species' visits.

#include <gtest/gtest.h>

#include <string>

#include "RewardsFixture.h"
#include "core/data/BuiltInDataSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::ReviewPanelElement;

// Builds review rows from the game's template and reads their children to check stars, colours,
// texts and portrait. SetUp applies the master data, connects the texts and waits for the portrait
// sprite. A test then fills in a review, sets the visit record if it matters, and asks Row for a
// fresh row. The visit count comes from the player's record and not from the review, so Visits is
// called before Row.
class ReviewPanelElementTest : public FrameworkTests::RewardsFixture {
protected:
    void SetUp() override {
        RewardsFixture::SetUp();
        data.Initialise(&source, &source);
        localisation.Initialize(&source, &data, nullptr);
        // The base SetUp applied this master data before the data manager was initialised with the
        // source; applying it again puts the test's own data in force.
        Apply();
        assets.GetSpriteByIDAsync(
            "_F001", [this](std::shared_ptr<const Engine::Sprite> sprite) { portrait = std::move(sprite); });
        // The sprite arrives through a callback, so the wait ensures that Row passes a loaded
        // portrait and not null.
        RunUntil([this] { return portrait != nullptr; });
    }
    static Quillmere::BirdReviewInstance Review(float rating) {
        Quillmere::BirdReviewInstance review;
        review.DataID = "_B001";
        review.Name = "Robin";
        review.Title = "Lovely hotel";
        review.Message = "A cosy nest.";
        review.Date = "27/12/2026";
        review.Rating = rating;
        return review;
    }
    // Each call makes a new parent and a new row, so cases in a loop do not share stars or texts.
    ReviewPanelElement& Row(const Quillmere::BirdReviewInstance& review) {
        Engine::SceneObject* book = Engine::SceneObject::Create("Content");
        Engine::RectTransform::Ensure(*book);
        return *container.Resolve<ReviewPanelElement::Factory>().CreatePanel(book->GetTransform(), portrait,
                                                                             review);
    }
    static std::string TextOf(ReviewPanelElement& row, const char* path) {
        return row.GetSceneObject().FindChild(path)->GetComponent<Engine::Text>()->GetText();
    }
    // Leaves exactly one entry, under the same id as the review's DataID. With a count of 0 the
    // entry is still there, so the case tests a species with no visits and not a missing record.
    void Visits(int count) {
        Record().BirdCollectionData.clear();
        Quillmere::BirdCollectionData entry;
        entry.id = "_B001";
        entry.VisitCount = count;
        Record().BirdCollectionData.push_back(entry);
    }

    Quillmere::BuiltInDataSource source;
    std::shared_ptr<const Engine::Sprite> portrait;
};

TEST_F(ReviewPanelElementTest, ARatingOfNLightsNStarsAndOnlyFiveStarsGetTheGoldColours) {
    struct Case {
        float rating;
        int lit;
        bool gold;
    };
    for (const Case& c :
         {Case{1, 1, false}, Case{2, 2, false}, Case{3, 3, false}, Case{4, 4, false}, Case{5, 5, true}}) {
        SCOPED_TRACE(c.rating);
        ReviewPanelElement& row = Row(Review(c.rating));
        ASSERT_EQ(row.Stars().size(), 5u);
        int lit = 0;
        for (std::size_t i = 0; i < row.Stars().size(); ++i) {
            const bool on = row.Stars()[i]->GetSceneObject().IsActiveSelf();
            lit += on;
            // Checks which stars are lit as well as how many: a rating of 3 lights indices 0, 1
            // and 2 and leaves 3 and 4 dark.
            EXPECT_EQ(on, static_cast<int>(i) < c.lit) << "star " << i;
        }
        EXPECT_EQ(lit, c.lit);
        // The row's own image and its banner have separate colour pairs, and both must switch
        // together at five stars.
        EXPECT_EQ(row.GetSceneObject().GetComponent<Engine::Image>()->GetColour(),
                  c.gold ? row.FIVE_STAR_COLOR : row.NON_FIVE_STAR_COLOR);
        EXPECT_EQ(row.GetSceneObject()
                      .FindChild(ReviewPanelElement::BannerPath)
                      ->GetComponent<Engine::Image>()
                      ->GetColour(),
                  c.gold ? row.FIVE_STAR_BANNER_COLOR : row.NON_FIVE_STAR_BANNER_COLOR);
    }
}

TEST_F(ReviewPanelElementTest, TheRowShowsTheReviewAndTheSpeciesVisitsInTheGameTexts) {
    struct Case {
        int visits;
        const char* caption;
    };
    // Only a count of 1 takes the singular caption; 0 takes the plural like 3.
    for (const Case& c : {Case{0, "0 Reviews"}, Case{1, "1 Review"}, Case{3, "3 Reviews"}}) {
        SCOPED_TRACE(c.visits);
        Visits(c.visits);
        ReviewPanelElement& row = Row(Review(4));
        EXPECT_EQ(TextOf(row, ReviewPanelElement::ReviewCountPath), c.caption);
        EXPECT_EQ(TextOf(row, ReviewPanelElement::NamePath), "Robin");
        EXPECT_EQ(TextOf(row, ReviewPanelElement::TitlePath), "Lovely hotel");
        EXPECT_EQ(TextOf(row, ReviewPanelElement::MessagePath), "A cosy nest.");
        EXPECT_EQ(TextOf(row, ReviewPanelElement::DatePath), "27/12/2026");
        EXPECT_EQ(row.GetSceneObject()
                      .FindChild(ReviewPanelElement::PortraitPath)
                      ->GetComponent<Engine::Image>()
                      ->GetSprite(),
                  portrait);
    }
    // Checked once after the loop, so an error logged while building any of the three rows fails
    // the test.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << "the template lacks a part or a text";
}

} // namespace
