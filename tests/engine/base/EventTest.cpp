#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Event.h"

using Engine::Event;
using Engine::EventToken;

TEST(Event, HandlersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    EventToken first = 0, second = 0, third = 0;
    first = event.Subscribe([&](int) {
        calls.push_back("first");
        event.Unsubscribe(first);  // itself
        event.Unsubscribe(second); // a later one: not called in this raise
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    third = event.Subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        event.Subscribe([&](int) { calls.push_back("added"); }); // waits for the next raise
    });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third 1"}));

    calls.clear();
    event.Unsubscribe(third);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

TEST(Event, AHandlerMayDestroyTheEvent) {
    auto event = std::make_unique<Event<>>();
    int after = 0;
    event->Subscribe([&] { event.reset(); });
    event->Subscribe([&] { ++after; });
    event->Raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 0); // cleared with the event
}

TEST(Event, ScopedSubscriptionEndsWithItsScopeAndOutlivesTheEvent) {
    int count = 0;
    Engine::Subscription outlives;
    {
        Event<> event;
        {
            Engine::Subscription scoped = event.SubscribeScoped([&] { ++count; });
            event.Raise();
        }
        event.Raise();
        outlives = event.SubscribeScoped([&] { ++count; });
    }
    outlives.Reset(); // the event is gone; ending the subscription is still safe
    EXPECT_EQ(count, 1);
}
