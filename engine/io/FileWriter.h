#pragma once
// Writes and deletes whole files on a thread of its own, writes as Files::WriteTextAtomic does, in the
// order they are asked for, so that the disk's flushes never hold up a frame. The outcome comes back as
// work posted to a main-thread queue. A write asked for while an older write of the same file still
// waits (not yet begun, with nothing asked of that file after it) takes its place: the file gets the
// newer text once, and both completions run with its outcome. One thread works, so two jobs on one
// file never race, and a delete asked for after a write always wins.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/runtime/MainThreadQueue.h"

namespace Engine {

class FileWriter {
public:
    // Runs on the main thread once the text is on the disk (true) or the write failed (false, logged).
    using Completion = std::function<void(bool written)>;

    // Completions are posted to `replies`, which must outlive this object.
    explicit FileWriter(MainThreadQueue& replies = MainThreadQueue::Main());
    // Finishes every write asked for, then stops the thread; completions not yet run are dropped.
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Main thread. The thread starts with the first job.
    void Write(std::filesystem::path path, std::string text, Completion done);
    // True when the file is gone afterwards, also when it never was.
    void Delete(std::filesystem::path path, Completion done = {});

    // Blocks until every job asked for so far has run; their completions then wait on the queue.
    void WaitIdle();

private:
    struct Job {
        std::filesystem::path path;
        std::string text;
        Completion done;
        bool remove = false;
    };

    void Enqueue(Job job);
    void Run();

    MainThreadQueue& _replies;
    std::shared_ptr<bool> _alive =
        std::make_shared<bool>(true); // read by posted completions, on the main thread
    std::mutex _mutex;
    std::condition_variable _asked;
    std::deque<Job> _jobs; // not yet begun, oldest first
    bool _busy = false;    // a job has begun and not yet ended
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Engine
