// The review book over the real asset manager: rows in stored order at once whatever order the
// portraits arrive in, each portrait in its own row, and no row twice when the book is filled twice
// before they arrive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupsFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Quillmere::ReviewBookPanel;
using Quillmere::ReviewPanelElement;

class ReviewBookPanelTest : public ScreensTests::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        // The item pictures are at hand; the bird pictures' bundle has yet to come.
        bool loaded = false;
        assets.GetSpriteByIDAsync("_HC", [&loaded](auto) { loaded = true; });
        RunUntil([&] { return loaded; });
        ASSERT_TRUE(loaded);
        for (const char* id : {"_B001", "_HC", "_V001"}) {
            auto review = std::make_shared<Quillmere::BirdReviewInstance>();
            review->DataID = id;
            review->Title = std::string("Review of ") + id;
            review->Rating = 4.0f;
            world.GetBirdReviews().push_back(review);
        }
    }
    struct Row {
        std::string title;
        bool portrait;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        std::string path(ReviewBookPanel::ListPath);
        path.pop_back();
        for (Engine::SceneObject* row : Children(Book().GetSceneObject(), path.c_str())) {
            Engine::SceneObject& self = *row;
            rows.push_back(
                {self.FindChild(ReviewPanelElement::TitlePath)->GetComponent<Engine::Text>()->GetText(),
                 self.FindChild(ReviewPanelElement::PortraitPath)
                         ->GetComponent<Engine::Image>()
                         ->GetSprite() != nullptr});
        }
        return rows;
    }
};

TEST_F(ReviewBookPanelTest, RowsFollowTheStoredOrderWhileThePortraitsArriveOutOfOrder) {
    http.holding = true;
    Book().Show(true);
    RunFrames(3);
    EXPECT_EQ(Rows(), (std::vector<Row>{
                          {"Review of _B001", false}, {"Review of _HC", true}, {"Review of _V001", false}}))
        << "every row at once, the item picture already in";
    http.Release();
    RunUntil([&] { return Rows()[0].portrait && Rows()[2].portrait; });
    EXPECT_EQ(Rows(), (std::vector<Row>{
                          {"Review of _B001", true}, {"Review of _HC", true}, {"Review of _V001", true}}));
    RunFor(0.3f);
    EXPECT_TRUE(Book().Showing());
}

TEST_F(ReviewBookPanelTest, TwoQuickOpeningsListEachReviewOnce) {
    http.holding = true;
    Book().Show(true);
    Book().Show(true);
    http.Release();
    RunFor(0.5f);
    EXPECT_EQ(Rows(), (std::vector<Row>{
                          {"Review of _B001", true}, {"Review of _HC", true}, {"Review of _V001", true}}));
}

} // namespace
