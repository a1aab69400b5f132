#pragma once
// Captures log messages for the life of the object and keeps them off the console, so that tests can
// assert the messages they expect instead of letting them scroll by.

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace TestSupport {

class LogCapture {
public:
    struct Entry {
        Engine::LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> Entries() const;
    std::vector<std::string> Messages(Engine::LogLevel level) const;
    // True when some message of that level contains `text`.
    bool Contains(Engine::LogLevel level, const std::string& text) const;
    // True when any message of any level contains `text` (for "never logged" checks).
    bool AnyContains(const std::string& text) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    Engine::Log::SinkToken _token;
};

} // namespace TestSupport
