// The review popup over the real player manager and popup queue: the sting, colours, badge and mood by
// guest and rating, the backings' widths, and stars counted once per review as it arrives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupsFixture.h"
#include "core/data/WorldInstance.h"
#include "engine/io/JsonRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::BirdReviewInstance;
using Quillmere::VIPFeedbackPanel;

// Announces reviews as at a check-out and checks the stings and star counts, which come at once,
// and the popup, which comes from the queue after frames have run. Review() stores the review in
// the world before raising OnReview; Part() and MaskPart() then find pieces of the panel by path,
// and TextOf(), Width() and ColourOf() read them. Close() hides the popup and runs on long enough
// for the next queued one to open. The two master rows from SetUp() tie the VIP to its species.
class VIPFeedbackPanelTest : public ScreensTests::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        Quillmere::BirdData robin;
        robin.id = "_B001";
        master.birdData = {robin};
        Quillmere::VIPData vip;
        vip.id = "_V001";
        vip.birdID = "_B001";
        master.VIPData = {vip};
        Apply();
    }
    // A review stored and announced as at a check-out.
    BirdReviewInstance& Review(bool vip, float rating,
                               std::vector<Quillmere::QuantityTuple> base = {{"_BC", 10}},
                               std::vector<Quillmere::QuantityTuple> bonus = {{"_HC", 2}}) {
        auto review = std::make_shared<BirdReviewInstance>();
        review->DataID = vip ? "_V001" : "_B001";
        review->IsVIP = vip;
        review->Rating = rating;
        review->Name = vip ? "Lady Robin" : "Robin";
        // Numbered from the reviews already stored, before this one is added: the first is Stay 1.
        review->Title = "Stay " + std::to_string(world.GetBirdReviews().size() + 1);
        review->Message = "A message";
        review->BaseRewards = std::move(base);
        review->BonusRewards = std::move(bonus);
        // Stored before it is announced, because the popup shows stored reviews and a listener may
        // look this one up. The world's shared pointer also keeps the returned reference valid.
        world.GetBirdReviews().push_back(review);
        reviews.OnReview.Raise(*review);
        return *review;
    }
    Engine::SceneObject& Part(const std::string& path) {
        Engine::SceneObject* found = Feedback().GetSceneObject().FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    Engine::SceneObject& MaskPart(const char* path) {
        return Part(std::string(VIPFeedbackPanel::BackingMaskPath) + "/" + path);
    }
    static Engine::Colour ColourOf(Engine::SceneObject& object) {
        return object.GetComponent<Engine::Image>()->GetColour();
    }
    std::string TextOf(const char* path) { return MaskPart(path).GetComponent<Engine::Text>()->GetText(); }
    float Width(const char* path) {
        return static_cast<Engine::RectTransform&>(MaskPart(path).GetTransform()).GetSizeDelta().x;
    }
    void Close() {
        Feedback().Hide();
        RunFor(0.3f);
    }
    // Alpha is left out of the comparison.
    static void ExpectColour(Engine::Colour actual, Engine::Colour expected, const char* what) {
        EXPECT_TRUE(actual.r == expected.r && actual.g == expected.g && actual.b == expected.b) << what;
    }
};

TEST_F(VIPFeedbackPanelTest, TheRatingAndTheGuestChooseStingColoursBadgeAndMood) {
    struct Case {
        bool vip;
        float rating;
        const char* sting;
    };
    // The sting goes by rating alone: 1 is terrible, 3 and 4 are average, 5 is great, for guests
    // and VIPs alike.
    const Case cases[] = {{false, 1.0f, "STING/Terrible_Rating"}, {false, 3.0f, "STING/Average_Rating"},
                          {false, 4.0f, "STING/Average_Rating"},  {false, 5.0f, "STING/Great_Rating"},
                          {true, 1.0f, "STING/Terrible_Rating"},  {true, 3.0f, "STING/Average_Rating"},
                          {true, 4.0f, "STING/Average_Rating"},   {true, 5.0f, "STING/Great_Rating"}};
    for (const Case& c : cases) {
        SCOPED_TRACE((c.vip ? "VIP rated " : "guest rated ") + std::to_string(static_cast<int>(c.rating)));
        // Earlier cases left their stings in the list, so one more is expected and the last is
        // compared.
        const std::size_t stings = Stings().size();
        Review(c.vip, c.rating);
        ASSERT_EQ(Stings().size(), stings + 1) << "the sting sounds as the review arrives";
        EXPECT_EQ(Stings().back(), c.sting);
        RunFor(0.3f);
        ASSERT_TRUE(Feedback().Showing());
        const VIPFeedbackPanel& panel = Feedback();
        // Parts the cases between 4 and 5, just where the stings change from average to great.
        const bool great = c.rating > 4.5f;
        // A VIP's colour wins over the rating: a VIP rated 1 still gets vIBColor, while an
        // ordinary guest gets one of the two rating colours.
        const Engine::Colour dialog = c.vip   ? panel.vIBColor
                                      : great ? panel.goodRatingColor
                                              : panel.badRatingColor;
        ExpectColour(ColourOf(MaskPart(VIPFeedbackPanel::DialogBorderPath)), dialog, "dialog border");
        ExpectColour(ColourOf(MaskPart(VIPFeedbackPanel::PortraitBackgroundPath)), dialog,
                     "portrait background");
        const Engine::Colour frame = c.vip ? panel.vIBColor : panel.normalColor;
        ExpectColour(ColourOf(Part(VIPFeedbackPanel::ContainerBorderPath)), frame, "container border");
        ExpectColour(ColourOf(Part(VIPFeedbackPanel::BannerPath)), frame, "banner");
        // Goes by rating alone, unlike the border: for a VIP rated 4 it is neutral.
        ExpectColour(ColourOf(MaskPart(VIPFeedbackPanel::BonusBackingPath)),
                     great ? panel.goodRatingColor : VIPFeedbackPanel::NeutralBonusColour, "bonus backing");
        EXPECT_EQ(MaskPart(VIPFeedbackPanel::VIPBadgePath).IsActiveSelf(), c.vip);
        Engine::SceneObject& bubble = MaskPart(VIPFeedbackPanel::BubblePath);
        EXPECT_EQ(bubble.IsActiveSelf(), great);
        if (great) {
            ExpectColour(ColourOf(bubble),
                         c.vip ? VIPFeedbackPanel::LoveBubbleColour : VIPFeedbackPanel::SmileBubbleColour,
                         "bubble");
            EXPECT_NE(MaskPart(VIPFeedbackPanel::BubbleImagePath).GetComponent<Engine::Image>()->GetSprite(),
                      nullptr);
        }
        EXPECT_NE(MaskPart(VIPFeedbackPanel::PortraitPath).GetComponent<Engine::Image>()->GetSprite(),
                  nullptr);
        // A five-star review pulses its bonus quantities.
        const auto bonus =
            Children(MaskPart(VIPFeedbackPanel::BonusBackingPath), VIPFeedbackPanel::RewardListName);
        // The default bonus is a single item; the count is asserted because the loop reads the
        // first entry.
        ASSERT_EQ(bonus.size(), 1u);
        bool pulsed = false;
        // Samples 8 steps of 0.05 s, 0.4 s in all, since the scale may be back at 1 by the end of
        // a pulse.
        for (int step = 0; step < 8; ++step) {
            RunFrames(1, 0.05f);
            pulsed = pulsed || bonus[0]->GetTransform().GetLocalScale().x != 1.0f;
        }
        EXPECT_EQ(pulsed, great);
        // Leaves the queue free, so the next case's review can open its own popup.
        Close();
    }
}

TEST_F(VIPFeedbackPanelTest, EachReviewIsCountedAsItArrivesAndShownOnceInItsOwnPopup) {
    // The two reviews are announced back to back with no frame between, so both popups wait in the
    // queue while their stars already count.
    Review(false, 3.0f);
    Review(true, 4.0f);
    EXPECT_EQ(player.GetStarCountByID("_V001"), 4) << "counted before any popup shows";
    EXPECT_EQ(player.GetStarCountByID("_B001"), 3 + 4) << "a VIP counts for its species too";
    // What a restart reads back: the saved world already holds the stars.
    const auto saved =
        Engine::Json::FromJson<Quillmere::WorldInstance>(Engine::Json::ToJson(world.GetWorldInstance()));
    ASSERT_TRUE(saved);
    std::int32_t stars = 0;
    for (const auto& entry : saved->PlayerInstance.BirdCollectionData)
        if (entry.id == "_B001") stars = entry.StarCount;
    EXPECT_EQ(stars, 7);

    RunFor(0.3f);
    ASSERT_TRUE(Feedback().Showing());
    EXPECT_EQ(TextOf(VIPFeedbackPanel::TitlePath), "Stay 1");
    EXPECT_EQ(TextOf(VIPFeedbackPanel::SignaturePath), "Robin");
    Close();
    // Close() itself ran the 0.3 s in which the second popup opened.
    ASSERT_TRUE(Feedback().Showing());
    EXPECT_EQ(TextOf(VIPFeedbackPanel::TitlePath), "Stay 2");
    EXPECT_EQ(TextOf(VIPFeedbackPanel::SignaturePath), "Lady Robin");
    Close();
    EXPECT_FALSE(Feedback().Showing());
    EXPECT_EQ(player.GetStarCountByID("_B001"), 7) << "showing counts nothing more";
}

TEST_F(VIPFeedbackPanelTest, EachBackingIsAsWideAsItsRewards) {
    // Two base rewards and no bonus: the base backing comes out 205 wide, and the empty bonus
    // backing still keeps 15.
    Review(false, 4.0f, {{"_BC", 10}, {"_HC", 1}}, {});
    RunFor(0.3f);
    ASSERT_TRUE(Feedback().Showing());
    EXPECT_FLOAT_EQ(Width(VIPFeedbackPanel::BaseBackingPath), 205.0f);
    EXPECT_FLOAT_EQ(Width(VIPFeedbackPanel::BonusBackingPath), 15.0f);
    EXPECT_EQ(Children(MaskPart(VIPFeedbackPanel::BaseBackingPath), VIPFeedbackPanel::RewardListName).size(),
              2u);
}

TEST_F(VIPFeedbackPanelTest, ShowingWithoutAStoredReviewShowsNothingAndFreesTheQueue) {
    // Opened by hand with no review in the world. The panel has to give up its turn, or later
    // popups would wait behind it.
    Feedback().Show(true);
    RunFor(0.3f);
    EXPECT_FALSE(Feedback().Showing());
    EXPECT_EQ(PopUps().QueuedCount(), 0u);
}

} // namespace
