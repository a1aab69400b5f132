/*
 * Checks how a glyph sheet turns a sprite run of rich text, given by index or by name, into a
 * picture. The first test supplies its own ids and a lookup that counts its calls; the second
 * takes the sheet as it is by default. ByIndex and ByName build the smallest run that the sheet
 * can resolve.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/PlaceholderGlyphs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RichText.h"
#include "engine/window/SpriteGlyphSheet.h"

using namespace Engine;

namespace {

TextRun ByIndex(int index) {
    TextRun run;
    run.kind = TextRun::Kind::Sprite;
    run.spriteIndex = index;
    return run;
}

TextRun ByName(std::string name) {
    TextRun run;
    run.kind = TextRun::Kind::Sprite;
    run.spriteName = std::move(name);
    return run;
}

TEST(SpriteGlyphSheet, TheLookupAnswersFirstOncePerIdAndPlaceholdersStandInForWhatItLacks) {
    auto art = Sprite::Create(std::make_shared<Texture>(4, 4), {});
    std::map<std::string, int, std::less<>> asked;
    SpriteGlyphSheet sheet({"coin", "feather", "", "star"}, [&](std::string_view id) {
        ++asked[std::string(id)];
        return id == "coin" ? art : nullptr;
    });

    // Repeated so that a result that was not kept would show up as a count above 1 below.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(sheet(ByIndex(0)), art);
        EXPECT_EQ(sheet(ByName("coin")), art);
        auto feather = sheet(ByIndex(1));
        ASSERT_NE(feather, nullptr);
        EXPECT_EQ(feather->GetName(), "feather");
        EXPECT_EQ(feather, sheet(ByIndex(1))); // drawn once, kept
        EXPECT_EQ(sheet(ByIndex(2)), nullptr); // unused
        EXPECT_EQ(sheet(ByIndex(3)), nullptr); // no art and no placeholder
        // Indices past either end of the four ids give null instead of failing.
        EXPECT_EQ(sheet(ByIndex(4)), nullptr);
        EXPECT_EQ(sheet(ByIndex(-1)), nullptr);
    }
    // Coin was requested by index and by name yet looked up once. Star is there once too, so a
    // failed lookup is remembered as well, and the empty id never reaches the lookup.
    EXPECT_EQ(asked, (std::map<std::string, int, std::less<>>{{"coin", 1}, {"feather", 1}, {"star", 1}}));
}

TEST(SpriteGlyphSheet, TheDefaultSheetHasAPictureForEveryGlyphTheGameUses) {
    SpriteGlyphSheet sheet;
    for (int index : {0, 1, 3, 5}) {
        auto sprite = sheet(ByIndex(index));
        ASSERT_NE(sprite, nullptr) << index;
        EXPECT_EQ(sprite->GetTexture()->GetWidth(), PlaceholderGlyphs::kPixels) << index;
        // Round pictures on clear: the corners show through, the middle does not.
        EXPECT_EQ(sprite->GetTexture()->GetPixel(0, 0).a, 0.0f) << index;
        EXPECT_GT(
            sprite->GetTexture()->GetPixel(PlaceholderGlyphs::kPixels / 2, PlaceholderGlyphs::kPixels / 3).a,
            0.9f)
            << index;
    }
}

} // namespace
