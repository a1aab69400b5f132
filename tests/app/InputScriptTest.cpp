// The input script's lines: every step with its arguments, comments and blank lines skipped, and a
// line that is not a step refused with its number.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/InputScript.h"

namespace {

using Quillmere::InputScript;
using Command = InputScript::Command;

TEST(InputScript, ReadsEveryStepInOrderWithItsLine) {
    std::string error;
    auto script = InputScript::Parse("# the privacy dialog\n"
                                     "tap GDPRPrivacyPanel/Toggle\n"
                                     "\n"
                                     "  drag Tree View  -40 12.5  # turn the view\n"
                                     "back\n"
                                     "wait 1.5\n"
                                     "screenshot shots/dialog.png\n"
                                     "wait-log Saved state to \n",
                                     error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->GetSteps();
    // Eight lines give six steps, as the comment line and the blank one add none.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].command, Command::Tap);
    EXPECT_EQ(steps[0].argument, "GDPRPrivacyPanel/Toggle");
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].command, Command::Drag);
    // The name may contain spaces: the last two words are the numbers and what stands before them
    // is the name. The indentation, the doubled space and the trailing comment leave no trace.
    EXPECT_EQ(steps[1].argument, "Tree View");
    EXPECT_EQ(steps[1].delta.x, -40.0f);
    EXPECT_EQ(steps[1].delta.y, 12.5f);
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].command, Command::Back);
    EXPECT_EQ(steps[3].seconds, 1.5f);
    EXPECT_EQ(steps[4].argument, "shots/dialog.png");
    EXPECT_EQ(steps[5].command, Command::WaitLog);
    // The space at the end of the line is trimmed from the text.
    EXPECT_EQ(steps[5].argument, "Saved state to");
    EXPECT_TRUE(script->Takes(Command::Screenshot));
}

// A byte-order mark an editor put first is not part of the first step, and a whole game day is a wait.
TEST(InputScript, SkipsALeadingByteOrderMark) {
    std::string error;
    // The last hex escape ends at the "t", which is no hex digit, so the three bytes stand
    // directly before "tap". 86400 is the largest wait accepted; the table below has 86400.5
    // refused.
    auto script = InputScript::Parse("\xEF\xBB\xBFtap Submit\nwait 86400\n", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->GetSteps().size(), 2u);
    EXPECT_EQ(script->GetSteps()[0].argument, "Submit");
    EXPECT_EQ(script->GetSteps()[0].line, 1);
    EXPECT_EQ(script->GetSteps()[1].seconds, 86400.0f);
}

struct BadLine {
    const char* text;
    const char* error;
};

// GoogleTest uses this to print a case as its text; without it the struct would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const BadLine& line) {
    return out << '"' << line.text << '"';
}

class InputScriptErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheLineAndTheReason) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(GetParam().text, error));
    EXPECT_EQ(error, GetParam().error);
}

// The first row shows that a valid line does not save a script with a bad one after it. "1e9" is
// read as a number and so fails on the limit, not on its form. The cases are named by index
// because the texts hold spaces and signs that a test name may not contain.
INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    ::testing::Values(BadLine{"tap A\nclick B", "line 2: unknown step 'click'"},
                      BadLine{"tap   # nothing to tap", "line 1: tap needs an object's name"},
                      BadLine{"wait soon", "line 1: wait needs a number of seconds of at least 0"},
                      BadLine{"wait -1", "line 1: wait needs a number of seconds of at least 0"},
                      BadLine{"wait 1e9", "line 1: wait takes at most 86400 seconds (one game day)"},
                      BadLine{"wait 86400.5", "line 1: wait takes at most 86400 seconds (one game day)"},
                      BadLine{"\n\ndrag Tree 10",
                              "line 3: drag needs an object's name and two numbers of pixels"},
                      BadLine{"back now", "line 1: back takes nothing after it"},
                      BadLine{"screenshot", "line 1: screenshot needs a file"},
                      BadLine{"wait-log", "line 1: wait-log needs a text"}),
    [](const auto& param) { return "Case" + std::to_string(param.index); });

} // namespace
