// The layout fitters: preferred sizes of nested content fitters, centred rows and columns, the safe-area
// fit of a canvas, the menu rescale table, the late camera of a canvas and the centred arrow canvas.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/services/PrioritizedStartManager.h"
#include "core/services/RoutineContainer.h"
#include "engine/di/Container.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistration.h"
#include "support/LogCapture.h"
#include "ui/UIBindings.h"
#include "ui/framework/AcquireMainCameraForCanvas.h"
#include "ui/framework/CenterChildren.h"
#include "ui/framework/HighlightArrowCanvas.h"
#include "ui/framework/ManualContentFitter.h"
#include "ui/framework/SafeAreaFitter.h"
#include "ui/framework/UIManager.h"

namespace {

using Engine::RectTransform;
using Engine::SceneObject;
using Engine::Vec2;
using Quillmere::SafeAreaFitter;

// Builds small rectangle trees by hand, adds one layout component to each and compares the sizes,
// anchors, positions or scales it writes with numbers worked out for a screen of 1080 by 1920. The
// fixture sets that screen before a test and resets it afterwards, because the tests share it.
// Components that act at start or in each frame need RunFrames before a check, while the content
// fitter and RescaleMenu are called directly and act at once. The last two tests go through a
// container, since the camera canvas depends on the order of the start groups and the arrow canvas
// comes from a template factory.
RectTransform& MakeRect(const std::string& name, SceneObject* parent, Vec2 sizeDelta = {0.0f, 0.0f}) {
    SceneObject* object = SceneObject::Create(name, parent);
    RectTransform& rect = RectTransform::Ensure(*object);
    rect.SetSizeDelta(sizeDelta);
    return rect;
}

// A child whose layout element prefers the given height and width.
void AddPreferring(SceneObject& parent, Vec2 preferred, bool active = true) {
    // The size of 999 by 999 is a decoy: it is larger than any expected result, so a fitter that
    // read the child's current size instead of its layout element would fail at once.
    SceneObject& child = MakeRect("Child", &parent, {999.0f, 999.0f}).GetSceneObject();
    auto* element = child.AddComponent<Engine::LayoutElement>();
    element->SetPreferredWidth(preferred.x);
    element->SetPreferredHeight(preferred.y);
    child.SetActive(active);
}

class LayoutFittersTest : public TestSupport::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The base fixture is set up first and torn down last, so the screen is changed only while
        // it is up. The fractions and pixel counts in the case tables are derived from this size.
        Engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        Engine::Screen::Reset();
        FrameFixture::TearDown();
    }
    TestSupport::LogCapture log;
};

} // namespace

TEST_F(LayoutFittersTest,
       AContentFitterPrefersItsLargestActiveChildPlusPaddingsAndNestedFittersMeasureTheirOwn) {
    // The starting size differs from the fitted one on both axes (300 against 93, 10 against 122),
    // so the two fit calls can be told apart below.
    SceneObject& outer = MakeRect("Outer", nullptr, {300.0f, 10.0f}).GetSceneObject();
    auto* fitter = outer.AddComponent<Quillmere::ManualContentFitter>();
    fitter->TopPadding = 5.0f;
    fitter->BottomPadding = 7.0f;
    fitter->LeftPadding = 1.0f;
    fitter->RightPadding = 2.0f;
    // With nothing to measure the largest child counts as zero: 5 + 7 = 12 for the height and 1 +
    // 2 = 3 for the width.
    EXPECT_EQ(fitter->GetPreferredHeight(), 12.0f) << "no child: just the paddings";
    EXPECT_EQ(fitter->GetPreferredWidth(), 3.0f);

    AddPreferring(outer, {40.0f, 100.0f});
    // If it were counted, the outer fitter would prefer 900 + 12 = 912 by 500 + 3 = 503.
    AddPreferring(outer, {500.0f, 900.0f}, false); // inactive: not measured
    // A nested fitter whose current size is far from its measure: its children plus its paddings count.
    SceneObject& inner = MakeRect("Inner", &outer, {5.0f, 5.0f}).GetSceneObject();
    // The nested fitter measures 90 + 20 = 110 high and 60 + 30 = 90 wide. The outer one takes the
    // larger of that and its plain child, 110 over 100 and 90 over 40, then adds its own paddings.
    // Had it used the current size of 5 by 5, the plain child would win and the height would be
    // 112.
    auto* nested = inner.AddComponent<Quillmere::ManualContentFitter>();
    nested->TopPadding = 20.0f;
    nested->LeftPadding = 30.0f;
    AddPreferring(inner, {60.0f, 90.0f});
    EXPECT_EQ(nested->GetPreferredHeight(), 110.0f);
    EXPECT_EQ(fitter->GetPreferredHeight(), 110.0f + 12.0f);
    EXPECT_EQ(fitter->GetPreferredWidth(), 90.0f + 3.0f);

    // Each fit call writes one axis and leaves the other: the width is still 300 after the height
    // is fitted, and the height of 122 survives the width fit.
    fitter->FitPreferredHeight();
    EXPECT_EQ(RectTransform::Ensure(outer).GetSizeDelta(), (Vec2{300.0f, 122.0f}));
    fitter->FitPreferredWidth();
    EXPECT_EQ(RectTransform::Ensure(outer).GetSizeDelta(), (Vec2{93.0f, 122.0f}));
}

TEST_F(LayoutFittersTest, CenteredChildrenLineUpAroundTheMiddleOnce) {
    struct Case {
        const char* name;
        bool horizontal, vertical, resizeParent;
        float space;
        std::vector<Vec2> sizes;
        std::vector<Vec2> positions; // of each child, relative to the pivot of the rectangle
        float ownHeight;
    };
    // In the row, three widths of 100 leave 50 free on each side of 400, so the centres fall at
    // 100, 200 and 300. In the column, stacking starts at -75, half of the two heights without the
    // gap: the first centre is -75 + 25 = -50, and the second is -50 + 25 + 10 + 50 = 35. The axis
    // that is not arranged keeps the child's own coordinate, y = 7 in the row and x = 3 in the
    // column.
    const Case cases[] = {
        {"a row of three in a 400-wide rectangle",
         true,
         false,
         true,
         0.0f,
         {{100, 30}, {100, 30}, {100, 30}},
         {{100, 7}, {200, 7}, {300, 7}},
         300.0f},
        {"a column stacks upward with its gaps and grows its rectangle",
         false,
         true,
         true,
         10.0f,
         {{80, 50}, {80, 100}},
         {{3, -50}, {3, 35}},
         200.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& own = MakeRect("Row", nullptr, {400.0f, 300.0f});
        auto* centre = own.GetSceneObject().AddComponent<Quillmere::CenterChildren>();
        centre->horizontal = c.horizontal;
        centre->vertical = c.vertical;
        centre->resizeParent = c.resizeParent;
        centre->space = c.space;
        std::vector<RectTransform*> children;
        for (Vec2 size : c.sizes) {
            RectTransform& child = MakeRect("Child", &own.GetSceneObject(), size);
            // Stretched anchors make the size depend on the parent, so the component has to
            // replace them before it can line children up by their own sizes.
            child.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f}); // centred across, stretched along
            // Set again after the anchors, so that the size delta holds the case's numbers when
            // the component starts.
            child.SetSizeDelta(size);
            child.SetLocalPosition({3.0f, 7.0f, 0.0f});
            children.push_back(&child);
        }
        // The flags, the gap and the children have to be in place before this frame, because the
        // layout happens once, at start.
        RunFrames(1); // starts
        RunFrames(1); // and never again
        for (std::size_t i = 0; i < children.size(); ++i) {
            // Both anchors have collapsed into the middle of the parent and the pivot is central,
            // which is what lets the positions below be read as the children's centres.
            EXPECT_EQ(children[i]->GetAnchorMin(), (Vec2{0.5f, 0.5f})) << i;
            EXPECT_EQ(children[i]->GetAnchorMax(), (Vec2{0.5f, 0.5f})) << i;
            EXPECT_EQ(children[i]->GetPivot(), (Vec2{0.5f, 0.5f})) << i;
            EXPECT_EQ(children[i]->GetLocalPosition().x, c.positions[i].x) << i;
            EXPECT_EQ(children[i]->GetLocalPosition().y, c.positions[i].y) << i;
        }
        EXPECT_EQ(own.GetSizeDelta().y, c.ownHeight);
    }
}

TEST_F(LayoutFittersTest, ACanvasFitsTheSafeAreaAndReachesOverTheInsetsItIgnores) {
    struct Case {
        const char* name;
        Engine::Rect safeArea;
        bool bottom, top, left, right;
        Vec2 anchorMin, anchorMax; // in pixels, before dividing by the screen
    };
    // The numbers follow one rule: ignoring a side reaches out by half of the axis's total inset
    // and stops at the screen edge. Insets of 50 above and below total 100, so ignoring the top
    // moves 1870 to 1920. With a single top inset of 100, ignoring the bottom would give -50 and
    // is held at 0. At the sides, 1080 - 1000 = 80 gives a reach of 40, so the left edge goes from
    // 40 to 0 while the right one stays at 40 + 1000 = 1040.
    const Case cases[] = {
        {"the whole screen", {0, 0, 1080, 1920}, true, true, true, true, {0, 0}, {1080, 1920}},
        {"insets of 50 above and below",
         {0, 50, 1080, 1820},
         false,
         false,
         false,
         false,
         {0, 50},
         {1080, 1870}},
        {"ignoring the bottom reaches 50 down",
         {0, 50, 1080, 1820},
         true,
         false,
         false,
         false,
         {0, 0},
         {1080, 1870}},
        {"ignoring the top reaches 50 up",
         {0, 50, 1080, 1820},
         false,
         true,
         false,
         false,
         {0, 50},
         {1080, 1920}},
        {"a top inset only: ignoring the bottom stays on the screen",
         {0, 0, 1080, 1820},
         true,
         false,
         false,
         false,
         {0, 0},
         {1080, 1820}},
        {"side insets, both ignored", {40, 0, 1000, 1920}, false, false, true, true, {0, 0}, {1080, 1920}},
        {"side insets, the left ignored",
         {40, 0, 1000, 1920},
         false,
         false,
         true,
         false,
         {0, 0},
         {1040, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The safe area and the four flags are set before the frame in which the fitter first
        // runs.
        Engine::Screen::SetSafeArea(c.safeArea);
        // There is no Canvas component here, so the anchors are checked on their own; the next
        // test covers what a root canvas makes of them.
        RectTransform& rect = MakeRect("MainCanvas", nullptr);
        auto* fitter = rect.GetSceneObject().AddComponent<SafeAreaFitter>();
        fitter->IgnoreBottom = c.bottom;
        fitter->IgnoreTop = c.top;
        fitter->IgnoreLeft = c.left;
        fitter->IgnoreRight = c.right;
        RunFrames(1);
        // The anchors are fractions of the screen, so an edge at 50 pixels of 1920 is expected as
        // 50 / 1920. The division rounds, hence the tolerant comparison.
        EXPECT_FLOAT_EQ(rect.GetAnchorMin().x, c.anchorMin.x / 1080.0f);
        EXPECT_FLOAT_EQ(rect.GetAnchorMin().y, c.anchorMin.y / 1920.0f);
        EXPECT_FLOAT_EQ(rect.GetAnchorMax().x, c.anchorMax.x / 1080.0f);
        EXPECT_FLOAT_EQ(rect.GetAnchorMax().y, c.anchorMax.y / 1920.0f);
    }
}

TEST_F(LayoutFittersTest, ARootCanvasWithAFitterKeepsItsContentInsideTheSafeAreaFrameAfterFrame) {
    struct Case {
        const char* name;
        Engine::Rect safeArea;
        bool ignoreTop;
        Engine::Rect placed; // the canvas on the screen, in pixels
    };
    // The second case shows the half-inset rule on a one-sided notch: the top goes from 1820 to
    // 1820 + 100 / 2 = 1870, not to 1920. In the third, the area runs from 40 to 1040 and from 60
    // to 1920, so its centre is expected at (540, 990).
    const Case cases[] = {
        {"a notch of 100 at the top", {0, 0, 1080, 1820}, false, {0, 0, 1080, 1820}},
        {"the notch ignored: half the inset", {0, 0, 1080, 1820}, true, {0, 0, 1080, 1870}},
        {"insets of 40 at the sides and 60 below", {40, 60, 1000, 1860}, false, {40, 60, 1000, 1860}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Screen::SetSafeArea(c.safeArea);
        RectTransform& rect = MakeRect("MainCanvas", nullptr);
        rect.GetSceneObject().AddComponent<Engine::Canvas>();
        rect.GetSceneObject().AddComponent<SafeAreaFitter>()->IgnoreTop = c.ignoreTop;
        RectTransform& bar = MakeRect("TopBar", &rect.GetSceneObject(), {0.0f, 100.0f});
        // Anchored along the parent's top edge with its pivot on its own top edge, the bar reports
        // that edge as its position. In the first case it must therefore stand at 1820, just below
        // the notch.
        bar.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        bar.SetPivot({0.5f, 1.0f});
        // Several frames are run because a root canvas also lays out its own rectangle; the fit
        // has to hold after repeated updates and not just after the first.
        RunFrames(3);
        // One more canvas update right before the checks makes sure that the canvas had the last
        // word on its size and position.
        Engine::Canvas::UpdateAll();
        EXPECT_FLOAT_EQ(rect.GetSizeDelta().x, c.placed.width);
        EXPECT_FLOAT_EQ(rect.GetSizeDelta().y, c.placed.height);
        // The position is that of the pivot in the middle of the canvas, hence the half width and
        // half height added to the corner.
        EXPECT_FLOAT_EQ(rect.GetPosition().x, c.placed.x + c.placed.width / 2.0f);
        EXPECT_FLOAT_EQ(rect.GetPosition().y, c.placed.y + c.placed.height / 2.0f);
        EXPECT_FLOAT_EQ(bar.GetPosition().y, c.placed.y + c.placed.height)
            << "a top bar hangs from the area's top";
        // The frame after the destruction lets it take effect, so this canvas no longer takes part
        // when the next case changes the safe area.
        SceneObject::Destroy(&rect.GetSceneObject());
        RunFrames(1);
    }
}

TEST_F(LayoutFittersTest, AFitterWithListedMenusRegistersOnceWithTheUIManagerAndRescalesThemOnRefresh) {
    SceneObject& root = MakeRect("UI", nullptr).GetSceneObject();
    auto* ui = root.AddComponent<Quillmere::UIManager>();
    SceneObject& withMenus = MakeRect("MainCanvas", &root).GetSceneObject();
    // Both menus under this canvas have listed names, yet they share one fitter and so one
    // registration. The bar under the other canvas has the same size but an unlisted name.
    RectTransform& task = MakeRect("TaskMenu", &withMenus, {960.0f, 1500.0f});
    MakeRect("DeliveryMenu", &withMenus, {960.0f, 1500.0f});
    withMenus.AddComponent<SafeAreaFitter>();
    SceneObject& without = MakeRect("OtherCanvas", &root).GetSceneObject();
    RectTransform& unlisted = MakeRect("Bar", &without, {960.0f, 1500.0f});
    without.AddComponent<SafeAreaFitter>();
    // The fitters register while these frames run, so a refresh before them would reach no menu.
    RunFrames(2);

    // At 960 by 1500 the width limits the scale: 864 / 960 = 0.9 is below 1536 / 1500 = 1.024.
    ui->RefreshScaleAllMenus(false);
    EXPECT_FLOAT_EQ(task.GetLocalScale().x, 0.9f);
    EXPECT_EQ(unlisted.GetLocalScale().x, 1.0f) << "a fitter without listed menus did not register";
    // The tutorial lowers the height limit to 1344 px, so now the height decides: 1344 / 1500 =
    // 0.896 is just below 0.9. The menu also moves down to the anchor height of 0.4.
    ui->RefreshScaleAllMenus(true);
    EXPECT_FLOAT_EQ(task.GetLocalScale().x, 1344.0f / 1500.0f);
    EXPECT_FLOAT_EQ(task.GetAnchorMin().y, 0.4f);

    // The menus go with their canvas, so the task rectangle must not be read from here on. The
    // final refresh has no expectation: the step passes if it returns without touching the
    // destroyed fitter.
    SceneObject::Destroy(&withMenus);
    RunFrames(1);
    ui->RefreshScaleAllMenus(false); // a destroyed fitter is passed over
}

TEST_F(LayoutFittersTest, ListedMenusScaleToTheScreenTable) {
    struct Case {
        const char* name;
        const char* menu;
        Vec2 size;
        bool tutorial;
        float canvasScale;
        std::optional<float> scale; // none: the child keeps its scale and anchors
        // Compared only when a scale is expected; the rows without one hold a zero that is never
        // read.
        float anchorHeight;
    };
    // A 1080 x 1920 screen: 80 % of the width is 864 px, 80 % of the height 1536 px, 70 % 1344 px.
    const Case cases[] = {
        {"width decides", "TaskMenu", {960, 1500}, false, 1.0f, 864.0f / 960.0f, 0.5f},
        {"height decides", "SettingsMenu", {800, 1600}, false, 1.0f, 1536.0f / 1600.0f, 0.5f},
        {"a tutorial lowers and shrinks it",
         "ReservationMenu",
         {800, 1600},
         true,
         1.0f,
         1344.0f / 1600.0f,
         0.4f},
        {"the welcome popup stays centred at 80 %",
         "WelcomePopup",
         {800, 1600},
         true,
         1.0f,
         1536.0f / 1600.0f,
         0.5f},
        {"a small panel grows", "SkipPanel", {432, 200}, false, 1.0f, 2.0f, 0.5f},
        {"a zero-width menu", "CashShop", {0, 1500}, false, 1.0f, std::nullopt, 0.0f},
        {"a negative height would mirror it", "MarketingMenu", {960, -20}, false, 1.0f, std::nullopt, 0.0f},
        {"a zero height leaves the width to decide",
         "DeliveryMenu",
         {960, 0},
         false,
         1.0f,
         864.0f / 960.0f,
         0.5f},
        {"an unlisted name", "CashShopMenu", {960, 1500}, false, 1.0f, std::nullopt, 0.0f},
        {"a canvas of two pixels a unit", "CraftingMenu", {960, 1500}, false, 2.0f, 432.0f / 960.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& canvas = MakeRect("MainCanvas", nullptr);
        canvas.SetLocalScale({c.canvasScale, c.canvasScale, 1.0f});
        RectTransform& menu = MakeRect(c.menu, &canvas.GetSceneObject(), c.size);
        // Four different anchor values, none of them an expected result for its place, show
        // whether the menu was re-anchored or left alone.
        menu.SetAnchors({0.1f, 0.2f}, {0.3f, 0.4f});
        // Starting from 0.5 shows that the scale is replaced and not multiplied: the first case
        // expects 0.9, where a product would give 0.45.
        menu.SetLocalScale({0.5f, 0.5f, 1.0f});
        auto* fitter = canvas.GetSceneObject().AddComponent<SafeAreaFitter>();
        // No frame is run: the call finds the menus under its canvas by itself and does not depend
        // on the fitter having started.
        fitter->RescaleMenu(c.tutorial);
        if (c.scale) {
            EXPECT_FLOAT_EQ(menu.GetLocalScale().x, *c.scale);
            EXPECT_FLOAT_EQ(menu.GetLocalScale().y, *c.scale);
            EXPECT_EQ(menu.GetAnchorMin(), (Vec2{0.5f, c.anchorHeight}));
            EXPECT_EQ(menu.GetAnchorMax(), (Vec2{0.5f, c.anchorHeight}));
        } else {
            EXPECT_EQ(menu.GetLocalScale().x, 0.5f);
            EXPECT_EQ(menu.GetAnchorMin(), (Vec2{0.1f, 0.2f}));
        }
    }
    // Pins the length of the list, so adding or removing a menu name has to change this number
    // too.
    EXPECT_EQ(SafeAreaFitter::RESCALE_MENUS.size(), 23u);
}

TEST_F(LayoutFittersTest, ACanvasTakesTheMainCameraInTheLastGroupOfTheOrderedStart) {
    Engine::Container container{"Main"};
    container.BindNewObject<Quillmere::RoutineContainer>();
    container.BindSingle<Quillmere::PrioritizedStartManager>();
    container.Start();
    auto& start = container.Resolve<Quillmere::PrioritizedStartManager>();

    SceneObject& canvasObject = MakeRect("PinnedCanvas", nullptr).GetSceneObject();
    auto* canvas = canvasObject.AddComponent<Engine::Canvas>();
    // Injection puts the canvas into the ordered start before the controller below is registered.
    // Run in order of registration, it would look for a main camera that does not exist yet.
    container.Inject(*canvasObject.AddComponent<Quillmere::AcquireMainCameraForCanvas>());
    // The camera controller makes the main camera in an earlier group, registered later.
    struct MakesCamera : Quillmere::IStartable {
        // The whole work is done in the call itself, so an empty routine is returned and there is
        // nothing to wait for.
        Engine::Routine DoPrioritizedStart() override {
            SceneObject* camera = SceneObject::Create("Main Camera");
            // The tag marks this camera as the main one, the one the canvas is expected to take.
            camera->SetTag(Engine::Camera::MainCameraTag);
            made = camera->AddComponent<Engine::Camera>();
            return {};
        }
        Engine::Camera* made = nullptr;
    } controller;
    // The manager is handed the object itself, so the controller has to live until the ordered
    // start has finished.
    start.RegisterForInitWithPriority(controller, Quillmere::StartOrder::Normal);

    start.Start();
    RunFrames(1);
    // Without this check the test could pass with nothing done, since a canvas with no camera
    // would equal a controller that made none.
    ASSERT_NE(controller.made, nullptr);
    EXPECT_EQ(canvas->GetWorldCamera(), controller.made);
}

TEST_F(LayoutFittersTest, TheArrowCanvasIsCentredOnItsParent) {
    // The component types have to be registered before a template naming them is instantiated, so
    // both registrations come ahead of the loader and the factory.
    Engine::ComponentRegistry registry;
    Engine::UIRegistration::RegisterTypes(registry);
    Quillmere::UIBindings::RegisterComponents(registry);
    Engine::TemplateLoader templates{registry, ROOSTEL_SOURCE_DIR "/assets/templates",
                                     ROOSTEL_SOURCE_DIR "/assets/scenes"};
    // The template puts the arrow at the parent's corner with an offset of (40, 60). The centred
    // anchors and the zero position checked below can therefore not come from the template.
    auto arrow = Engine::ObjectTemplate::ParseTemplate(R"({"name": "Arrow",
        "transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                      "anchoredPosition": [40, 60]},
        "components": [{"type": "HighlightArrowCanvas"}]})",
                                                       "HighlightArrowCanvas");
    ASSERT_TRUE(arrow);
    templates.AddTemplate("HighlightArrowCanvas", std::move(*arrow));
    Engine::Container container{"Main"};
    container.SetTemplateLoader(templates);
    // The name given to the factory has to match the one under which the template was added above.
    container.BindFactory<Quillmere::HighlightArrowCanvas::Factory>("HighlightArrowCanvas")
        .UnderGroup("Target");
    container.Start();

    auto* product = container.Resolve<Quillmere::HighlightArrowCanvas::Factory>().Create();
    ASSERT_NE(product, nullptr);
    RectTransform& rect = RectTransform::Ensure(product->GetSceneObject());
    EXPECT_EQ(rect.GetAnchorMin(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect.GetAnchorMax(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(rect.GetLocalPosition(), (Engine::Vec3{0.0f, 0.0f, 0.0f}));
}
