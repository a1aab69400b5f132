#pragma once
// Work posted from any thread, run on the main thread when the frame loop drains the queue (at several
// points of every frame, so that a reply arriving mid-frame is handled in that frame).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
    // Safe from any thread; wakes a WaitForWork.
    void Post(std::function<void()> work);
    // Main thread only: runs everything posted before the call, in posting order. Work posted while
    // draining waits for the next drain. An exception from one item is logged and the rest still run.
    std::size_t Drain();
    std::size_t Pending() const;
    // Drops everything posted and not yet run, for the end of a run: replies that arrive after their
    // owners are gone must not run.
    void Discard();
    // For a loop idling between frames: returns as soon as work is pending (true) or at the deadline
    // (false), so that a reply need not wait out the rest of the frame time. Runs nothing itself.
    bool WaitForWork(std::chrono::steady_clock::time_point deadline);

    // The queue the frame loop drains.
    static MainThreadQueue& Main();

private:
    mutable std::mutex _mutex;
    std::condition_variable _posted;
    std::vector<std::function<void()>> _items;
};

} // namespace Engine
