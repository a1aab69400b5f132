/*
 * Checks when an observable value, list and item counter raise their events, and what a listener
 * sees at that moment. The listeners record into local variables, and the tests read these right
 * after a change, so events have to be raised inside the changing call. The rules differ by type:
 * a value compares old with new, a list reports single items, and the counter reports calls and
 * not units.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared/lists/ObservableInt.h"
#include "shared/lists/ObservableList.h"
#include "shared/lists/ObservableListItemCount.h"
#include "shared/lists/ObservableListString.h"
#include "shared/lists/ObservableString.h"

using namespace Tarnwick::Lists;

TEST(ObservableObject, RaisesOnChangeOnlyAndAlwaysOverNull) {
    ObservableInt number(5);
    std::vector<std::pair<int, int>> changes;
    number.OnValueUpdated.Subscribe(
        [&](int oldValue, int newValue) { changes.emplace_back(oldValue, newValue); });
    number.SetValue(5);
    EXPECT_TRUE(changes.empty());
    number.SetValue(6);
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_TRUE(number.Equals(6));
    EXPECT_EQ(number.ToString(), "6");

    ObservableString text;
    // The string starts as null, so the write below puts null over null. The counter is needed
    // because the checks inside the listener would pass unnoticed if it never ran.
    int raised = 0;
    text.OnValueUpdated.Subscribe(
        [&](const std::optional<std::string>& oldValue, const std::optional<std::string>& newValue) {
            EXPECT_FALSE(oldValue.has_value());
            EXPECT_FALSE(newValue.has_value());
            ++raised;
        });
    text.SetValue(std::nullopt);
    EXPECT_EQ(raised, 1) << "writing over a null value always raises";
    EXPECT_FALSE(text.ToString().has_value());
}

TEST(ObservableList, AddRemoveAndClearEvents) {
    ObservableListString list;
    std::vector<std::string> added, removed;
    list.Add("a");
    list.Add("b");
    list.Clear(); // no listener yet: nothing to hear
    for (const char* item : {"a", "b", "c"})
        list.Add(item);
    auto addToken = list.OnItemAdded.Subscribe([&](const std::string& item) { added.push_back(item); });
    // The count of 3 holds on two paths. RemoveAt takes "z" out of four items before it reports,
    // leaving three; Clear reports each of its three items while all are still in the list.
    list.OnItemRemoved.Subscribe([&](const std::string& item) {
        removed.push_back(item);
        EXPECT_EQ(list.Count(), 3u) << "clear reports before it removes";
    });
    list.Insert(0, "z");
    // Takes away the add listener only; the removal listener stays for the rest of the test.
    list.OnItemAdded.Unsubscribe(addToken);
    EXPECT_EQ(added, (std::vector<std::string>{"z"}));
    list.RemoveAt(0); // removes "z" and reports it after the removal, leaving three
    EXPECT_EQ(removed, (std::vector<std::string>{"z"}));
    removed.clear();
    // The two bad indexes are treated differently: one past the last item is ignored, while a
    // negative one throws.
    list.RemoveAt(static_cast<int>(list.Count())); // past the end: ignored
    EXPECT_THROW(list.RemoveAt(-1), std::out_of_range);
    EXPECT_FALSE(list.Remove("missing"));
    list.Clear();
    EXPECT_EQ(removed, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(list.Count(), 0u);
    // CopyTo is not supported and throws even though the list is empty by now.
    EXPECT_THROW(list.CopyTo(removed, 0), std::logic_error);
}

TEST(ObservableListItemCount, IncrementCountsAndRefuses) {
    ObservableListItemCount counts;
    int added = 0, removedEvents = 0;
    counts.OnItemAdded.Subscribe([&](const SerializableKeyIntPair&) { ++added; });
    counts.OnItemRemoved.Subscribe([&](const SerializableKeyIntPair&) { ++removedEvents; });

    // A key that is absent can only be started with a positive amount. A refused call must not
    // leave an entry with a count of 0 behind.
    EXPECT_FALSE(counts.Increment("seeds", 0));
    EXPECT_FALSE(counts.Increment("seeds", -1));
    EXPECT_FALSE(counts.HasKey("seeds"));

    EXPECT_TRUE(counts.Increment("seeds", 3));
    EXPECT_TRUE(counts.Increment("seeds", -1));
    EXPECT_EQ(counts.GetCount("seeds"), 2);
    // Events follow calls, not units: adding 3 raises one add event, and taking 1 away raises one
    // removal event although the key stays.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removedEvents, 1);

    // 2 - 5 would go below zero, so the whole change is refused. It raises no event either, as the
    // final total of two removal events shows.
    EXPECT_FALSE(counts.Increment("seeds", -5));
    EXPECT_EQ(counts.GetCount("seeds"), 2);
    // Reaching exactly 0 drops the key, and an absent key then reads as 0.
    EXPECT_TRUE(counts.Increment("seeds", -2));
    EXPECT_FALSE(counts.HasKey("seeds"));
    EXPECT_EQ(counts.GetCount("seeds"), 0);
    EXPECT_EQ(removedEvents, 2);
}
