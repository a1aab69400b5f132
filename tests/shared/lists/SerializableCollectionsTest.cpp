/*
 * Covers a dictionary kept as an ordered list of pairs and a typed view over a list of base
 * pointers. The dictionary may hold a key twice, so lookup and removal depend on order, and its
 * JSON is that same list. The view keeps no items of its own: additions go to the wrapped list and
 * reads cast on access.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/io/JsonRecord.h"
#include "shared/lists/CastedList.h"
#include "shared/lists/ListExtensions.h"
#include "shared/lists/SerializableDictionary.h"
#include "support/LogCapture.h"

using namespace Tarnwick::Lists;

TEST(SerializableDictionary, KeysScanFromTheStartAndSurviveJson) {
    SerializableIntDictionary dict;
    dict.SetValue("a", 1);
    // Setting a key that exists overwrites its pair in place, so the count stays at 1.
    dict.SetValue("a", 2);
    EXPECT_EQ(dict.Count(), 1u);
    EXPECT_EQ(dict.GetValue("a"), 2);
    EXPECT_EQ(dict.GetValue("absent"), 0);

    dict.AddKeyValue("a", 7); // appended without looking
    dict.AddKeyValue("b", 3);
    EXPECT_EQ(dict.Count(), 3u);
    EXPECT_EQ(dict.GetValue("a"), 2) << "the earliest pair wins";
    // Only the earliest pair goes, here the one with 2. The later pair with 7 then comes to light,
    // and the key still exists.
    dict.RemoveKey("a");
    EXPECT_TRUE(dict.ContainsKey("a"));
    EXPECT_EQ(dict.GetValue("a"), 7);
    EXPECT_EQ(dict.GetItem(0), "a");
    EXPECT_EQ(dict.GetItem(1), "b");

    const std::string json = Engine::Json::ToJson(dict);
    EXPECT_EQ(json, R"({"_dict":[{"K":"a","V":7},{"K":"b","V":3}]})");
    SerializableIntDictionary loaded;
    ASSERT_TRUE(loaded.LoadJson(json));
    EXPECT_EQ(loaded.GetValue("b"), 3);

    TestSupport::LogCapture log;
    // This is well-formed JSON, but _dict holds a string where a list of pairs belongs, so the
    // load is refused before the old pairs are touched.
    EXPECT_FALSE(loaded.LoadJson(R"({"_dict":"oops"})"));
    EXPECT_EQ(loaded.Count(), 2u) << "a bad text changes nothing";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "SerializableDictionary.LoadJson failed"));

    EXPECT_EQ(SerializableKeyIntPair("seeds", 3).ToString(), "K:seeds,V:3");
}

namespace {

// The virtual destructor makes the type polymorphic, which dynamic casts from it require.
struct Object {
    virtual ~Object() = default;
};
struct Text : Object {
    explicit Text(std::string v) : value(std::move(v)) {}
    std::string value;
};
struct Number : Object {};

} // namespace

TEST(CastedList, PresentsTheWrappedListWithCheckedReads) {
    std::vector<std::shared_ptr<Object>> objects = {std::make_shared<Text>("hello"),
                                                    std::make_shared<Number>(), nullptr};
    auto texts = ListExtensions::CastList<Text>(objects);
    EXPECT_EQ(texts[0]->value, "hello");
    // A wrong type throws when it is read, not when the view is made. A null entry is no type
    // error and comes back as null.
    EXPECT_THROW(texts[1], std::bad_cast);
    EXPECT_EQ(texts[2], nullptr);

    texts.Add(std::make_shared<Text>("added"));
    ASSERT_EQ(objects.size(), 4u);
    // This leaves Number, null and the added Text, so the added item is now at index 2. IndexOf
    // passes the Number at index 0 without throwing.
    objects.erase(objects.begin()); // changes through the wrapped list show at once
    EXPECT_EQ(texts.Count(), 3u);
    EXPECT_EQ(texts.IndexOf(std::dynamic_pointer_cast<Text>(objects[2])), 2);
    // Iteration casts like an indexed read, so it throws on the Number that now stands first.
    EXPECT_THROW(
        {
            for (auto text : texts)
                (void)text;
        },
        std::bad_cast);
}
