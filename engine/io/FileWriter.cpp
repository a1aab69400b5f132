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
        auto waiting =
            std::find_if(_jobs.begin(), _jobs.end(), [&](const Job& job) { return job.path == path; });
        if (waiting != _jobs.end()) {
            waiting->text = std::move(text);
            Completion older = std::move(waiting->done);
            waiting->done = [older = std::move(older), newer = std::move(done)](bool written) {
                if (older) older(written);
                if (newer) newer(written);
            };
        } else {
            _jobs.push_back({std::move(path), std::move(text), std::move(done)});
        }
        if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _asked.notify_one();
}

void FileWriter::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _asked.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_jobs.empty()) return; // stopping, and every write asked for is done
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        const bool written = Files::WriteTextAtomic(job.path, job.text);
        if (!job.done) continue;
        _replies.Post([alive = _alive, done = std::move(job.done), written] {
            if (*alive) done(written);
        });
    }
}

} // namespace Engine
