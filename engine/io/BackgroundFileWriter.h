#pragma once
// One worker thread that writes and deletes files in the order they were asked for, so that a delete
// queued behind a write of the same file always wins. Each write goes through a temporary file and a
// rename (Files::WriteTextAtomic); each result is posted to a main-thread queue, so completions run on
// the main thread. The destructor finishes every queued job before the worker stops.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class MainThreadQueue;

class BackgroundFileWriter {
public:
    // Runs on the main thread (through the completion queue) with whether the job did what it was asked.
    using Done = std::function<void(bool succeeded)>;

    explicit BackgroundFileWriter(MainThreadQueue& completions);
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Creates or replaces the file (and its missing folders) with `bytes`.
    void Write(std::filesystem::path path, std::vector<std::uint8_t> bytes, Done done = {});
    // Succeeds when the file is gone afterwards, also when it never existed.
    void Delete(std::filesystem::path path, Done done = {});

    // Blocks until every job queued so far has run and posted its completion.
    void WaitIdle();

private:
    struct Job {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        bool remove = false;
        Done done;
    };

    void Enqueue(Job job);
    void Run();

    MainThreadQueue& _completions;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _jobs;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

} // namespace Engine
