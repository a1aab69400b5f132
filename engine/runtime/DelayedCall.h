#pragma once
// Calls made after a number of seconds of scaled game time, run by the frame loop after the routines
// of the frame. Cancellable by id; a call tied to an owner is dropped once the owner is gone. Main
// thread only.

#include <cstdint>
#include <functional>

#include "engine/base/Handle.h"

namespace Engine {

class DelayedCall {
public:
    using Id = std::uint64_t; // 0 names no call

    // Scheduling. A delay of 0 (or less) runs at the next delayed-call step, which may be this frame's.
    // Calls that fall due together run in the order they were scheduled.
    static Id After(float seconds, std::function<void()> call);
    static Id After(float seconds, std::function<void()> call, Handle<HandleTarget> owner);

    // True when the call was still waiting.
    static bool Cancel(Id id);
    static bool IsPending(Id id);
    static void CancelAll();

    // The frame loop: runs the calls that are due. Calls scheduled meanwhile wait for the next step;
    // an exception from one call is logged and the others still run.
    static void RunDue();
};

} // namespace Engine
