/*
 * Registers a sink with the engine's log that stores each message in a list, which the queries
 * then search or copy. The list is guarded by one mutex, so messages may arrive from other threads
 * while a test reads.
 */
#include "support/LogCapture.h"

namespace TestSupport {

LogCapture::LogCapture() {
    Engine::Log::SetConsoleEnabled(false);
    // The sink holds `this`, so the object must stay at its address until the token is removed.
    _token = Engine::Log::AddSink([this](Engine::LogLevel level, const std::string& message) {
        std::lock_guard lock(_mutex);
        _entries.push_back({level, message});
    });
}

LogCapture::~LogCapture() {
    Engine::Log::RemoveSink(_token);
    Engine::Log::SetConsoleEnabled(true);
}

std::vector<LogCapture::Entry> LogCapture::Entries() const {
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so the caller can walk it while logging goes on.
    return _entries;
}

std::vector<std::string> LogCapture::Messages(Engine::LogLevel level) const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> result;
    for (const auto& entry : _entries) {
        if (entry.level == level) result.push_back(entry.message);
    }
    return result;
}

bool LogCapture::Contains(Engine::LogLevel level, const std::string& text) const {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) {
        // The match is a case-sensitive substring, and an empty `text` matches the first entry of
        // the level.
        if (entry.level == level && entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::AnyContains(const std::string& text) const {
    std::lock_guard lock(_mutex);
    for (const auto& entry : _entries) {
        if (entry.message.find(text) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace TestSupport
