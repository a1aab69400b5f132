#pragma once
// Runs the main-thread queue by hand, as the frame loop would, until a condition holds or a wall-clock
// bound passes; for tests whose completions come from worker threads (real sockets).

#include <chrono>
#include <functional>
#include <thread>

#include "engine/runtime/MainThreadQueue.h"

namespace TestSupport {

// True when `done` held before `timeout` ran out.
inline bool PumpMainQueueUntil(const std::function<bool()>& done,
                               std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (Engine::MainThreadQueue::Main().Drain() == 0) std::this_thread::yield();
    }
    return true;
}

} // namespace TestSupport
