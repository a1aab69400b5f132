/*
 * Keeps the waiting calls in one list in scheduling order, each with an id and an absolute due
 * time. RunDue collects the ids that are due, sorts them by time, then removes and runs them one
 * by one. A callback may schedule or cancel calls while this goes on, so each entry is looked up
 * again by id at its turn.
 */
#include "engine/runtime/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

struct Pending {
    DelayedCall::Id id;
    double due;
    std::function<void()> call;
    Handle<HandleTarget> owner;
    // Tells a call made without an owner from one whose owner is gone, as the handle alone could
    // not. A call scheduled with an already empty owner is therefore dropped when due.
    bool owned;
};

struct Calls {
    std::vector<Pending> pending;
    DelayedCall::Id nextId = 1;
};

Calls& State() {
    static auto* calls = new Calls(); // never destroyed: owners may cancel during static destruction
    return *calls;
}

DelayedCall::Id Schedule(float seconds, std::function<void()> call, Handle<HandleTarget> owner, bool owned) {
    if (!call) return 0;
    // NaN and infinity count as 0 too, so such a call runs at the next step rather than waiting
    // forever.
    double delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0;
    Calls& calls = State();
    DelayedCall::Id id = calls.nextId++;
    calls.pending.push_back({id, Time::timeExact() + delay, std::move(call), std::move(owner), owned});
    return id;
}

} // namespace

DelayedCall::Id DelayedCall::After(float seconds, std::function<void()> call) {
    return Schedule(seconds, std::move(call), {}, false);
}

DelayedCall::Id DelayedCall::After(float seconds, std::function<void()> call, Handle<HandleTarget> owner) {
    return Schedule(seconds, std::move(call), std::move(owner), true);
}

bool DelayedCall::Cancel(Id id) {
    auto& pending = State().pending;
    auto found = std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
    if (found == pending.end()) return false;
    pending.erase(found);
    return true;
}

bool DelayedCall::IsPending(Id id) {
    const auto& pending = State().pending;
    return std::any_of(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
}

void DelayedCall::CancelAll() {
    // The id counter goes on, so old ids are not given out again. If a callback calls this during
    // RunDue, the remaining ids are no longer found and their calls are skipped.
    State().pending.clear();
}

void DelayedCall::RunDue() {
    double now = Time::timeExact() + 1e-6; // the same slack as routine waits
    // Only the ids are taken up front: a due call stays pending until its turn, so an earlier call
    // of the same step can still cancel it.
    std::vector<std::pair<double, Id>> due;
    for (const Pending& pending : State().pending) {
        if (pending.due <= now) due.emplace_back(pending.due, pending.id);
    }
    // With due times 2.0, 1.5 and 2.0 the second call runs first, then the first and the third; a
    // stable sort keeps those two in scheduling order.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : due) {
        const auto id = entry.second;
        auto& pending = State().pending;
        auto found =
            std::find_if(pending.begin(), pending.end(), [id](const Pending& p) { return p.id == id; });
        if (found == pending.end()) continue; // cancelled by an earlier call
        // Taken out of the list before it runs, because the callback may grow the list and
        // invalidate the iterator. It no longer counts as pending by then, so cancelling its own
        // id returns false.
        Pending call = std::move(*found);
        pending.erase(found);
        // Checked at the call's turn, so an owner destroyed by an earlier call of the same step is
        // noticed.
        if (call.owned && !call.owner) continue;
        try {
            call.call();
        } catch (const std::exception& e) {
            Log::Error(std::string("Delayed call failed: ") + e.what());
        } catch (...) {
            Log::Error("Delayed call failed with an unknown exception");
        }
    }
}

} // namespace Engine
