#pragma once
// A typed multicast callback. Handlers may subscribe or unsubscribe (themselves or others) while the
// event is being raised: a handler removed mid-raise is not called afterwards, one added mid-raise
// waits for the next raise. The event may even be destroyed by one of its handlers.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

using EventToken = std::uint64_t;
class Subscription;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        EventToken token = _state->nextToken++;
        _state->entries.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), true}));
        return token;
    }

    void Unsubscribe(EventToken token) { _state->Remove(token); }

    // A subscription that ends when the returned object goes; safe if the event goes first.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler);

    void Raise(Args... args) {
        std::shared_ptr<State> keep = _state; // survives the event being destroyed by a handler
        std::vector<std::shared_ptr<Entry>> snapshot = keep->entries;
        for (auto& entry : snapshot) {
            if (entry->alive) entry->handler(args...);
        }
    }

    void Clear() {
        for (auto& entry : _state->entries) entry->alive = false;
        _state->entries.clear();
    }

    std::size_t Count() const { return _state->entries.size(); }
    bool Empty() const { return _state->entries.empty(); }

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        EventToken nextToken = 1;
        void Remove(EventToken token) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->token == token) {
                    (*it)->alive = false;
                    entries.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

// Ends a subscription when it goes out of scope; movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> end) : _end(std::move(end)) {}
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
    ~Subscription() { Reset(); }

    void Reset() {
        if (_end) std::exchange(_end, nullptr)();
    }

private:
    std::function<void()> _end;
};

template <class... Args>
Subscription Event<Args...>::SubscribeScoped(Handler handler) {
    EventToken token = Subscribe(std::move(handler));
    std::weak_ptr<State> weak = _state;
    return Subscription([weak, token] {
        if (auto state = weak.lock()) state->Remove(token);
    });
}

} // namespace Engine
