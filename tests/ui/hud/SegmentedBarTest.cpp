// The segmented bars against the clock: which parts a bar takes, fills by value and by counts, the
// punch and spin timings, a punch cut by a new one, and the HUD's prestige stars on rating changes.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "economy/prestige/PrestigeManager.h"
#include "ui/hud/BorderedComplexBar.h"
#include "ui/hud/ComplexProgressBar.h"
#include "ui/hud/PrestigeUI.h"
#include "world/managers/BirdEntityManager.h"

namespace {

using Quillmere::BorderedComplexBar;
using Quillmere::ComplexProgressBar;

// Drives real bars frame by frame and reads the results off the parts' images and rects. The
// helpers build a bar from filled images 100 units apart, then read fills, positions and turn
// angles, so each test sets a fill, starts a punch, runs frames and measures. Parts punch 0.1 s
// apart for 0.5 s each, and the frame counts in the tests rest on those times. The prestige tests
// put such a bar under a rating panel, where a raised rating change refills and punches it.
class SegmentedBarTest : public HudTests::HudFixture {
protected:
    // A bar of `count` filled parts 100 units apart, under `parent` when one is given.
    template <class Bar = ComplexProgressBar>
    Bar& MakeBar(int count, Engine::SceneObject* parent = nullptr, const std::string& name = "Stars") {
        Engine::SceneObject& root = MakeUI(name, parent);
        for (int i = 0; i < count; ++i)
            MakePart(root, "Star" + std::to_string(i), 100.0f * static_cast<float>(i));
        Bar* bar = root.template AddComponent<Bar>();
        bar->Initialise(*audio);
        return *bar;
    }
    static std::vector<float> Fills(ComplexProgressBar& bar) {
        std::vector<float> fills;
        for (Engine::Image* part : bar.Parts())
            fills.push_back(part->GetFillAmount());
        return fills;
    }
    static Engine::RectTransform& Rect(ComplexProgressBar& bar, std::size_t part) {
        return Engine::RectTransform::Ensure(bar.Parts().at(part)->GetSceneObject());
    }
    // How far a part is turned from rest about the screen axis, 0 to 180 degrees (whole turns are rest).
    static float Turn(ComplexProgressBar& bar, std::size_t part) {
        // fmod keeps the sign of its input, so a negative angle is first moved into 0 to 360 and
        // then folded to the shorter way round: -10 becomes 350, which gives 10.
        float z = std::fmod(Rect(bar, part).GetLocalEulerAngles().z, 360.0f);
        if (z < 0.0f) z += 360.0f;
        const float off = std::min(z, 360.0f - z);
        // Angles within a hundredth of a degree count as rest, so rounding after whole turns is
        // not taken for a spin.
        return off < 0.01f ? 0.0f : off;
    }
};

TEST_F(SegmentedBarTest, ThePartsAreTheActiveImagesOfTheParentInHierarchyOrder) {
    Engine::SceneObject& root = MakeUI("Bar");
    // The root carries an image of its own, which has to come out as the first part, ahead of its
    // children's.
    root.AddComponent<Engine::Image>();
    Engine::SceneObject& row = MakeUI("Row", &root);
    MakePart(row, "A", 0.0f);
    // An inactive object in the middle of the row shows that hidden images are skipped without
    // disturbing the order of the rest.
    MakePart(row, "Hidden", 100.0f).GetSceneObject().SetActive(false);
    // B sits one level deeper than A and still comes before C, so the search goes down a whole
    // branch before moving to the next sibling.
    MakePart(MakeUI("Deep", &row), "B", 200.0f);
    MakePart(root, "C", 300.0f);
    auto* bar = root.AddComponent<ComplexProgressBar>();
    std::vector<std::string> names;
    for (Engine::Image* part : bar->Parts())
        names.push_back(part->GetSceneObject().GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Bar", "A", "B", "C"}));

    // As a scene builds it: the fields are set before the object first becomes active.
    Engine::SceneObject& other = MakeUI("Other");
    // The object is switched off before the component is added, so the parent's name is in place
    // by the time activation makes the bar look for its parts.
    other.SetActive(false);
    MakePart(MakeUI("Images", &other), "Only", 0.0f);
    MakePart(other, "NotAPart", 0.0f);
    auto* named = other.AddComponent<ComplexProgressBar>();
    named->ProgressBarImagesParent = "Images";
    other.SetActive(true);
    ASSERT_EQ(named->Parts().size(), 1u);
    EXPECT_EQ(named->Parts()[0]->GetSceneObject().GetName(), "Only");
}

TEST_F(SegmentedBarTest, FillsByValueAndByCounts) {
    ComplexProgressBar& bar = MakeBar(5);
    struct Case {
        float t;
        std::vector<float> fills;
        float stored;
    };
    // The value is spread over the five parts from the left: 0.5 is 2.5 parts, so two are full and
    // the third is half, and 0.9 is 4.5 parts. Values outside 0 to 1 are stored clamped, so -0.3
    // reads back as 0 and 1.7 as 1.
    const std::vector<Case> cases = {
        {-0.3f, {0, 0, 0, 0, 0}, 0.0f},   {0.0f, {0, 0, 0, 0, 0}, 0.0f},    {0.2f, {1, 0, 0, 0, 0}, 0.2f},
        {0.5f, {1, 1, 0.5f, 0, 0}, 0.5f}, {0.9f, {1, 1, 1, 1, 0.5f}, 0.9f}, {1.0f, {1, 1, 1, 1, 1}, 1.0f},
        {1.7f, {1, 1, 1, 1, 1}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        bar.SetFill(c.t);
        const std::vector<float> fills = Fills(bar);
        ASSERT_EQ(fills.size(), c.fills.size());
        for (std::size_t i = 0; i < fills.size(); ++i)
            EXPECT_NEAR(fills[i], c.fills[i], 1e-5f) << "part " << i;
        EXPECT_FLOAT_EQ(bar.Fill(), c.stored);
    }

    // By counts on a bordered bar of six: two full, the third half, two more in use, the last hidden.
    Engine::SceneObject& root = MakeUI("Bordered");
    root.SetActive(false);
    Engine::SceneObject& borders = MakeUI("Borders", &root);
    Engine::SceneObject& parts = MakeUI("Parts", &root);
    for (int i = 0; i < 6; ++i) {
        MakePart(borders, "Border" + std::to_string(i), 0.0f);
        MakePart(parts, "Part" + std::to_string(i), 0.0f);
    }
    auto* bordered = root.AddComponent<BorderedComplexBar>();
    bordered->ProgressBarImagesParent = "Parts";
    bordered->BordersTransform = "Borders";
    root.SetActive(true);
    // The arguments are the full parts, the further parts in use, and the fill of the first of
    // those. Here 2 + 3 = 5 parts are in use, leaving the sixth out.
    bordered->SetDiscreteFill(2, 3, 0.5f);
    EXPECT_EQ(Fills(*bordered), (std::vector<float>{1, 1, 0.5f, 0, 0, 0}));
    // Colour depends on a part being in use, not on its fill: parts 3 and 4 are empty yet keep the
    // light colour and a grey border, while part 5 and its border both vanish.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bordered->Parts()[i]->GetColour(), i < 5 ? bordered->lightColor : bordered->invisible);
        const Engine::Colour border = borders.GetChild(i)->GetComponent<Engine::Image>()->GetColour();
        EXPECT_EQ(border, i < 5 ? bordered->grey : Engine::Colour::Clear());
    }
}

TEST_F(SegmentedBarTest, EachPartPunchesInTurnAndTheLastLitPartSpinsAfterTheFifthWait) {
    ComplexProgressBar& bar = MakeBar(5);
    bar.SetFill(0.5f); // three parts lit, the third half
    bar.PunchStars(true);
    EXPECT_EQ(Plays("SFX/Star"), 1) << "the first part's sound at once";
    // Frames of 0.05 s; the time after the call at the end of each frame.
    float lastLeftRest = -1.0f, lastRose = -1.0f, spinFrom = -1.0f, spinTo = -1.0f;
    float highest = 0.0f, largest = 0.0f;
    // Forty frames make 2 s, which covers the last punch (over at 0.9 s) and the spin (over at 1.5
    // s). The times start at -1 to mean not seen yet.
    for (int frame = 1; frame <= 40; ++frame) {
        RunFrames(1, 0.05f);
        const float at = 0.05f * static_cast<float>(frame);
        const Engine::RectTransform& last = Rect(bar, 4);
        highest = std::max(highest, last.GetAnchoredPosition().y);
        largest = std::max(largest, last.GetLocalScale().x);
        // This keeps the first frame seen above rest. The punch begins at 0.4 s with no offset
        // yet, so the rise is first visible one frame later, at 0.45 s.
        if (last.GetAnchoredPosition().y > 0.0f && lastRose < 0.0f) lastRose = at;
        // This is overwritten on each frame away from rest, so it ends as the last such frame:
        // 0.85 s, since the part is back by 0.9 s.
        if (last.GetAnchoredPosition().y != 0.0f || last.GetLocalScale().x != 1.0f) lastLeftRest = at;
        if (Turn(bar, 2) != 0.0f) {
            if (spinFrom < 0.0f) spinFrom = at;
            spinTo = at;
        }
    }
    EXPECT_NEAR(lastRose, 0.45f, 1e-4f) << "the fifth punch starts 0.4 s after the call";
    EXPECT_NEAR(lastLeftRest, 0.85f, 1e-4f) << "and is back at rest 0.9 s after it";
    // The height is sampled once a frame and the peak may fall between two samples, hence the wide
    // tolerance.
    EXPECT_NEAR(highest, 25.0f, 3.0f);
    EXPECT_GT(largest, 1.8f);
    EXPECT_NEAR(spinFrom, 0.55f, 1e-4f) << "the spin starts (at 0 degrees) after the fifth wait, at 0.5 s";
    EXPECT_NEAR(spinTo, 1.45f, 1e-4f) << "and ends 1 s later, on whole turns";
    EXPECT_FLOAT_EQ(Turn(bar, 0), 0.0f) << "only the last lit part spins";
    EXPECT_FLOAT_EQ(Turn(bar, 3), 0.0f);

    // An empty bar punches every part and spins none.
    ComplexProgressBar& empty = MakeBar(5, nullptr, "Empty");
    empty.PunchStars(true);
    RunFrames(30, 0.05f);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(Turn(empty, i), 0.0f) << i;
}

TEST_F(SegmentedBarTest, ANewPunchCutsTheRunningOneAndStartsAgainFromRest) {
    ComplexProgressBar& bar = MakeBar(5);
    bar.PunchStars(false);
    // After 0.15 s the first part is well into its punch and the second, which began at 0.1 s, has
    // just left rest, so the cut catches both in motion.
    RunFrames(3, 0.05f);
    ASSERT_GT(Rect(bar, 0).GetLocalScale().x, 1.0f);
    ASSERT_GT(Rect(bar, 1).GetLocalScale().x, 1.0f);
    // Kept by value, because the rect's own scale changes again once the new punch reaches this
    // part.
    const Engine::Vec3 cutSecond = Rect(bar, 1).GetLocalScale();
    bar.PunchStars(false);
    EXPECT_FLOAT_EQ(Rect(bar, 0).GetLocalScale().x, 1.0f) << "the first part punches again from scale 1";
    EXPECT_FLOAT_EQ(Rect(bar, 0).GetAnchoredPosition().y, 0.0f) << "and from its start position";
    EXPECT_EQ(Rect(bar, 1).GetLocalScale().x, cutSecond.x) << "the second waits where it was cut";
    RunFrames(40, 0.05f);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Rect(bar, i).GetLocalScale().x, 1.0f) << i;
        EXPECT_FLOAT_EQ(Rect(bar, i).GetAnchoredPosition().y, 0.0f) << i;
        // The parts rest at different x positions, so this catches a punch that returns a part to
        // the origin instead of its own place.
        EXPECT_FLOAT_EQ(Rect(bar, i).GetAnchoredPosition().x, 100.0f * static_cast<float>(i)) << i;
    }
}

class PrestigeStarsTest : public SegmentedBarTest {
protected:
    // The manager is initialised before the panel that listens to it, and the bar already hangs
    // under the rating object when the panel is added. The panel's start step is left to the test.
    void SetUp() override {
        SegmentedBarTest::SetUp();
        prestige.Initialize(birds, player);
        Engine::SceneObject& rating = MakeUI("StarRatingUI");
        stars = &MakeBar(5, &rating);
        ui = rating.AddComponent<Quillmere::PrestigeUI>();
        ui->Initialize(prestige, start);
    }
    void Rate(float satisfaction) { Record().GuestSatisfactions = {satisfaction}; }

    Quillmere::BirdEntityManager birds;
    Quillmere::PrestigeManager prestige;
    ComplexProgressBar* stars = nullptr;
    Quillmere::PrestigeUI* ui = nullptr;
};

TEST_F(PrestigeStarsTest, StarsRefillOnEveryChangeAndSpinOnlyWhenAWholeStarIsGained) {
    const Engine::Routine started = ui->DoPrioritizedStart();
    EXPECT_FALSE(started.IsValid()) << "the start step is done at once";
    EXPECT_EQ(ui->Stars(), stars);
    EXPECT_EQ(Fills(*stars), (std::vector<float>{0, 0, 0, 0, 0})) << "a new hotel has no star";

    struct Case {
        float from, to;
        bool spin;
    };
    // In stars, 0.45 to 0.41 is 2.25 to 2.05, still two whole ones; 0.39 to 0.41 is 1.95 to 2.05,
    // which gains the second; 0.41 to 0.2 is a loss.
    for (const Case& c : {Case{0.45f, 0.41f, false}, Case{0.39f, 0.41f, true}, Case{0.41f, 0.2f, false}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // The old rating is staged on the bar itself. The first two cases both rate 0.41, so only
        // the bar's fill tells the gain in the second from no change.
        stars->SetFill(c.from);
        Rate(c.to);
        prestige.OnPrestigeChanged.Raise();
        EXPECT_FLOAT_EQ(stars->Fill(), c.to);
        RunFrames(2, 0.05f);
        EXPECT_GT(Rect(*stars, 0).GetLocalScale().x, 1.0f) << "the stars punch in every case";
        RunFrames(10, 0.05f); // past the fifth wait
        // The last lit part is the rounded-up star count less one: 0.41 is 2.05 stars, rounded up
        // to 3, so index 2.
        const auto lit = static_cast<std::size_t>(std::ceil(c.to * 5.0f)) - 1;
        EXPECT_EQ(Turn(*stars, lit) != 0.0f, c.spin);
        // Another 1.5 s lets the punches and the spin finish, so the next case starts from rest.
        RunFrames(30, 0.05f);
    }
    EXPECT_EQ(ui->StarsTransform(), &Engine::RectTransform::Ensure(stars->GetSceneObject()));
}

} // namespace
