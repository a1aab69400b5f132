// The item carousel on a 1000 x 400 menu: a 120 pixel button every 124 pixels, a row half the menu
// wide. Drags refused at the ends, the snap after a release, taps, countdowns, and a row rebuilt or
// re-aimed while a glide is still under way.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/framework/HorizontalItemScroller.h"

namespace {

using namespace Quillmere;

// Lays a carousel out under a menu of known size and checks the buttons' positions, where x = 0 is
// the centre and neighbours lie 124 pixels apart. Pointer events are handed straight to the
// carousel's handlers, while glides, fades and countdowns advance through frames of a chosen
// length. The two callbacks append to lists, which tests clear once the setup noise is over. Most
// checks wait for a glide or fade to finish first, and those on a held drag leave out the release
// so that no snap moves the row.
class HorizontalItemScrollerTest : public WidgetsTests::WidgetsFixture {
public:
    void SetUp() override {
        WidgetsFixture::SetUp();
        Engine::SceneObject* menu = Engine::SceneObject::Create("Menu", &canvas->GetSceneObject());
        // The menu gets its size before the carousel is added below it, because the row's measures
        // come from the menu.
        Engine::RectTransform::Ensure(*menu).SetSizeDelta({1000.0f, 400.0f});
        Engine::SceneObject* object = Engine::SceneObject::Create("Carousel", menu);
        Engine::RectTransform::Ensure(*object);
        carousel = object->AddComponent<HorizontalItemScroller>();
        container.Inject(*carousel);
        // Both callbacks are in place before any SetItems, which selects the first button and
        // reports it before returning.
        carousel->onSelection = [this](const std::string& id) { selections.push_back(id); };
        carousel->onClick = [this](const std::string& id) { clicks.push_back(id); };
    }

    float X(int index) const {
        // The index refers to the carousel's item list. It must be in range, and the item's button
        // must exist, since neither is checked.
        return carousel->GetButtonForItemID(carousel->Items()[static_cast<std::size_t>(index)])
            ->GetTransform()
            .GetLocalPosition()
            .x;
    }
    std::vector<float> Xs() const {
        std::vector<float> xs;
        for (int i = 0; i < carousel->GetNumButtons(); ++i)
            xs.push_back(X(i));
        return xs;
    }
    void ExpectXs(const std::vector<float>& want, const std::string& name = {}) const {
        const std::vector<float> got = Xs();
        // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop from
        // reading past the shorter list.
        ASSERT_EQ(got.size(), want.size()) << name;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-3f) << name << " #" << i;
    }
    // A drag in horizontal steps, released where it ended.
    void Drag(const std::vector<float>& steps, bool release = true) {
        Engine::PointerEventData data;
        data.position = {500.0f, 300.0f};
        carousel->OnPointerDown(data);
        carousel->OnBeginDrag(data);
        for (float dx : steps) {
            data.delta = {dx, 0.0f};
            data.position.x += dx;
            carousel->OnDrag(data);
        }
        last = data;
        if (release) Release();
    }
    // Ends the drag with the data that Drag stored, pointer up first and end of drag second. Call
    // it only after a Drag with release false.
    void Release() {
        carousel->OnPointerUp(last);
        carousel->OnEndDrag(last);
    }
    // Down and up at the same point, with no drag begun.
    void Tap() {
        Engine::PointerEventData data;
        data.position = {500.0f, 300.0f};
        carousel->OnPointerDown(data);
        carousel->OnPointerUp(data);
    }
    static void RunFor(float seconds, float step = 0.05f) {
        // The small margin absorbs rounding in the running sum. Without it, twelve steps of 0.05 s
        // could fall just short of 0.6 and cost a thirteenth frame.
        for (float passed = 0.0f; passed < seconds - 1e-4f; passed += step)
            RunFrames(1, step);
    }
    // The id must be in the row, because an unknown one gives a null button that is dereferenced
    // here.
    std::string CooldownText(const std::string& id) const {
        return carousel->GetButtonForItemID(id)
            ->FindChild(HorizontalItemScroller::CooldownTextPath)
            ->GetComponent<Engine::Text>()
            ->GetText();
    }
    bool IconShown(const std::string& id) const {
        return carousel->GetButtonForItemID(id)
            ->FindChild(HorizontalItemScroller::ItemSpritePath)
            ->IsActiveSelf();
    }

    HorizontalItemScroller* carousel = nullptr;
    Engine::PointerEventData last; // where the latest drag stands
    std::vector<std::string> selections;
    std::vector<std::string> clicks;
};

TEST_F(HorizontalItemScrollerTest, TheRowIsLaidOutFromTheMenuSizeAndTheFirstButtonIsSelected) {
    carousel->SetItems({"A", "B", "C", "D"});
    // The row is half of the menu's 1000 pixels wide, while MaxHeight is the menu's full 400. The
    // row's own height below is 120, that of a button.
    EXPECT_FLOAT_EQ(carousel->MaxWidth(), 500.0f);
    EXPECT_FLOAT_EQ(carousel->MaxHeight(), 400.0f);
    const Engine::Vec2 size = Engine::RectTransform::Ensure(carousel->GetSceneObject()).GetSizeDelta();
    EXPECT_FLOAT_EQ(size.x, 500.0f);
    EXPECT_FLOAT_EQ(size.y, 120.0f);
    ExpectXs({0.0f, 124.0f, 248.0f, 372.0f});
    const Engine::Vec2 edge =
        Engine::RectTransform::Ensure(*carousel->GetButtonForItemID("B")).GetSizeDelta();
    EXPECT_FLOAT_EQ(edge.x, 120.0f);
    EXPECT_FLOAT_EQ(edge.y, 120.0f);
    EXPECT_EQ(carousel->SelectedItemID(), "A");
    EXPECT_EQ(selections, std::vector<std::string>{"A"});
    EXPECT_EQ(carousel->GetIndexOfSelectedButton("C"), 2) << "any listed id, not only the selected one";
    EXPECT_EQ(carousel->GetIndexOfSelectedButton("Z"), -1);
    EXPECT_EQ(carousel->GetButtonForItemID("Z"), nullptr);
    EXPECT_FALSE(carousel->IsButtonVisible("Z"));

    // Scale and transparency are animated, so they are read only after 0.6 s. Positions and the
    // selection above are right as soon as SetItems returns.
    RunFor(0.6f);
    struct Case {
        const char* id;
        float scale;
        float alpha;
    };
    for (const Case& c : {Case{"A", 1.0f, 1.0f}, Case{"D", 0.5f, 0.25f}}) {
        Engine::SceneObject* button = carousel->GetButtonForItemID(c.id);
        EXPECT_FLOAT_EQ(button->GetTransform().GetLocalScale().x, c.scale) << c.id;
        EXPECT_FLOAT_EQ(button->GetComponent<Engine::Graphic>()->GetRendererAlpha(), c.alpha) << c.id;
        EXPECT_FLOAT_EQ(button->FindChild(HorizontalItemScroller::ItemSpritePath)
                            ->GetComponent<Engine::Graphic>()
                            ->GetRendererAlpha(),
                        c.alpha)
            << c.id;
    }
    // D sits at 372, beyond the 250 pixels from the centre to the edge of the 500 pixel row, and
    // still counts as visible.
    EXPECT_TRUE(carousel->IsButtonVisible("D"));
}

TEST_F(HorizontalItemScrollerTest, DragsThatWouldCarryAnEndButtonPastTheCentreAndShortRowsDoNotMoveIt) {
    struct Case {
        const char* name;
        std::vector<std::string> ids;
        std::vector<float> steps;
        std::vector<float> xs;
    };
    // A step is refused when it would take the first button right of the centre or the last one
    // left of it. With three buttons the last is at 248, so -300 would put it at -52. With two it
    // is at 124, and -130 would give -6. In the last case two steps of -100 bring it to 48 and are
    // kept, while the third would give -52 and is dropped.
    for (const Case& c : {
             Case{"one button ignores drags", {"A"}, {-60.0f, -60.0f}, {0.0f}},
             Case{"the first button dragged right from the centre",
                  {"A", "B", "C"},
                  {50.0f},
                  {0.0f, 124.0f, 248.0f}},
             Case{"the last button dragged left past the centre",
                  {"A", "B", "C"},
                  {-300.0f},
                  {0.0f, 124.0f, 248.0f}},
             Case{"two buttons: the last one may not pass the centre", {"A", "B"}, {-130.0f}, {0.0f, 124.0f}},
             Case{"the steps before a refused one are kept",
                  {"A", "B", "C"},
                  {-100.0f, -100.0f, -100.0f},
                  {-200.0f, -76.0f, 48.0f}},
         }) {
        carousel->SetItems(c.ids);
        RunFor(0.6f);
        selections.clear();
        clicks.clear();
        // The drag stays held, as a release would start a snap and move the positions being
        // checked. The next SetItems therefore also rebuilds a row in mid-drag.
        Drag(c.steps, false);
        ExpectXs(c.xs, c.name);
        EXPECT_FALSE(carousel->IsSnapping()) << c.name;
    }
    carousel->SetItems({"A"});
    selections.clear();
    // The 60 pixels count as a tap even though the single button did not move. clicks needs no
    // clearing here, because the unreleased drags above added nothing.
    Drag({-60.0f});
    EXPECT_TRUE(selections.empty()) << "no snap after a drag of a single button";
    EXPECT_EQ(clicks, std::vector<std::string>{"A"}) << "a single button still reports taps";
}

TEST_F(HorizontalItemScrollerTest, AnEmptyRowShowsNothingAndSelectsNothing) {
    carousel->SetItems({});
    EXPECT_EQ(carousel->GetNumButtons(), 0);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(carousel->SelectedItem(), nullptr);
    EXPECT_EQ(carousel->GetSceneObject().GetChildCount(), 0u);
    // Neither a drag nor a tap may rely on a button being there. With nothing selected, the tap
    // still reports, with an empty id.
    Drag({-60.0f}, false);
    Tap();
    EXPECT_EQ(clicks, std::vector<std::string>{""});
}

TEST_F(HorizontalItemScrollerTest, AReleaseSnapsTheNearestButtonToTheCentreAndAShortOneIsAlsoATap) {
    carousel->SetItems({"A", "B", "C"});
    RunFor(0.6f);
    selections.clear();
    // Four steps of -60 move the row by -240, leaving B at -116 and C at 8. C is nearest, so the
    // release selects it at once, and the glide then covers the last 8 pixels.
    Drag({-60.0f, -60.0f, -60.0f, -60.0f}, false);
    ExpectXs({-240.0f, -116.0f, 8.0f});
    Release();
    EXPECT_TRUE(clicks.empty()) << "240 pixels is a drag";
    EXPECT_EQ(selections, std::vector<std::string>{"C"});
    EXPECT_EQ(carousel->SelectedItemID(), "C");
    RunFor(0.5f);
    ExpectXs({-248.0f, -124.0f, 0.0f});
    EXPECT_FALSE(carousel->IsSnapping());

    // C moves from 0 to 60 and B from -124 to -64, so C is still nearest and is selected again.
    // The same release also counts as a tap, because 60 pixels is short enough.
    Drag({30.0f, 30.0f});
    EXPECT_EQ(clicks, std::vector<std::string>{"C"}) << "60 pixels is a tap, reporting the selection";
    EXPECT_EQ(selections.back(), "C") << "the snap selects again the same button";
    RunFor(2.0f);
    EXPECT_FLOAT_EQ(X(2), 0.0f);
}

TEST_F(HorizontalItemScrollerTest, ACountdownShowsTheSecondsLeftAndThenTheIconAgain) {
    carousel->SetItems({"A", "B"});
    // Z has no button and is passed over. B's icon gives way to the countdown in the same call,
    // before any frame.
    carousel->AddTimersToButtons({{"B", 5.0f}, {"Z", 3.0f}});
    EXPECT_TRUE(IconShown("A"));
    EXPECT_FALSE(IconShown("B"));
    std::vector<std::string> shown{CooldownText("B")};
    // The text reads 4 as soon as the five-second timer is added. Each one-second frame then
    // lowers it by one, and the fourth brings the icon back in place of 0.
    for (int second = 0; second < 4; ++second) {
        RunFrames(1, 1.0f);
        shown.push_back(IconShown("B") ? "icon" : CooldownText("B"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "icon"}));
    EXPECT_FALSE(
        carousel->GetButtonForItemID("B")->FindChild(HorizontalItemScroller::CooldownPath)->IsActiveSelf());

    carousel->SetItems({"A", "B"});
    // The carousel is switched off before the timer is added. Three seconds then outlast the 2.5 s
    // timer, yet the icon stays hidden and the text empty.
    carousel->SetEnabled(false);
    carousel->AddTimersToButtons({{"A", 2.5f}});
    RunFrames(3, 1.0f);
    EXPECT_FALSE(IconShown("A")) << "a carousel that is off shows the cooldown without counting";
    EXPECT_EQ(CooldownText("A"), "");
}

TEST_F(HorizontalItemScrollerTest, TheRowKeepsItsOwnListWhateverTheCallerDoesWithTheirs) {
    std::vector<std::string> ids{"A", "B", "C"};
    carousel->SetItems(ids);
    // Removing the caller's first id would shift every index if the carousel shared the list. A
    // stays at 0 and Z does not appear.
    ids.erase(ids.begin());
    ids.push_back("Z");
    EXPECT_EQ(carousel->Items(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(carousel->GetNumButtons(), 3);
    EXPECT_EQ(carousel->GetIndexOfSelectedButton("A"), 0);
    EXPECT_NE(carousel->GetButtonForItemID("C"), nullptr);
}

TEST_F(HorizontalItemScrollerTest, ANewRowOrANewChoiceStopsAGlideUnderWay) {
    struct Case {
        const char* name;
        bool rebuild;
        const char* selected;
        std::vector<float> xs;
    };
    // Each case begins with E centred and a long glide to A, and interrupts it after 0.2 s. With D
    // chosen, the positions are (index - 3) x 124, from -372 to 124.
    for (const Case& c : {
             Case{"the row rebuilt mid-glide keeps its new layout", true, "P", {0.0f, 124.0f, 248.0f}},
             Case{"the later choice ends at the centre",
                  false,
                  "D",
                  {-372.0f, -248.0f, -124.0f, 0.0f, 124.0f}},
         }) {
        carousel->SetItems({"A", "B", "C", "D", "E"});
        carousel->UpdateSelectedButtonTo(4);
        RunFor(0.6f);
        ASSERT_FLOAT_EQ(X(4), 0.0f) << c.name;
        carousel->UpdateSelectedButtonTo("A"); // 496 pixels back, almost 2 s
        RunFor(0.2f);
        if (c.rebuild)
            carousel->SetItems({"P", "Q", "R"});
        else
            carousel->UpdateSelectedButtonTo("D"); // just right of the centre now: 0.5 s
        // Longer than the abandoned glide would have needed, so if it were still running it would
        // have pulled the row away from the expected positions.
        RunFor(2.5f);
        EXPECT_EQ(carousel->SelectedItemID(), c.selected) << c.name;
        ExpectXs(c.xs, c.name);
    }
}

TEST_F(HorizontalItemScrollerTest, TheSelectedButtonCastsAShadowThatADragOrAPressLifts) {
    carousel->SetItems({"A", "B"});
    // The pointer is good only while this row lives, so the test does not call SetItems again.
    auto* shadow = carousel->GetButtonForItemID("A")->GetComponent<Engine::Shadow>();
    RunFor(0.6f);
    EXPECT_EQ(shadow->GetEffectDistance(), (Engine::Vec2{5.0f, -5.0f}));
    EXPECT_NEAR(shadow->GetEffectColour().a, 0.5f, 1e-3f);

    // A held drag of 10 pixels is enough to lift the shadow: both its offset and its opacity go to
    // zero.
    Drag({-10.0f}, false);
    RunFor(0.6f);
    EXPECT_EQ(shadow->GetEffectDistance(), (Engine::Vec2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(shadow->GetEffectColour().a, 0.0f);
    Release();
    RunFor(0.6f);

    Engine::SceneObject& button = *carousel->GetButtonForItemID("A");
    // Taken after the release has settled, so that the snap back to the centre cannot be mistaken
    // for the press.
    const Engine::Vec2 rest = Engine::RectTransform::Ensure(button).GetAnchoredPosition();
    // No frame runs before the next check, so the routine must move the button as it starts. The
    // push of (5, -5) equals the resting shadow's offset.
    carousel->StartRoutine(carousel->DoTapButton(button));
    EXPECT_EQ(Engine::RectTransform::Ensure(button).GetAnchoredPosition(), (rest + Engine::Vec2{5.0f, -5.0f}))
        << "pushed down at once";
    RunFor(1.2f);
    EXPECT_EQ(Engine::RectTransform::Ensure(button).GetAnchoredPosition(), rest) << "and back";
    EXPECT_EQ(shadow->GetEffectDistance(), (Engine::Vec2{0.0f, 0.0f}));
}

} // namespace
