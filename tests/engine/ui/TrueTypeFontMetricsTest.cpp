/*
 * Loads real font files and checks their measurements against the numbers stored in them. Asking
 * for size 2048, the font's units per em, makes each advance come out in the font's own units, so
 * the expected values are whole numbers. The second test feeds the loader files it cannot use and
 * expects a null result and a logged reason.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/Files.h"
#include "engine/ui/TrueTypeFontMetrics.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using Engine::LogLevel;
using Engine::TrueTypeFontMetrics;

namespace {

const std::filesystem::path kFonts = "/usr/share/fonts/truetype/liberation2";

TEST(TrueTypeFontMetrics, MeasuresTheBuiltInFontAsItsFileDeclares) {
    // The fonts come from a system package, so a machine without it skips the test instead of
    // failing it.
    if (!std::filesystem::exists(kFonts / "LiberationSans-Regular.ttf"))
        GTEST_SKIP() << "fonts-liberation2 missing";
    auto metrics =
        TrueTypeFontMetrics::Load(kFonts / "LiberationSans-Regular.ttf", kFonts / "LiberationSans-Bold.ttf");
    ASSERT_NE(metrics, nullptr);

    // The face keeps the widths of the font it stands in for: 'a' 1139, space 569 of 2048 units.
    EXPECT_FLOAT_EQ(metrics->GetAdvance(U'a', 2048, false), 1139);
    EXPECT_FLOAT_EQ(metrics->GetAdvance(U' ', 2048, false), 569);
    EXPECT_GT(metrics->GetAdvance(U'W', 20, false), metrics->GetAdvance(U'i', 20, false));
    // Advances scale in proportion to the size, so they are not rounded to whole pixels.
    EXPECT_FLOAT_EQ(metrics->GetAdvance(U'a', 40, false), 2 * metrics->GetAdvance(U'a', 20, false));
    EXPECT_FLOAT_EQ(metrics->GetAdvance(U'm', 2048, false), 1706);
    EXPECT_FLOAT_EQ(metrics->GetAdvance(U'm', 2048, true), 1821); // from the bold face
    EXPECT_GT(metrics->GetAdvance(U'\u20AC', 20, false), 0);      // beyond ASCII
    EXPECT_FLOAT_EQ(metrics->GetLineHeight(2048), 2355);          // ascender + descender + line gap
}

TEST(TrueTypeFontMetrics, UnusableFilesAreLoggedAndRefused) {
    TestSupport::LogCapture log;
    TestSupport::TempDir folder;
    // The length is given because the bytes start with a zero, at which a plain C string would
    // end.
    ASSERT_TRUE(Engine::Files::WriteTextAtomic(folder.Path() / "fake.ttf", std::string("\0\1\0\0\0\7", 6)));

    EXPECT_EQ(TrueTypeFontMetrics::Load(folder.Path() / "missing.ttf"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Font file cannot be read"));
    EXPECT_EQ(TrueTypeFontMetrics::Load(folder.Path() / "fake.ttf"), nullptr); // claims 7 tables, has none
    EXPECT_TRUE(log.Contains(LogLevel::Error, "fake.ttf is not usable"));
}

} // namespace
