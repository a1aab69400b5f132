// The tutorial's screen blocker over a canvas of its own, with the clock driven by hand: the strips
// around an open rectangle tile the screen, the fades, and a fade-in taking over from a fade-out.

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialBlocker.h"

namespace {

using Quillmere::TutorialBlocker;
using Part = TutorialBlocker::Part;

// Fixture with a blocker that covers a canvas and has one image per name in ImageNames. Tests open
// a rectangle through Open(), then read the five images' sizes, positions, opacity and touch
// handling. Frames last 0.05 s, so ten of them make the half second that a fade takes at most.
class TutorialBlockerTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        Engine::SceneObject* canvas = Engine::SceneObject::Create("TutorialBlockerCanvas");
        Engine::RectTransform::Ensure(*canvas);
        canvas->AddComponent<Engine::Canvas>();
        Engine::SceneObject* object = Engine::SceneObject::Create("TutorialBlocker", canvas);
        Engine::RectTransform::Ensure(*object).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        for (const char* name : TutorialBlocker::ImageNames) {
            Engine::SceneObject* image = Engine::SceneObject::Create(name, object);
            Engine::RectTransform::Ensure(*image);
            // The images start opaque, so a test that finds them clear shows that the blocker
            // itself cleared them.
            image->AddComponent<Engine::Image>()->SetColour({0.0f, 0.0f, 0.0f, 1.0f});
        }
        // Added after the images, because it has to find them among its children.
        blocker = object->AddComponent<TutorialBlocker>();
        // The stretched rectangle gets its size from the canvas, so a frame runs before size and
        // centre are read below.
        RunFrames(1, 0.05f);
        area = Engine::RectTransform::Ensure(*object).GetSize();
        centre = object->GetTransform().GetPosition();
    }

    float Alpha(Part part) const { return blocker->Image(part)->GetColour().a; }
    Engine::Vec2 Size(Part part) const { return blocker->Rect(part)->GetSizeDelta(); }
    Engine::Vec2 At(Part part) const { return blocker->Rect(part)->GetAnchoredPosition(); }
    bool Catches(Part part) const { return blocker->Image(part)->IsRaycastTarget(); }
    // An open rectangle of w × h whose centre is (dx, dy) from the blocker's centre.
    Engine::Rect Open(float dx, float dy, float w, float h) const {
        return {centre.x + dx, centre.y + dy, w, h};
    }

    TutorialBlocker* blocker = nullptr;
    Engine::Vec2 area;
    Engine::Vec3 centre;
};

TEST_F(TutorialBlockerTest, ItStartsClearEmptyAndLettingTouchesThrough) {
    // Walks the parts by number, Left first and Mid last; the same number picks the matching name
    // from ImageNames.
    for (int part = Part::Left; part <= Part::Mid; ++part) {
        SCOPED_TRACE(TutorialBlocker::ImageNames[part]);
        EXPECT_FLOAT_EQ(Alpha(Part(part)), 0.0f);
        EXPECT_FLOAT_EQ(Size(Part(part)).x, 0.0f);
        EXPECT_FLOAT_EQ(Size(Part(part)).y, 0.0f);
        EXPECT_FALSE(Catches(Part(part)));
    }
}

TEST_F(TutorialBlockerTest, TheStripsAroundTheOpenRectangleTileTheScreen) {
    struct Case {
        const char* name;
        float dx, dy, w, h;
    };
    const float W = area.x, H = area.y;
    const Case cases[] = {
        {"centred", 0.0f, 0.0f, 200.0f, 100.0f},
        {"off centre", 150.0f, -300.0f, 240.0f, 160.0f},
        {"touching the left edge", -W / 2 + 60.0f, 0.0f, 120.0f, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sizes and positions are set within the call, so they are checked without a frame. The
        // cases follow one another without a reset, which also shows that a new opening replaces
        // the last.
        blocker->BlockAllButRect(Open(c.dx, c.dy, c.w, c.h));
        // Left and right span the height beside the open columns; top, middle and bottom fill the column.
        EXPECT_NEAR(Size(Part::Left).x + c.w + Size(Part::Right).x, W, 0.01f);
        EXPECT_NEAR(Size(Part::Top).y + c.h + Size(Part::Bot).y, H, 0.01f);
        EXPECT_FLOAT_EQ(Size(Part::Left).y, H);
        EXPECT_FLOAT_EQ(Size(Part::Right).y, H);
        for (Part column : {Part::Top, Part::Mid, Part::Bot}) {
            EXPECT_FLOAT_EQ(Size(column).x, c.w);
            EXPECT_FLOAT_EQ(At(column).x, c.dx);
        }
        EXPECT_NEAR(At(Part::Left).x + Size(Part::Left).x / 2, c.dx - c.w / 2, 0.01f) << "meets the opening";
        EXPECT_NEAR(At(Part::Right).x - Size(Part::Right).x / 2, c.dx + c.w / 2, 0.01f);
        EXPECT_NEAR(At(Part::Top).y - Size(Part::Top).y / 2, c.dy + c.h / 2, 0.01f);
        EXPECT_NEAR(At(Part::Bot).y + Size(Part::Bot).y / 2, c.dy - c.h / 2, 0.01f);
        // The middle image covers the opening exactly. It is dimmed with the others but does not
        // catch touches.
        EXPECT_FLOAT_EQ(At(Part::Mid).y, c.dy);
        EXPECT_FLOAT_EQ(Size(Part::Mid).y, c.h);
    }
    // The last case is still in place here: the opening touches the left edge, so the left strip
    // has no width.
    EXPECT_NEAR(Size(Part::Left).x, 0.0f, 0.01f) << "no strip left of an opening at the edge";
}

TEST_F(TutorialBlockerTest, BlockingFadesInToTheDimAndAFadeOutClearsAndEmptiesIt) {
    blocker->BlockAllButRect(Open(0.0f, 0.0f, 200.0f, 100.0f));
    EXPECT_TRUE(Catches(Part::Left));
    EXPECT_TRUE(Catches(Part::Bot));
    EXPECT_FALSE(Catches(Part::Mid)) << "the opening stays tappable";
    // 0.2 s, part of the way through the fade; six more frames bring it to 0.5 s and the full dim.
    RunFrames(4, 0.05f);
    EXPECT_GT(Alpha(Part::Top), 0.0f);
    EXPECT_LT(Alpha(Part::Top), TutorialBlocker::FADE_ALPHA);
    RunFrames(6, 0.05f);
    for (int part = Part::Left; part <= Part::Mid; ++part)
        EXPECT_FLOAT_EQ(Alpha(Part(part)), TutorialBlocker::FADE_ALPHA);

    // Passing false makes it fade out over time. The images keep their sizes until the fade has
    // ended and are then emptied.
    blocker->ResetBlocker(false);
    RunFrames(10, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(Part::Left), 0.0f);
    EXPECT_FLOAT_EQ(Size(Part::Left).x, 0.0f);
    EXPECT_FLOAT_EQ(Size(Part::Mid).y, 0.0f);
    EXPECT_FALSE(Catches(Part::Right));
}

TEST_F(TutorialBlockerTest, BlockingDuringAFadeOutStopsItAndFadesInFromWhereItWas) {
    blocker->BlockAllButRect(Open(0.0f, 0.0f, 200.0f, 100.0f));
    RunFrames(10, 0.05f);
    blocker->ResetBlocker(false);
    RunFrames(4, 0.05f);
    // The opacity part of the way down. The asserts make sure that the fade-out is really still
    // running when the next block arrives.
    const float midway = Alpha(Part::Left);
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, TutorialBlocker::FADE_ALPHA);

    blocker->BlockAllButRect(Open(100.0f, 0.0f, 200.0f, 100.0f));
    RunFrames(1, 0.05f);
    EXPECT_GE(Alpha(Part::Left), midway) << "from the current opacity, not from clear";
    // A full second, longer than a fade takes. A fade-out left running would have emptied the
    // images by now.
    RunFrames(20, 0.05f);
    EXPECT_FLOAT_EQ(Alpha(Part::Left), TutorialBlocker::FADE_ALPHA);
    EXPECT_FLOAT_EQ(Size(Part::Mid).x, 200.0f) << "the fade-out never got to empty the images";
    EXPECT_TRUE(Catches(Part::Left));
}

TEST_F(TutorialBlockerTest, ADelayedActivationBlocksOnlyOnceTheDelayIsOver) {
    blocker->ActivateBlockerForRect(Open(0.0f, 0.0f, 200.0f, 100.0f), 1.0f);
    // 19 frames are 0.95 s, just short of the delay, and two more make 1.05 s. Until the delay has
    // passed the images stay empty, so nothing is blocked early.
    RunFrames(19, 0.05f);
    EXPECT_FLOAT_EQ(Size(Part::Mid).x, 0.0f);
    RunFrames(2, 0.05f);
    EXPECT_FLOAT_EQ(Size(Part::Mid).x, 200.0f);
    EXPECT_TRUE(Catches(Part::Top));
}

} // namespace
