/*
 * Tests a checker that validates JSON text and hands out top-level members as slices of the
 * original spelling. Validity is compared with the engine's parser, while the nesting limit and
 * the member lookup have expected values written out here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonRecord.h"
#include "tools/platform-service/JsonText.h"

namespace {

using Tools::JsonText;

// Nested(2) gives [[1]]; `depth` counts the brackets around `inner`.
std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}

} // namespace

// The stored world goes out as the text that came in, so the check must accept exactly what a
// parser accepts: each shape is held against nlohmann's own verdict.
TEST(JsonText, AcceptsExactlyWhatTheParserAccepts) {
    // Raw strings pass their backslashes on to the JSON reader, while the \x escapes in ordinary
    // strings put real bytes into the text. The last ones are malformed UTF-8: an overlong form,
    // an encoded surrogate, a code point above U+10FFFF, a cut-off sequence and a byte that UTF-8
    // never uses.
    const std::string cases[] = {
        R"({"a":1,"b":[true,false,null],"c":{"d":"e"}})", " \t\r\n{ \"a\" : [ 1 , 2 ] }\n",
        R"([-0, 0.5, 1e5, 1E-5, -12.25e+3])", R"("caf\u00e9 \ud83d\ude00 \"quoted\" \\ \/ \b\f\n\r\t")",
        "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"", R"({})", R"([])", R"({"":{}})", "0", "true",
        // refused
        "", " ", "{", "}", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "[01]", "[1.]", "[.5]", "[1e]", "[+1]",
        "[tru]", "[nul]", "[1] [2]", "{\"a\":1}}", "[\"\\x\"]", "[\"\\u12\"]", R"(["\ud800"])",
        R"(["\udc00"])", R"(["\ud800\u0041"])", "[\"tab\there\"]", "[\"open]", "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "\"\xff\""};
    // No verdict is written down, so the two groups above merely guide the reader.
    for (const std::string& text : cases)
        EXPECT_EQ(JsonText::Check(text).Fault() == JsonText::Problem::None, Engine::Json::Value::accept(text))
            << text;
}

TEST(JsonText, RefusesNestingPastTheLimitWhereverItIs) {
    // An object counts as a level too: inside one, Nested(limit - 1) just fits and Nested(limit)
    // is one too deep. The unclosed text must report its depth, not the missing brackets. At
    // 100,000 levels, a checker that recursed without a bound could exhaust the stack.
    const int limit = JsonText::kMaxDepth;
    struct Case {
        std::string text;
        JsonText::Problem fault;
    } cases[] = {
        {Nested(limit), JsonText::Problem::None},
        {Nested(limit + 1), JsonText::Problem::TooDeep},
        {Nested(100'000), JsonText::Problem::TooDeep},
        {std::string(100'000, '['), JsonText::Problem::TooDeep}, // never closed
        {"{\"a\":" + Nested(limit - 1) + ",\"b\":" + Nested(limit) + "}", JsonText::Problem::TooDeep},
        // brackets and escaped quotes inside strings are text, not nesting
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", JsonText::Problem::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonText::Check(c.text).Fault(), c.fault) << c.text.substr(0, 40);
}

TEST(JsonText, FindsTopLevelMembersAsTheyCame) {
    const std::string text =
        R"({ "userGame" : {"public":{"level":2}} , "userGameBucket":{"Name":"caf\u00e9","Coins":1.50},)"
        R"("nested":{"userGameBucket":0},"twice":1,"tw\u0069ce":[2]})";
    const JsonText json = JsonText::Check(text);
    ASSERT_TRUE(json.IsObject());
    EXPECT_EQ(json.Member("userGame"), R"({"public":{"level":2}})");
    // The member of the same name inside "nested" comes later but must not replace this one.
    EXPECT_EQ(json.Member("userGameBucket"), R"({"Name":"caf\u00e9","Coins":1.50})");
    EXPECT_EQ(json.Member("twice"), "[2]"); // the last of a repeated key, escaped or not
    EXPECT_FALSE(json.Member("level"));
    EXPECT_FALSE(JsonText::Check("[1]").IsObject());
    // Text with a fault yields no members, even those read before the fault.
    EXPECT_FALSE(JsonText::Check("{\"a\":").Member("a"));
}
