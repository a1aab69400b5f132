/*
 * Checks the helpers for lists, maps, sets, JSON text and strings, mostly with literal inputs and
 * results. Random helpers draw from the shared Engine::Random, so the tests either script its
 * values or seed it to get repeatable results. Much of the attention goes to empty input, where
 * some helpers answer a default value and others throw.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Random.h"
#include "shared/extensions/DictionaryExtensions.h"
#include "shared/extensions/HashsetExtensions.h"
#include "shared/extensions/JsonHelper.h"
#include "shared/extensions/ListExtensions.h"
#include "shared/extensions/StringExtensions.h"

using namespace Tarnwick::Extensions;

namespace {

// Scripts the shared random source for one scope. The destructor clears the script even when an
// assertion leaves the test early, so later tests do not draw from it.
struct RandomScript {
    explicit RandomScript(std::vector<double> values) { Engine::Random::Script(std::move(values)); }
    ~RandomScript() { Engine::Random::ClearScript(); }
};

// The record macro names the fields for JSON; their order there is the order of the keys in the
// expected text.
struct Entry {
    std::string Name;
    int Count = 0;
    ROOSTEL_RECORD(Entry, Name, Count)
};

// Walks a sequence to its end and copies it, which makes a lazy sequence carry out its draws.
template <class Sequence> std::vector<std::string> Collect(const Sequence& sequence) {
    return std::vector<std::string>(sequence.begin(), sequence.end());
}

} // namespace

TEST(ListExtensions, PopsAndPicks) {
    std::vector<std::string> list = {"a", "bb", "c", "dd"};
    EXPECT_EQ(ListExtensions::PopFirstOrDefault(list, [](const std::string& s) { return s.size() == 2; }),
              "bb");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "c", "dd"})) << "the later match stays";
    EXPECT_EQ(ListExtensions::PopFirstOrDefault(list, [](const std::string& s) { return s == "zz"; }), "");
    // Three items are left, so index 3 is just past the end; the throw must leave the list as it
    // was.
    EXPECT_THROW(ListExtensions::Pop(list, 3), std::out_of_range);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(ListExtensions::Pop(list, 1), "c");

    {
        // The list is now {"a", "dd"} and the scripted 1 is used as the index. One item stays
        // behind, which the last check of this test relies on.
        RandomScript script({1});
        EXPECT_EQ(ListExtensions::PopRandom(list), "dd");
    }
    std::vector<std::string> empty;
    EXPECT_EQ(ListExtensions::PopRandom(empty), "");
    // Written as try and catch because the message is checked too, which EXPECT_THROW cannot do.
    try {
        ListExtensions::PopRandomStruct(empty);
        ADD_FAILURE() << "an empty list must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "List is empty.");
    }
    EXPECT_EQ(ListExtensions::RandomItem(std::vector<Engine::Colour>{}), Engine::Colour(0, 0, 0, 0));
    // A bare nullptr has no element type to deduce, so the cast supplies one.
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(list));
}

TEST(ListExtensions, UniqueRandomItemsDrawDistinctPositionsLazily) {
    const std::vector<std::string> items = {"x", "y", "z"};
    // Asking for as many items as there are, or more, gives each item once in the original order;
    // 5 yields three items.
    for (int count : {3, 5})
        EXPECT_EQ(Collect(ListExtensions::UniqueRandomItems(items, count)), items) << count;
    EXPECT_TRUE(Collect(ListExtensions::UniqueRandomItems(items, 0)).empty());
    EXPECT_TRUE(Collect(ListExtensions::UniqueRandomItems(std::vector<std::string>{}, 2)).empty());

    // The second draw repeats position 2 and is drawn again.
    RandomScript script({2, 2, 2, 0});
    // Traced: 2 takes "z", the next two values are rejected as already used, and 0 takes "x".
    EXPECT_EQ(Collect(ListExtensions::UniqueRandomItems(items, 2)), (std::vector<std::string>{"z", "x"}));
}

TEST(ListExtensions, ShuffleGivesEveryOrderEquallyOften) {
    // The fixed seed makes the counts the same on each run. Each of the 3! = 6 orders is expected
    // 10000 times, give or take 500; the standard deviation is about 91, so an even shuffle stays
    // well inside.
    Engine::Random::InitState(99);
    const std::vector<int> deck = {0, 1, 2};
    std::map<std::vector<int>, int> seen;
    const int draws = 60000;
    for (int i = 0; i < draws; ++i)
        ++seen[ListExtensions::Shuffle(deck)];
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, draws / 6, draws / 6 * 0.05) << order[0] << order[1] << order[2];
    EXPECT_EQ(deck, (std::vector<int>{0, 1, 2})) << "the input is not changed";
}

TEST(ListExtensions, JoinsIntoText) {
    EXPECT_EQ(ListExtensions::ToString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(ListExtensions::ToString(std::vector<int>{}, ", "), "");
}

TEST(DictionaryAndSetExtensions, RemoveInBulk) {
    std::map<std::string, int> dict = {{"a", 1}, {"b", 2}, {"c", 3}};
    // A key that is not in the map is passed over, so only "a" goes.
    DictionaryExtensions::RemoveKeys(dict, std::vector<std::string>{"a", "missing"});
    EXPECT_EQ(dict.size(), 2u);
    DictionaryExtensions::RemoveWhere(dict, [](const auto&) { return true; });
    EXPECT_TRUE(dict.empty());

    std::set<int> set = {1};
    HashsetExtensions::AddRange(set, std::vector<int>{1, 2, 2, 3});
    EXPECT_EQ(set, (std::set<int>{1, 2, 3}));
}

TEST(JsonHelper, CarriesListsAsAnItemsObject) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<Entry>{}), R"({"Items":[]})");
    EXPECT_TRUE(JsonHelper::FromJson<Entry>(R"({"Items":[]})").empty());

    const std::vector<Entry> entries = {{"seeds", 3}, {"nests", 1}};
    const std::string text = JsonHelper::ToJson(entries);
    EXPECT_EQ(text, R"({"Items":[{"Name":"seeds","Count":3},{"Name":"nests","Count":1}]})");
    auto back = JsonHelper::FromJson<Entry>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Name, "nests");

    // A missing Items key, text that does not parse and a value of the wrong type all surface as
    // the same exception type, so callers need to catch only one.
    for (const char* bad : {R"({"Other":[]})", "not json", R"({"Items":[{"Count":"three"}]})"}) {
        EXPECT_THROW(JsonHelper::FromJson<Entry>(bad), std::invalid_argument) << bad;
    }
}

TEST(StringExtensions, SmallTextHelpers) {
    EXPECT_EQ(StringExtensions::AddSpacesToSentence("HelloWorld", false), "Hello World");
    // With the flag set, a run of capitals stays together and the space goes before its last
    // letter, which starts the next word.
    EXPECT_EQ(StringExtensions::AddSpacesToSentence("NewABCTest", true), "New ABCTest");
    EXPECT_EQ(StringExtensions::AddSpacesToSentence("Hello World", false), "Hello World");
    EXPECT_EQ(StringExtensions::AddSpacesToSentence("", false), "");
    EXPECT_EQ(StringExtensions::RemoveWhitespace("a b\tc\n"), "abc");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase("bird"), "Bird");
    EXPECT_EQ(StringExtensions::FirstLetterToUpperCase(""), "");
    EXPECT_TRUE(StringExtensions::CaseInsensitiveContains("Bird House", "house",
                                                          StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(StringExtensions::CaseInsensitiveContains("Bird House", "house", StringComparison::Ordinal));
}
