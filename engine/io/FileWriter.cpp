/*
 * Queues file jobs under one mutex and runs them in turn on a worker thread, which does the disk
 * work with the lock released and then posts the outcome to the replies queue. A write may be
 * folded into a job that still waits; other jobs are appended. One condition variable serves both
 * the worker waiting for jobs and WaitIdle waiting for their end.
 */
#include "engine/io/FileWriter.h"

#include <algorithm>
#include <utility>

#include "engine/io/Files.h"

namespace Engine {

FileWriter::FileWriter(MainThreadQueue& replies) : _replies(replies) {}

FileWriter::~FileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _asked.notify_all();
    if (_thread.joinable()) _thread.join();
    *_alive = false;
}

void FileWriter::Write(std::filesystem::path path, std::string text, Completion done) {
    {
        std::lock_guard lock(_mutex);
        // Only the last job of the file may take the newer text: one behind a delete must stay behind it.
        auto last =
            std::find_if(_jobs.rbegin(), _jobs.rend(), [&](const Job& job) { return job.path == path; });
        if (last != _jobs.rend() && !last->remove) {
            last->text = std::move(text);
            // The completions are chained, older first: three waiting writes of one file become
            // one write of the third text and three calls.
            Completion older = std::move(last->done);
            last->done = [older = std::move(older), newer = std::move(done)](bool written) {
                if (older) older(written);
                if (newer) newer(written);
            };
            _asked.notify_one();
            return;
        }
    }
    Enqueue({std::move(path), std::move(text), std::move(done)});
}

void FileWriter::Delete(std::filesystem::path path, Completion done) {
    Enqueue({std::move(path), {}, std::move(done), true});
}

void FileWriter::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    // WaitIdle may be sleeping on the same variable, so waking just one thread could miss the
    // worker.
    _asked.notify_all();
}

void FileWriter::WaitIdle() {
    std::unique_lock lock(_mutex);
    _asked.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void FileWriter::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _asked.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) return; // stopping, and every job asked for is done
            job = std::move(_jobs.front());
            _jobs.pop_front();
            // Set under the same lock as the pop; otherwise WaitIdle could see an empty queue
            // while this job is still being written.
            _busy = true;
        }
        const bool succeeded =
            job.remove ? Files::Delete(job.path) : Files::WriteTextAtomic(job.path, job.text);
        if (job.done) {
            _replies.Post([alive = _alive, done = std::move(job.done), succeeded] {
                if (*alive) done(succeeded);
            });
        }
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _asked.notify_all();
    }
}

} // namespace Engine
