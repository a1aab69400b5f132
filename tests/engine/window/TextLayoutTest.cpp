/*
 * Checks that the layout used for drawing agrees with the text component's own measuring, using
 * the real font that WindowFixture installs as the default. Each text sits in a rectangle on a
 * canvas of its own, and the scene registry is reset between cases so that they don't pile up.
 * Expected positions come from the text's measured widths and line height, not from fixed pixel
 * values.
 */
#include <gtest/gtest.h>

#include "WindowFixture.h"
#include "engine/ui/Text.h"
#include "engine/window/TextLayout.h"

using namespace Engine;

namespace {

class TextLayoutTest : public WindowTests::WindowFixture {
protected:
    // The reference is to a component in the scene, so callers must not use it after they reset
    // the SceneRegistry.
    Text& MakeText(const std::string& content, Vec2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
        SceneObject& root = MakeCanvas("Canvas").GetSceneObject();
        auto* text = MakeRect("Text", root, {0, 0}, size).GetSceneObject().AddComponent<Text>();
        text->SetFontSize(24);
        text->SetAlignment(alignment);
        text->SetText(content);
        return *text;
    }
};

// Drawing must break lines where the text layer measured them, with the real font's widths.
TEST_F(TextLayoutTest, LinesBreakWhereTheTextMeasuresThem) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
    };
    const Case cases[] = {
        {"Hello world", 400, true},
        {"Check in your first guest today", 120, true},
        {"Averyveryverylongwordthatcannotfit", 90, true},
        {"Two\nlines\n", 400, true},
        {"Keep  spaces   apart here", 70, true},
        {"<b>Bold</b> and <sprite name=coin> icons <color=red>in colour</color>", 110, true},
        {"No wrapping however long this gets", 50, false},
        {"", 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text& text = MakeText(c.text, {c.width, 200});
        text.SetWordWrapping(c.wrap);
        TextLayout layout = TextLayout::Build(text);
        // A width of 0 asks for the lines without wrapping, to match the flag set on the text.
        std::vector<float> measured = text.MeasureLineWidths(c.wrap ? c.width : 0.0f);
        // Has to stop the test on a mismatch, because the loop below indexes the layout's lines by
        // the measured count.
        ASSERT_EQ(layout.GetLines().size(), measured.size());
        for (std::size_t i = 0; i < measured.size(); ++i)
            EXPECT_FLOAT_EQ(layout.GetLines()[i].width, measured[i]);
        for (const TextLayout::Glyph& glyph : layout.GetGlyphs()) {
            if (!glyph.visible) continue;
            bool insideSomeLine = false;
            for (const TextLayout::Line& line : layout.GetLines()) {
                // A glyph shares its line's lower edge exactly, while the sides allow for float
                // rounding. The |= accepts a match with any one line.
                insideSomeLine |= glyph.box.yMin() == line.box.yMin() &&
                                  glyph.box.xMin() >= line.box.xMin() - 1e-3f &&
                                  glyph.box.xMax() <= line.box.xMax() + 1e-3f;
            }
            EXPECT_TRUE(insideSomeLine) << "a glyph outside its line";
        }
        SceneRegistry::Instance().Reset();
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float left, bottom; // expected bounds corner, from the text's own measures
    };
    Text& probe = MakeText("Ab\nWide line", {300, 200});
    // Copied out before the reset below, as the probe is gone after it. Index 1 is the second
    // line, the wider one, which sets the bounds.
    const float wide = probe.MeasureLineWidths(0).at(1), lineHeight = probe.GetLineHeight();
    SceneRegistry::Instance().Reset();
    // The block is two lines high. Centred on y = 100 it reaches one line height below that; at
    // the top it ends two line heights under 200.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 200 - 2 * lineHeight},
        {TextAnchor::MiddleCenter, 150 - wide / 2, 100 - lineHeight},
        {TextAnchor::LowerRight, 300 - wide, 0},
    };
    for (const Case& c : cases) {
        Text& text = MakeText("Ab\nWide line", {300, 200}, c.anchor);
        Rect bounds = TextLayout::Build(text).GetBounds();
        EXPECT_NEAR(bounds.xMin(), c.left, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(bounds.yMin(), c.bottom, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(bounds.height, 2 * lineHeight, 1e-3f);
        SceneRegistry::Instance().Reset();
    }
}

TEST_F(TextLayoutTest, TheRealFontMeasuresNarrowAndWideLettersApart) {
    Text& text = MakeText("iiii", {400, 100});
    float narrow = text.GetPreferredWidth();
    text.SetText("WWWW");
    float wide = text.GetPreferredWidth();
    EXPECT_GT(wide, narrow * 2.0f);
    text.SetText("rrrr");
    float regular = text.GetPreferredWidth();
    text.SetText("<b>rrrr</b>");
    EXPECT_GT(text.GetPreferredWidth(), regular * 1.1f); // the bold face measures itself
    // 24 * 1.15 = 27.6, give or take 2.4, so a line height between 25.2 and 30 passes.
    EXPECT_NEAR(text.GetLineHeight(), 24 * 1.15f, 24 * 0.1f);
}

} // namespace
