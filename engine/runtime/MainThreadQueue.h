#pragma once
// Work posted from any thread, run on the main thread when the frame loop drains the queue (once a frame).

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    void Post(std::function<void()> work);
    // Main thread only: runs everything posted before the call, in posting order. Work posted while
    // draining waits for the next drain. An exception from one item is logged and the rest still run.
    std::size_t Drain();
    std::size_t Pending() const;
    // Drops everything posted and not yet run, for the end of a run: replies that arrive after their
    // owners are gone must not run.
    void Discard();

    // The queue the frame loop drains.
    static MainThreadQueue& Main();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _items;
};

} // namespace Engine
