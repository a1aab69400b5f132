// The "en-US" title case of the radial buttons' names.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/TextInfo.h"

namespace {

// Only a word wholly in capitals is kept; "zOOM" is mixed, so its tail is lowered. An apostrophe
// does not begin a new word, and repeated spaces are preserved.
TEST(TextInfo, TitleCaseCapitalisesEachWordAndLeavesWordsInCapitalsAsTheyAre) {
    const Engine::TextInfo english("en-US");
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"HURRY", "HURRY"},
        {"hurry me", "Hurry Me"},
        {"zOOM out", "Zoom Out"},
        {"_S001_NAME", "_S001_NAME"},
        {"it's here", "It's Here"},
        {"", ""},
        {"  two  spaces", "  Two  Spaces"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(english.ToTitleCase(c.text), c.expected) << c.text;
}

// The constructor throws instead of falling back to the English rules.
TEST(TextInfo, AnUnknownCultureIsRefused) {
    EXPECT_THROW(Engine::TextInfo("fr-FR"), std::invalid_argument);
}

} // namespace
