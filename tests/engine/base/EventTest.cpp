/*
 * Checks what a raise does when its handlers change the event during the call. Handlers run in the
 * order they subscribed. Unsubscribing or adding a handler counts from the next raise, but
 * destroying the event or a handler's owner stops the affected handlers at once. Tokens end a
 * subscription by an explicit call, while a Subscription object ends it with its own lifetime.
 * Each test records its calls so that both the order and the absences can be compared.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"

using Engine::Event;
using Engine::EventToken;
using Engine::Subscription;

TEST(Event, HandlersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared first because the handlers capture them by reference, and each gets its value only
    // when Subscribe returns.
    EventToken first = 0, second = 0, third = 0;
    first = event.Subscribe([&](int) {
        calls.push_back("first");
        event.Unsubscribe(first);  // itself
        event.Unsubscribe(second); // a later one: still called in this raise, not the next
    });
    second = event.Subscribe([&](int) { calls.push_back("second"); });
    third = event.Subscribe([&](int v) {
        calls.push_back("third " + std::to_string(v));
        event.Subscribe([&](int) { calls.push_back("added"); }); // waits for the next raise
    });

    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third 1"}));

    calls.clear();
    // Removed so that the second raise shows only what the first one left: first and second took
    // themselves off, and one added handler is waiting. Had third stayed, it would also log "third
    // 2".
    event.Unsubscribe(third);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added"}));
}

// The handler destroys the event whose Raise is still on the stack, so Raise must not touch the
// event after that call returns. Later handlers are dropped here, unlike after Clear, where they
// still run in the current raise.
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
    // Declared outside the event's block so that it is still alive after the event has been
    // destroyed.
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
    // Only the raise inside the inner scope counts: the next one comes after scoped has ended, and
    // the handler held by outlives is never raised.
    EXPECT_EQ(count, 1);
}

// A popup's close handler unbinds the caller's action, which must still run: every way of unbinding
// takes effect from the next raise.
TEST(Event, AHandlerUnboundByAnEarlierOneStillRunsInThatRaiseOnly) {
    struct Case {
        const char* name;
        bool scoped; // the later handler holds a Subscription rather than a token
        std::function<void(Event<>&, EventToken, Subscription&)> unbind;
    };
    const Case cases[] = {
        {"by token", false, [](Event<>& e, EventToken t, Subscription&) { e.Unsubscribe(t); }},
        {"by resetting its subscription", true, [](Event<>&, EventToken, Subscription& s) { s.Reset(); }},
        {"by replacing its subscription", true, [](Event<>&, EventToken, Subscription& s) { s = {}; }},
        {"by clearing the event", false, [](Event<>& e, EventToken, Subscription&) { e.Clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        std::vector<std::string> calls;
        EventToken token = 0;
        Subscription subscription;
        bool unbound = false;
        // Subscribed first so that it runs before the action. It captures token and subscription
        // by reference, since they are filled in only afterwards.
        event.Subscribe([&] {
            calls.push_back("close");
            // The close handler usually runs in the second raise too; the flag makes it unbind
            // only the first time.
            if (!std::exchange(unbound, true)) c.unbind(event, token, subscription);
        });
        auto action = [&] { calls.push_back("action"); };
        if (c.scoped) {
            subscription = event.SubscribeScoped(action);
        } else {
            token = event.Subscribe(action);
        }

        event.Raise();
        EXPECT_EQ(calls, (std::vector<std::string>{"close", "action"}));
        calls.clear();
        event.Raise();
        // Counts the action alone because the close handler's own entry differs by case: it is
        // called again in the second raise, except where Clear removed it as well.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "action"), 0) << "unbound from the next raise";
    }
}

// An owner destroyed by an earlier handler of the same raise never has its handler called.
TEST(Event, AHandlerWhoseOwnerAnEarlierHandlerDestroyedIsSkipped) {
    // Deriving from HandleTarget lets the event notice that an owner passed to it has been
    // destroyed.
    struct Owner : Engine::HandleTarget {
        Subscription subscription;
    };
    struct Case {
        const char* name;
        std::function<void(Event<>&, Owner&, std::function<void()>)> subscribe;
    };
    // The first row discards its token, so only the owner's destruction can end that subscription.
    // The last row passes no owner: the Subscription member dies with it, and that silences the
    // handler even in the current raise, whereas Reset or assignment waits for the next one.
    const Case cases[] = {
        {"owner given with a token", [](Event<>& e, Owner& o, auto h) { e.Subscribe(&o, h); }},
        {"owner given with a scope",
         [](Event<>& e, Owner& o, auto h) { o.subscription = e.SubscribeScoped(&o, h); }},
        {"subscription held by the owner",
         [](Event<>& e, Owner& o, auto h) { o.subscription = e.SubscribeScoped(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Event<> event;
        std::vector<std::string> calls;
        auto owner = std::make_unique<Owner>();
        event.Subscribe([&] {
            calls.push_back("destroyer");
            owner.reset();
        });
        // Must come after the destroyer in the order of subscription. If it were called wrongly,
        // the 0 or 1 in its entry would tell whether the owner still existed.
        c.subscribe(event, *owner, [&] { calls.push_back("owned " + std::to_string(owner != nullptr)); });

        event.Raise();
        EXPECT_EQ(calls, (std::vector<std::string>{"destroyer"}));
        event.Raise();
        // Only the destroyer remains. Its second run resets an owner that is already null, which
        // does nothing.
        EXPECT_EQ(event.Count(), 1u) << "the gone owner's handler is forgotten";
    }
}
