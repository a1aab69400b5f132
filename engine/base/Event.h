#pragma once
// A typed multicast callback. What a raise calls:
// - every handler subscribed when the raise began, in subscription order, even one that an earlier
//   handler of the same raise unsubscribed (by token, Subscription::Reset or Clear): unsubscribing
//   takes effect from the next raise, so a handler that unbinds another's action cannot cancel it;
// - never a handler whose owner is gone: a handler subscribed with an owner (a Handle) is skipped once
//   that owner has been destroyed, and one whose Subscription object is destroyed (its holder going)
//   is skipped at once; the check is made just before each call;
// - not a handler subscribed during the raise: it waits for the next raise.
// The event may even be destroyed by one of its handlers; the raise then ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Handle.h"

namespace Engine {

using EventToken = std::uint64_t;
class Subscription;

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Subscribing. The token unsubscribes; with an owner, the handler is never called once the owner
    // has been destroyed, and it is forgotten at a later raise.
    EventToken Subscribe(Handler handler) { return Add(std::move(handler), {}, false); }
    EventToken Subscribe(Handle<HandleTarget> owner, Handler handler) {
        return Add(std::move(handler), std::move(owner), true);
    }
    void Unsubscribe(EventToken token) { _state->Remove(token, false); }

    // A subscription that ends when the returned object goes; safe if the event goes first.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler);
    [[nodiscard]] Subscription SubscribeScoped(Handle<HandleTarget> owner, Handler handler);

    void Raise(Args... args) {
        std::shared_ptr<State> keep = _state; // survives the event being destroyed by a handler
        std::erase_if(keep->entries, [](const auto& entry) { return !entry->OwnerAlive(); });
        std::vector<std::shared_ptr<Entry>> snapshot = keep->entries;
        for (auto& entry : snapshot) {
            if (keep->destroyed) return;
            if (!entry->dropped && entry->OwnerAlive()) entry->handler(args...);
        }
    }

    // Unsubscribes every handler (a raise under way still calls them).
    void Clear() { _state->entries.clear(); }

    std::size_t Count() const { return _state->entries.size(); }
    bool Empty() const { return _state->entries.empty(); }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        _state->destroyed = true;
        Clear();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        Handle<HandleTarget> owner;
        bool owned;           // subscribed with an owner
        bool dropped = false; // its Subscription object was destroyed
        bool OwnerAlive() const { return !owned || owner; }
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        EventToken nextToken = 1;
        bool destroyed = false;
        void Remove(EventToken token, bool drop) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->token == token) {
                    (*it)->dropped = drop;
                    entries.erase(it);
                    return;
                }
            }
        }
    };

    EventToken Add(Handler handler, Handle<HandleTarget> owner, bool owned) {
        EventToken token = _state->nextToken++;
        _state->entries.push_back(
            std::make_shared<Entry>(Entry{token, std::move(handler), std::move(owner), owned}));
        return token;
    }
    Subscription Scope(EventToken token);

    std::shared_ptr<State> _state = std::make_shared<State>();
};

// Ends a subscription when it goes out of scope; movable, not copyable. Reset (and assigning another
// subscription) unsubscribes; destruction also stops a raise under way from calling the handler,
// since the object holding the subscription is usually going with it.
class Subscription {
public:
    // `end` runs once, with true when the subscription is destroyed rather than reset.
    using End = std::function<void(bool destroyed)>;

    Subscription() = default;
    explicit Subscription(End end) : _end(std::move(end)) {}
    Subscription(Subscription&& other) noexcept : _end(std::exchange(other._end, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _end = std::exchange(other._end, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() {
        if (_end) std::exchange(_end, nullptr)(true);
    }

    void Reset() {
        if (_end) std::exchange(_end, nullptr)(false);
    }

private:
    End _end;
};

template <class... Args> Subscription Event<Args...>::SubscribeScoped(Handler handler) {
    return Scope(Subscribe(std::move(handler)));
}

template <class... Args>
Subscription Event<Args...>::SubscribeScoped(Handle<HandleTarget> owner, Handler handler) {
    return Scope(Subscribe(std::move(owner), std::move(handler)));
}

template <class... Args> Subscription Event<Args...>::Scope(EventToken token) {
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, token](bool destroyed) {
        if (auto state = weak.lock()) state->Remove(token, destroyed);
    });
}

} // namespace Engine
