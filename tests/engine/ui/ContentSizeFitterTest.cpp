#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;

namespace {

using Fit = ContentSizeFitter::FitMode;

struct FitterCase {
    std::string name;
    // An Unconstrained axis must come out with this value unchanged, so it doubles as the expected
    // size on that axis.
    Vec2 startSize;
    Fit horizontal, vertical;
    // Adds what the fitter measures: components on the fitted object and children under it.
    std::function<void(SceneObject&)> build;
    Vec2 expectedSize;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// FitterCase. Without it a failure would print the raw bytes of the case.
void PrintTo(const FitterCase& c, std::ostream* out) {
    *out << c.name;
}

Text& AddText(SceneObject& object, const std::string& content, float size = 20) {
    auto* text = object.AddComponent<Text>();
    text->SetFontSize(size); // the built-in font advances half the size per character, lines one size tall
    text->SetText(content);
    return *text;
}

void AddRow(SceneObject& parent, float preferredHeight) {
    auto* row = SceneObject::Create("Row", &parent);
    RectTransform::Ensure(*row);
    row->AddComponent<LayoutElement>()->SetPreferredHeight(preferredHeight);
}

class FitterResults : public UiTests::UiFixture, public ::testing::WithParamInterface<FitterCase> {};

TEST_P(FitterResults, SizeTheObject) {
    const FitterCase& c = GetParam();
    auto& rect = RectTransform::Ensure(*SceneObject::Create("Fitted"));
    rect.SetSizeDelta(c.startSize);
    // Content first, then the fitter and its modes, then the rebuild: the one pass has to see all
    // of them. The rebuild is immediate, so the size can be read without running a frame.
    c.build(rect.GetSceneObject());
    auto* fitter = rect.GetSceneObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(c.horizontal);
    fitter->SetVerticalFit(c.vertical);

    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);

    EXPECT_FLOAT_EQ(rect.GetSize().x, c.expectedSize.x);
    EXPECT_FLOAT_EQ(rect.GetSize().y, c.expectedSize.y);
}

// "Hello" is 5 x 10 = 50 wide. A width of 100 holds ten characters and "Hello world" has eleven,
// so each word gets its own line: 3 x 20 = 60. With explicit lines the longest gives 4 x 10 = 40,
// and the trailing newline opens an empty third line that still counts. The sprite row adds 20 for
// the glyph, 10 for the space and 20 for two digits; tags take no width. The last lambda turns the
// names into test names, so they must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitterResults,
    ::testing::Values(FitterCase{"LabelToItsText",
                                 {1, 1},
                                 Fit::PreferredSize,
                                 Fit::PreferredSize,
                                 [](SceneObject& o) { AddText(o, "Hello"); },
                                 {50, 20}},
                      FitterCase{"WrappedTextGrowsDownAtItsWidth",
                                 {100, 1},
                                 Fit::Unconstrained,
                                 Fit::PreferredSize,
                                 [](SceneObject& o) { AddText(o, "Hello world again"); },
                                 {100, 60}},
                      FitterCase{"ExplicitLinesSetTheWidth",
                                 {1, 1},
                                 Fit::PreferredSize,
                                 Fit::PreferredSize,
                                 [](SceneObject& o) { AddText(o, "ab\nabcd\n"); },
                                 {40, 60}},
                      FitterCase{
                          "SpriteGlyphCountsAsOneSquare",
                          {1, 1},
                          Fit::PreferredSize,
                          Fit::Unconstrained,
                          [](SceneObject& o) { AddText(o, "<sprite index=1> <color=#FF0000>12</color>"); },
                          {50, 1}},
                      FitterCase{"ListContentToItsRows",
                                 {200, 1},
                                 Fit::Unconstrained,
                                 Fit::PreferredSize,
                                 [](SceneObject& o) {
                                     auto* group = o.AddComponent<VerticalLayoutGroup>();
                                     group->SetPadding({0, 0, 10, 10});
                                     group->SetSpacing(5);
                                     group->SetChildForceExpandHeight(false);
                                     // The height is 10 + 30 + 5 + 40 + 10 = 95: padding, both
                                     // rows and the single gap between them.
                                     AddRow(o, 30);
                                     AddRow(o, 40);
                                 },
                                 {200, 95}},
                      FitterCase{"ListOfMultiLineLabels",
                                 {200, 1},
                                 Fit::Unconstrained,
                                 Fit::PreferredSize,
                                 [](SceneObject& o) {
                                     auto* group = o.AddComponent<VerticalLayoutGroup>();
                                     group->SetChildForceExpandHeight(false);
                                     // The group takes its height from the labels' own text: 40
                                     // for two lines plus 20 for one makes 60.
                                     AddText(*SceneObject::Create("Two lines", &o), "a\nb");
                                     AddText(*SceneObject::Create("One line", &o), "c");
                                 },
                                 {200, 60}},
                      FitterCase{"MinSizeWinsOverPreferred",
                                 {1, 1},
                                 Fit::MinSize,
                                 Fit::Unconstrained,
                                 [](SceneObject& o) {
                                     // Both widths are set so that using the wrong one shows:
                                     // MinSize has to give 70, not 120.
                                     auto* element = o.AddComponent<LayoutElement>();
                                     element->SetMinWidth(70);
                                     element->SetPreferredWidth(120);
                                 },
                                 {70, 1}}),
    [](const auto& param) { return param.param.name; });

} // namespace
