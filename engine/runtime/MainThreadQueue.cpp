/*
 * Passes closures between threads through one mutex-guarded vector. Post appends and signals;
 * Drain and Discard swap the vector out under the lock and deal with the contents after releasing
 * it.
 */
#include "engine/runtime/MainThreadQueue.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace Engine {

void MainThreadQueue::Post(std::function<void()> work) {
    {
        std::lock_guard lock(_mutex);
        _items.push_back(std::move(work));
    }
    _posted.notify_all();
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> items;
    {
        std::lock_guard lock(_mutex);
        // Items run with the lock released, so one that calls Post does not deadlock; its addition
        // lands in the emptied _items.
        items.swap(_items);
    }
    for (auto& item : items) {
        try {
            item();
        } catch (const std::exception& e) {
            Log::Error(std::string("Main-thread work failed: ") + e.what());
        } catch (...) {
            Log::Error("Main-thread work failed with an unknown exception");
        }
    }
    return items.size();
}

void MainThreadQueue::Discard() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        // The closures die with the local vector, after the lock is released, so a destructor
        // among them may post.
        dropped.swap(_items);
    }
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(_mutex);
    return _items.size();
}

bool MainThreadQueue::WaitForWork(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(_mutex);
    return _posted.wait_until(lock, deadline, [this] { return !_items.empty(); });
}

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

} // namespace Engine
