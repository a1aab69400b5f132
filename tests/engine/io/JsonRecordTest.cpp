/*
 * Exercises reading and writing records as JSON through small structs whose fields are listed in a
 * ROOSTEL_RECORD macro. ToJson turns a record into text; FromJsonOverwrite reads text over an
 * existing record, and FromValueOverwrite does the same from an already parsed tree. A read
 * touches just the fields whose keys are present, and a refused read puts the record back and
 * names the offending path. The later structs cover recursion, shared pointers, fixed arrays and
 * defaults that are costly to make.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace {

// Saved as an integer, so Calm appears as 0 in the text and a boolean is refused when read back.
enum class Mood { Calm = 0, Happy = 3 };

struct Inner {
    int Count = 0;
    std::string Label;
    ROOSTEL_RECORD(Inner, Count, Label)
};

struct Base {
    std::string InstanceID;
    std::string DataID;
    ROOSTEL_RECORD(Base, InstanceID, DataID)
};

// One field of each basic kind, a nested record and a list of records. The macro's list, not the
// declarations, decides what is saved; the base is named separately and its fields are written
// first.
struct Sample : Base {
    std::int64_t Stamp = 0;
    float Ratio = 0.0f;
    bool Flag = false;
    Mood State = Mood::Calm;
    std::vector<std::string> Steps;
    Inner Nested;
    std::vector<Inner> Items;
    int NotSaved = 7; // not listed, never written
    ROOSTEL_RECORD_DERIVED(Sample, Base, Stamp, Ratio, Flag, State, Steps, Nested, Items)
};

using Engine::Json::FromJsonOverwrite;
using Engine::Json::ToJson;

} // namespace

TEST(JsonRecord, WritesBaseFieldsFirstAndEveryFieldInOrder) {
    Sample sample;
    EXPECT_EQ(ToJson(sample), R"({"InstanceID":"","DataID":"","Stamp":0,"Ratio":0.0,"Flag":false,"State":0,)"
                              R"("Steps":[],"Nested":{"Count":0,"Label":""},"Items":[]})");
}

TEST(JsonRecord, RoundTripIsByteForByteWithExactStampsAndFloats) {
    Sample sample;
    sample.InstanceID = "0f8fad5b-d9cb-469f-a165-70867728950e";
    // Far above 2^53, about 9.007e15, so passing through a double would change the last digits.
    sample.Stamp = 1767225600123456789LL;
    sample.Ratio = 0.8f;
    sample.State = Mood::Happy;
    sample.Steps = {"Sleep", "Feed"};
    sample.Items = {{1, "a"}, {2, "b"}};
    for (bool pretty : {false, true}) {
        std::string text = ToJson(sample, pretty);
        // 0.8f widened to double is about 0.80000001, so finding no "0.800000" shows that the
        // shortest float text is written.
        EXPECT_NE(text.find("0.8"), std::string::npos);
        EXPECT_EQ(text.find("0.800000"), std::string::npos);
        Sample fresh;
        ASSERT_TRUE(FromJsonOverwrite(text, fresh));
        EXPECT_EQ(fresh.Stamp, sample.Stamp);
        EXPECT_EQ(fresh.Ratio, 0.8f);
        EXPECT_EQ(ToJson(fresh, pretty), text);
    }
}

TEST(JsonRecord, WholeNumbersWrittenAsFloatsReadUpToTheTypesLimits) {
    Sample sample;
    ASSERT_TRUE(
        FromJsonOverwrite(R"({"Stamp":-9.2e18,"Items":[{"Count":-2147483648.0},{"Count":2.0e9}]})", sample));
    // The 64-bit minimum is about -9.223e18, so -9.2e18 still fits; -9.3e18 is among the refused
    // values in the bad-input test.
    EXPECT_EQ(sample.Stamp, -9'200'000'000'000'000'000LL);
    ASSERT_EQ(sample.Items.size(), 2u);
    // Written as a subtraction because 2147483648 does not fit in an int before the minus sign is
    // applied.
    EXPECT_EQ(sample.Items[0].Count, -2147483647 - 1);
    EXPECT_EQ(sample.Items[1].Count, 2'000'000'000);
}

TEST(JsonRecord, ReadingOverwritesPresentKeysOnly) {
    Sample sample;
    sample.DataID = "_B001";
    sample.Steps = {"one", "two", "three"};
    sample.Nested = {5, "kept"};
    ASSERT_TRUE(FromJsonOverwrite(
        R"({"Steps":["x"],"Nested":{"Count":9},"Unknown":{"deep":[1,2]},"Flag":true})", sample));
    EXPECT_EQ(sample.DataID, "_B001");                      // missing key keeps its value
    EXPECT_EQ(sample.Steps, std::vector<std::string>{"x"}); // list replaced whole
    EXPECT_EQ(sample.Nested.Count, 9);
    EXPECT_EQ(sample.Nested.Label, "kept"); // nested records are read over too
    EXPECT_TRUE(sample.Flag);
    EXPECT_EQ(sample.NotSaved, 7);
}

TEST(JsonRecord, BadInputFailsAndLeavesTheRecordUntouched) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Range cases: 3e9 exceeds an int's 2147483647, 18446744073709551615 fits only an unsigned
    // 64-bit integer, and 1e300 fits neither. Paths start at $ and count list entries from 0, so a
    // bad second item is $.Items[1]. In the last case the null Nested passes, and State is what
    // gets reported.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"Stamp":1} {})", "not valid JSON"},
        {R"({"Unknown":[1 2],"Stamp":1})", "not valid JSON"}, // checked even where nothing is read
        {R"({"DataID":"_B002","Stamp":"soon"})", "\"$.Stamp\" is not an integer"},
        {R"({"Items":[{"Count":1},{"Count":"x"}]})", "\"$.Items[1].Count\" is not an integer"},
        {R"({"Items":[{"Count":3e9}]})", "\"$.Items[0].Count\" is not an integer"},
        {R"({"Items":[{"Count":3000000000}]})", "\"$.Items[0].Count\" is not an integer"},
        {R"({"Stamp":18446744073709551615})", "\"$.Stamp\" is not an integer"},
        {R"({"Stamp":123456789012345678901234567890})", "\"$.Stamp\" is not an integer"},
        {R"({"Stamp":1e300})", "\"$.Stamp\" is not an integer"},
        {R"({"Stamp":-9.3e18})", "\"$.Stamp\" is not an integer"},
        // Fields before the bad one were already replaced: they are put back.
        {R"({"DataID":"_B002","Ratio":2,"Steps":["a"],"Nested":{"Count":4,"Label":5}})",
         "\"$.Nested.Label\" is not a string"},
        {R"({"Nested":null,"Items":[{"Label":"x"}],"State":true})", "\"$.State\" is not an integer"},
    };
    for (const auto& c : cases) {
        Sample sample;
        sample.DataID = "_B001";
        sample.Steps = {"kept"};
        sample.Nested = {3, "kept"};
        sample.Items = {{1, "kept"}};
        // The whole record is compared as text, so a partial change to any saved field would show;
        // NotSaved is outside this check.
        const std::string before = ToJson(sample);
        std::string error;
        EXPECT_FALSE(FromJsonOverwrite(c.text, sample, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(ToJson(sample), before) << c.text;
    }
}

TEST(JsonRecord, RepeatedKeysTakeTheLastAndHugeNumbersOutsideFieldsAreJson) {
    Sample sample;
    sample.Nested = {9, "kept"};
    ASSERT_TRUE(FromJsonOverwrite(
        R"({"Stamp":"x","Stamp":5,"Nested":{"Count":1},"Nested":{"Label":"y"},"Big":123456789012345678901234567890})",
        sample));
    EXPECT_EQ(sample.Stamp, 5);
    // Count stays 9, not 1: the first Nested object is dropped whole rather than merged with the
    // second.
    EXPECT_EQ(sample.Nested.Count, 9);
    EXPECT_EQ(sample.Nested.Label, "y");
}

namespace {

struct Branch {
    std::vector<Branch> Children;
    ROOSTEL_RECORD(Branch, Children)
};

// Nested(2, "[", "]") gives "[[]]"; a depth of 0 gives an empty text.
std::string Nested(int depth, const std::string& open, const std::string& close) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

} // namespace

TEST(JsonRecord, DeepNestingIsARefusedReadNotACrash) {
    Sample sample;
    sample.DataID = "_B001";
    std::string error;
    // The limit holds even under an unknown key, whose value is checked but not stored. One call
    // per level at 100000 levels could exhaust the stack.
    EXPECT_FALSE(FromJsonOverwrite(R"({"Unknown":)" + Nested(100000, "[", "]") + "}", sample, &error));
    EXPECT_EQ(error, "not valid JSON: nested deeper than 256 levels");
    EXPECT_EQ(sample.DataID, "_B001");

    // A tree parsed elsewhere can be deeper than any text this reader parses.
    const auto deep =
        Engine::Json::Value::parse(R"({"Children":[)" + Nested(5000, R"({"Children":[)", "]}") + "]}");
    Branch branch;
    // The message has no "not valid JSON" prefix because the tree was parsed already; the depth
    // limit is applied again while filling the record.
    EXPECT_FALSE(Engine::Json::FromValueOverwrite(deep, branch, &error));
    EXPECT_EQ(error, "nested deeper than 256 levels");
    EXPECT_TRUE(branch.Children.empty());
    ASSERT_TRUE(FromJsonOverwrite(R"({"Children":[{"Children":[]},{}]})", branch));
    EXPECT_EQ(branch.Children.size(), 2u);
}

TEST(JsonRecord, IndentedTextAndEscapesAreLaidOutExactly) {
    Sample sample;
    sample.InstanceID = "a\"b\\c\n\t\x01\x7f\xc3\xa9";
    sample.Items = {{1, ""}};
    EXPECT_EQ(ToJson(sample, true), "{\n"
                                    R"(    "InstanceID": "a\"b\\c\n\t\u0001)"
                                    "\x7f\xc3\xa9\",\n"
                                    R"(    "DataID": "",)"
                                    "\n"
                                    R"(    "Stamp": 0,)"
                                    "\n"
                                    R"(    "Ratio": 0.0,)"
                                    "\n"
                                    R"(    "Flag": false,)"
                                    "\n"
                                    R"(    "State": 0,)"
                                    "\n"
                                    R"(    "Steps": [],)"
                                    "\n"
                                    R"(    "Nested": {)"
                                    "\n"
                                    R"(        "Count": 0,)"
                                    "\n"
                                    R"(        "Label": "")"
                                    "\n"
                                    "    },\n"
                                    R"(    "Items": [)"
                                    "\n"
                                    "        {\n"
                                    R"(            "Count": 1,)"
                                    "\n"
                                    R"(            "Label": "")"
                                    "\n"
                                    "        }\n"
                                    "    ]\n"
                                    "}");
    // The byte 0xff cannot occur in UTF-8, so writing throws instead of producing invalid JSON.
    sample.DataID = "\xff";
    EXPECT_THROW(ToJson(sample), Engine::Json::RecordError);
}

namespace {

struct Shelf {
    std::array<bool, 3> Flags{};
    Engine::Vec3 Offset;
    std::vector<std::shared_ptr<Inner>> Shared;
    ROOSTEL_RECORD(Shelf, Flags, Offset, Shared)
};

} // namespace

TEST(JsonRecord, FixedArraysVectorsAndSharedRecordsRoundTrip) {
    Shelf shelf;
    shelf.Flags = {true, false, true};
    shelf.Offset = {0.1f, -2.0f, 3.5f};
    // The null entry is written as a default Inner, {"Count":0,"Label":""}, so after reading it is
    // a real object and the null is not recovered.
    shelf.Shared = {std::make_shared<Inner>(Inner{1, "a"}), nullptr};
    const std::string text = ToJson(shelf);
    EXPECT_EQ(text, R"({"Flags":[true,false,true],"Offset":{"x":0.1,"y":-2.0,"z":3.5},)"
                    R"("Shared":[{"Count":1,"Label":"a"},{"Count":0,"Label":""}]})");
    Shelf fresh;
    ASSERT_TRUE(FromJsonOverwrite(text, fresh));
    EXPECT_EQ(ToJson(fresh), text);
    ASSERT_EQ(fresh.Shared.size(), 2u);
    EXPECT_NE(fresh.Shared[1], nullptr); // every element read is an object of its own
}

TEST(JsonRecord, FixedArrayKeepsItsSizeAndVectorKeepsMissingComponents) {
    Shelf shelf;
    shelf.Offset = {1, 2, 3};
    ASSERT_TRUE(FromJsonOverwrite(R"({"Flags":[true],"Offset":{"y":5}})", shelf));
    EXPECT_EQ(shelf.Flags, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(shelf.Offset, (Engine::Vec3{1, 5, 3}));
    // The fourth flag is dropped, since a fixed array has room for three; the shorter list above
    // is accepted as well.
    ASSERT_TRUE(FromJsonOverwrite(R"({"Flags":[false,true,true,true]})", shelf));
    EXPECT_EQ(shelf.Flags, (std::array<bool, 3>{false, true, true}));
    EXPECT_FALSE(FromJsonOverwrite(R"({"Offset":[1,2,3]})", shelf));
}

namespace {

// A record whose default identity costs to make, counted; and one that holds another as a member.
struct Tagged {
    // Counts calls of Make across Tagged and types built on it, so a test must reset it to 0 right
    // before the read it measures.
    static inline int made = 0;
    static std::string Make() { return "made-" + std::to_string(++made); }

    Tagged() : Id(Make()) {}
    // Leaves Id empty without calling Make; FillBlanks supplies it later if the text had no "Id".
    // An "Id" given as "" or null counts as read and stays empty.
    explicit Tagged(Engine::Json::BlankForReading) {}
    template <class WasRead> void FillBlanks(const WasRead& wasRead) {
        if (!wasRead("Id")) Id = Make();
    }

    std::string Id;
    int Size = 0;
    ROOSTEL_RECORD(Tagged, Id, Size)
};

struct Pair : Tagged {
    Pair() = default;
    // The blank is passed on to Guest too; default-constructed, Guest would call Make even when
    // the text gives its Id.
    explicit Pair(Engine::Json::BlankForReading blank) : Tagged(blank), Guest(blank) {}
    Tagged Guest;
    ROOSTEL_RECORD_DERIVED(Pair, Tagged, Guest)
};

struct Rack {
    std::vector<Tagged> List;
    std::vector<std::shared_ptr<Pair>> Shared;
    std::map<std::string, Tagged> ByName;
    ROOSTEL_RECORD(Rack, List, Shared, ByName)
};

// The identities of a rack in order, a made one as "*".
std::vector<std::string> Ids(const Rack& rack) {
    std::vector<std::string> ids;
    const auto add = [&](const Tagged& tagged) {
        // rfind with position 0 matches only at the start, so "made-7" becomes "*" and the
        // expected lists need not know the counter.
        ids.push_back(tagged.Id.rfind("made-", 0) == 0 ? "*" : tagged.Id);
    };
    for (const Tagged& tagged : rack.List)
        add(tagged);
    for (const auto& pair : rack.Shared) {
        add(*pair);
        add(pair->Guest);
    }
    for (const auto& [name, tagged] : rack.ByName)
        add(tagged);
    return ids;
}

} // namespace

TEST(JsonRecord, NewEntriesMakeTheirCostlyDefaultsOnlyWhenTheTextLacksTheKey) {
    struct Case {
        const char* text;
        std::vector<std::string> ids;
        int made;
    };
    // In the shared case, "q" lacks a Guest (1 made), the third entry lacks both identities (2
    // more) and "s" has a null Guest (1 more), giving 4. A null record is thus filled like a
    // missing one, unlike a null Id.
    const Case cases[] = {
        {R"({"List":[{"Id":"a"},{"Size":2}]})", {"a", "*"}, 1},
        {R"({"List":[{"Id":""},{"Id":null}]})", {"", ""}, 0}, // given, though empty
        {R"({"ByName":{"x":{"Id":"x1"},"y":{}}})", {"x1", "*"}, 1},
        // Shared entries and the member of one: given, absent, given without the key, null.
        {R"({"Shared":[{"Id":"p","Guest":{"Id":"g"}},{"Id":"q"},{"Guest":{"Size":1}},{"Id":"s","Guest":null}]})",
         {"p", "g", "q", "*", "*", "*", "s", "*"},
         4},
    };
    for (const Case& c : cases) {
        for (const bool fromTree : {false, true}) {
            SCOPED_TRACE(std::string(c.text) + (fromTree ? " (tree)" : ""));
            Rack rack;
            Tagged::made = 0;
            ASSERT_TRUE(fromTree ? Engine::Json::FromValueOverwrite(Engine::Json::Value::parse(c.text), rack)
                                 : FromJsonOverwrite(c.text, rack));
            EXPECT_EQ(Ids(rack), c.ids);
            EXPECT_EQ(Tagged::made, c.made);
        }
    }

    // A record read over keeps what the text does not give, costly or not.
    Tagged kept;
    kept.Id = "kept";
    // Reset here because constructing kept already called Make once.
    Tagged::made = 0;
    ASSERT_TRUE(FromJsonOverwrite(R"({"Size":3})", kept));
    EXPECT_EQ(kept.Id, "kept");
    EXPECT_EQ(Tagged::made, 0);
}
