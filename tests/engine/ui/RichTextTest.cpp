/*
 * Parses marked-up strings and compares the resulting runs, field by field, with hand-built ones.
 * Each table row carries a source string, the runs expected from it and a character count, and a
 * single parameterised test body checks them all. A run ends where the colour or the weight
 * changes, and a sprite forms a run of its own that counts as one character. Markup that cannot be
 * understood stays in the text and is counted letter by letter.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

using Engine::Colour;
using Engine::RichText;
using Engine::TextRun;

namespace {

TextRun Plain(std::string text, std::optional<Colour> colour = std::nullopt, bool bold = false) {
    TextRun run;
    run.text = std::move(text);
    run.colour = colour;
    run.bold = bold;
    return run;
}

// A sprite run leaves its text empty. A sprite given by index has an empty name, and one given by
// name has index -1, so the two forms compare as different runs.
TextRun Glyph(std::string name, int index, std::optional<Colour> colour = std::nullopt) {
    TextRun run;
    run.kind = TextRun::Kind::Sprite;
    run.spriteName = std::move(name);
    run.spriteIndex = index;
    run.colour = colour;
    return run;
}

struct ParseCase {
    std::string name;
    std::string source;
    std::vector<TextRun> runs;
    int characters;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as ParseCase. A failing case then prints its name instead of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

class RichTextParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParsing, SplitsIntoRunsAndGlyphs) {
    const ParseCase& c = GetParam();
    RichText parsed = RichText::Parse(c.source);
    EXPECT_EQ(parsed.GetRuns(), c.runs);
    EXPECT_EQ(parsed.GetCharacterCount(), c.characters);
}

// Channels run from 0 to 1: FF becomes 1, and alpha becomes 1 although the tag gives none.
const Colour kRed{1, 0, 0, 1};
const Colour kGreen{0, 1, 0, 1};

// The lambda at the end turns each case's name into a test name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParsing,
    ::testing::Values(
        ParseCase{"PlainText", "Hello", {Plain("Hello")}, 5},
        ParseCase{"ColourRun", "a<color=#FF0000>b</color>c", {Plain("a"), Plain("b", kRed), Plain("c")}, 3},
        ParseCase{"NestedColoursAndBold",
                  "<b>x<color=#00FF00>y<color=red>z</color>w</color></b>",
                  {Plain("x", std::nullopt, true), Plain("y", kGreen, true), Plain("z", kRed, true),
                   Plain("w", kGreen, true)},
                  4},
        ParseCase{"SpriteByIndexAsAPrice", "<sprite index=1> 25", {Glyph("", 1), Plain(" 25")}, 4},
        ParseCase{"SpriteShortIndexForm", "<sprite=2>", {Glyph("", 2)}, 1},
        ParseCase{"SpriteByQuotedName",
                  "Tap <sprite name=\"coin\">!",
                  {Plain("Tap "), Glyph("coin", -1), Plain("!")},
                  6},
        ParseCase{"SpriteTakesTheColourAround",
                  "<color=#FF0000><sprite name=star></color>",
                  {Glyph("star", -1, kRed)},
                  1},
        ParseCase{"TagsAreCaseInsensitive",
                  "<B>a</B><COLOR=#ff0000>b</COLOR>",
                  {Plain("a", std::nullopt, true), Plain("b", kRed)},
                  2},
        ParseCase{"UnknownTagStaysAsText", "a<i>b</i>", {Plain("a<i>b</i>")}, 9},
        ParseCase{"BadColourStaysAsText", "<color=#GG0000>x", {Plain("<color=#GG0000>x")}, 16},
        ParseCase{"SpriteWithoutNameOrIndexStaysAsText", "<sprite index=x>", {Plain("<sprite index=x>")}, 16},
        ParseCase{"UnclosedTagRunsToTheEnd", "<b>bold", {Plain("bold", std::nullopt, true)}, 4},
        ParseCase{"StrayClosingTagIsDropped", "a</color>b</b>", {Plain("a"), Plain("b")}, 2},
        ParseCase{"LoneAngleBracket", "1 < 2", {Plain("1 < 2")}, 5},
        ParseCase{"MultiByteCharactersCountOnce",
                  "Caf\xC3\xA9 \xE2\x82\xAC",
                  {Plain("Caf\xC3\xA9 \xE2\x82\xAC")},
                  6}),
    [](const auto& param) { return param.param.name; });

// Plain text drops the tags and the sprite, but the space between them stays, hence "x " with its
// trailing blank.
TEST(RichText, PlainModeKeepsTagsAsText) {
    RichText plain = RichText::Plain("<b>x</b>");
    EXPECT_EQ(plain.GetRuns(), std::vector<TextRun>{Plain("<b>x</b>")});
    EXPECT_EQ(RichText::Parse("<b>x</b> <sprite index=0>").GetPlainText(), "x ");
}

} // namespace
