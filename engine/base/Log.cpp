/*
 * Delivers log messages to stderr and to registered sinks. The level helpers all go through Write,
 * which holds one mutex while it prints and then calls the sinks in the order they were added.
 * That mutex also guards the sink list and the console switch.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

struct LogState {
    // Not recursive, so a sink that logs or changes sinks from inside its call would lock it a
    // second time.
    std::mutex mutex;
    std::vector<std::pair<Log::SinkToken, Log::Sink>> sinks;
    Log::SinkToken nextToken = 1;
    bool console = true;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    // A string_view need not end in a null, which %s requires. Copying before the lock keeps the
    // allocation outside it.
    const std::string text(message);
    // Sinks run under the lock: once RemoveSink returns, no thread is still inside that sink, so its
    // owner may go.
    std::lock_guard lock(state.mutex);
    if (state.console) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    }
    for (auto& [token, sink] : state.sinks)
        sink(level, text);
}

Log::SinkToken Log::AddSink(Sink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Tokens are not reused, so removing the same one twice does nothing.
    SinkToken token = state.nextToken++;
    state.sinks.emplace_back(token, std::move(sink));
    return token;
}

void Log::RemoveSink(SinkToken token) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.sinks, [token](const auto& entry) { return entry.first == token; });
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "?";
}

} // namespace Engine
