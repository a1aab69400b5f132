/*
 * Checks the priority queue by order, by comparison with a reference and at its edges. Elements
 * carry a key that decides the order and a label that does not, which makes the order of ties
 * visible. The random test mirrors each operation in a multiset, whose first element is the
 * smallest key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "shared/extensions/PriorityQueue.h"

using Tarnwick::Extensions::PriorityQueue;

namespace {

// Ordered by key only, so that the label shows which of several equal elements came out.
struct Keyed {
    int key = 0;
    std::string label;
    // Comparing instead of subtracting keeps the sign right for keys whose difference would
    // overflow an int.
    int CompareTo(const Keyed& other) const { return key < other.key ? -1 : (key > other.key ? 1 : 0); }
    std::string ToString() const { return label; }
};

// Empties the caller's queue while collecting, so it can be used once per filling.
std::vector<std::string> DrainLabels(PriorityQueue<Keyed>& queue) {
    std::vector<std::string> labels;
    while (queue.Count() > 0)
        labels.push_back(queue.Dequeue().label);
    return labels;
}

} // namespace

TEST(PriorityQueue, HandsOutSmallestFirstAndEqualsNotInArrivalOrder) {
    PriorityQueue<Keyed> sorted;
    for (int key : {5, 3, 8, 1})
        sorted.Enqueue({key, std::to_string(key)});
    EXPECT_EQ(sorted.Peek().label, "1");
    EXPECT_EQ(sorted.Count(), 4u) << "Peek leaves the element in";
    EXPECT_EQ(DrainLabels(sorted), (std::vector<std::string>{"1", "3", "5", "8"}));

    // Sift-down stops at an equal child and prefers the left one, so the last-enqueued equal moves up.
    PriorityQueue<Keyed> ties;
    for (const char* label : {"a", "b", "c"})
        ties.Enqueue({7, label});
    // Taking "a" moves the last element, "c", to the root; "b" below it is equal, so "c" stays
    // there and comes out next.
    EXPECT_EQ(DrainLabels(ties), (std::vector<std::string>{"a", "c", "b"}));
}

TEST(PriorityQueue, StaysConsistentUnderRandomOperations) {
    std::mt19937 generator(1234);
    PriorityQueue<Keyed> queue;
    std::multiset<int> reference;
    for (int step = 0; step < 4000; ++step) {
        // Two draws in three add an element, so the queue tends to grow; an empty one always gets
        // an element, as there is nothing to take.
        bool enqueue = reference.empty() || generator() % 3 != 0;
        if (enqueue) {
            int key = static_cast<int>(generator() % 50); // a small range so that ties are frequent
            queue.Enqueue({key, {}});
            reference.insert(key);
        } else {
            ASSERT_EQ(queue.Peek().key, *reference.begin());
            ASSERT_EQ(queue.Dequeue().key, *reference.begin());
            // Erasing by iterator removes one element; erasing by key would remove all its
            // duplicates and break the match with the queue.
            reference.erase(reference.begin());
        }
        ASSERT_TRUE(queue.IsConsistent()) << "after step " << step;
        ASSERT_EQ(queue.Count(), reference.size());
    }
}

TEST(PriorityQueue, EmptyAndSmallQueues) {
    PriorityQueue<Keyed> queue;
    EXPECT_TRUE(queue.IsConsistent());
    EXPECT_EQ(queue.ToString(), "count = 0");
    EXPECT_THROW(queue.Dequeue(), std::out_of_range);
    EXPECT_THROW(queue.Peek(), std::out_of_range);
    // The failed calls must not have lowered the count, which would wrap round if it is unsigned.
    EXPECT_EQ(queue.Count(), 0u);

    queue.Enqueue({2, "x"});
    queue.Enqueue({3, "y"});
    // Each element's text is followed by a space, and the count comes last.
    EXPECT_EQ(queue.ToString(), "x y count = 2");
    EXPECT_EQ(queue.Dequeue().label, "x");
    EXPECT_EQ(queue.Peek().label, "y");
    EXPECT_EQ(queue.Dequeue().label, "y");
    EXPECT_EQ(queue.Count(), 0u);
}
