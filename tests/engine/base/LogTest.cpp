#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using Engine::Log;
using Engine::LogLevel;

namespace {

// A sink removed while another thread is writing to it: RemoveSink must not return before that call
// has ended, or the sink's owner could go while the call still uses it.
TEST(Log, ARemovedSinkIsNeverCalledAfterRemoveSinkReturns) {
    Log::SetConsoleEnabled(false);
    std::atomic<bool> inGate{false}, removing{false}, removed{false}, calledAfterRemoval{false};
    Log::SinkToken gate = Log::AddSink([&](LogLevel, const std::string& message) {
        if (message != "from the worker") return;
        inGate = true;
        while (!removing)
            std::this_thread::yield();
        // Give a remover that does not wait for this call every chance to finish first.
        for (int i = 0; i < 20000 && !removed; ++i)
            std::this_thread::yield();
    });
    Log::SinkToken watched = Log::AddSink([&](LogLevel, const std::string& message) {
        if (message == "from the worker" && removed) calledAfterRemoval = true;
    });

    std::thread worker([] { Log::Info("from the worker"); });
    while (!inGate)
        std::this_thread::yield();
    std::thread remover([&] {
        removing = true;
        Log::RemoveSink(watched);
        removed = true;
    });
    worker.join();
    remover.join();
    Log::RemoveSink(gate);
    Log::SetConsoleEnabled(true);
    EXPECT_FALSE(calledAfterRemoval);
}

} // namespace
