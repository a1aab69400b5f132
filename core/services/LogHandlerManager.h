#pragma once
// Keeps the last messages written to the platform log, so that an error report carries what happened
// just before it.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Log.h"

namespace Quillmere {

class LogHandlerManager {
public:
    static constexpr std::size_t MaxQueueLength = 10;

    LogHandlerManager() = default;
    ~LogHandlerManager(); // stops listening, so a reloaded main scene leaves no callback behind
    LogHandlerManager(const LogHandlerManager&) = delete;
    LogHandlerManager& operator=(const LogHandlerManager&) = delete;

    // Injected: starts listening.
    void Initialize();

    // Listening. Messages written on any thread enter the buffer; listening twice registers once.
    void ListenForLogs();
    void StopListening();
    void HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogLevel type);

    // Every buffered message followed by "\n", oldest first; "" when none.
    std::string GetLogs() const;

private:
    // Shared with the log callback, which runs on whichever thread wrote the message and may still be
    // running on another thread while this manager goes.
    struct Buffer {
        std::mutex mutex;
        std::deque<std::string> _logQueue;
        void Append(const std::string& message);
    };
    std::shared_ptr<Buffer> _buffer = std::make_shared<Buffer>();
    std::optional<Engine::Log::SinkToken> _sink;
};

} // namespace Quillmere
