/*
 * Runs file jobs one at a time on a worker thread. Write and Delete queue a job; Run takes it out,
 * does the disk work without holding the lock and posts the result. The mutex guards the queue and
 * both flags, and one condition variable wakes the worker as well as WaitIdle.
 */
#include "engine/io/BackgroundFileWriter.h"

#include <string_view>

#include "engine/io/Files.h"
#include "engine/runtime/MainThreadQueue.h"

namespace Engine {

// The worker is the last member declared, so everything Run uses exists before the thread starts.
// The completion queue must outlive this object.
BackgroundFileWriter::BackgroundFileWriter(MainThreadQueue& completions)
    : _completions(completions), _worker([this] { Run(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    _worker.join();
}

void BackgroundFileWriter::Write(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done) {
    Enqueue({std::move(path), std::move(bytes), false, std::move(done)});
}

void BackgroundFileWriter::Delete(std::filesystem::path path, Done done) {
    Enqueue({std::move(path), {}, true, std::move(done)});
}

void BackgroundFileWriter::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    // Wakes all waiters, since a single wake-up could reach a WaitIdle caller instead of the
    // worker.
    _changed.notify_all();
}

void BackgroundFileWriter::WaitIdle() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return; // stopping, and everything queued has run
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Set under the same lock as the pop, so WaitIdle cannot mistake a running job for an idle
        // worker.
        _busy = true;
        lock.unlock();

        const bool succeeded =
            job.remove ? Files::Delete(job.path)
                       : Files::WriteTextAtomic(
                             job.path, std::string_view(reinterpret_cast<const char*>(job.bytes.data()),
                                                        job.bytes.size()));
        if (job.done) _completions.Post([done = std::move(job.done), succeeded] { done(succeeded); });

        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

} // namespace Engine
