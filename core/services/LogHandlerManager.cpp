/*
 * Registers a log sink that feeds a bounded queue, which GetLogs joins into one text. HandleLog
 * appends to the same queue directly, and one mutex guards both writing and reading.
 */
#include "core/services/LogHandlerManager.h"

namespace Quillmere {

LogHandlerManager::~LogHandlerManager() {
    StopListening();
}

void LogHandlerManager::Initialize() {
    ListenForLogs();
}

void LogHandlerManager::ListenForLogs() {
    if (_sink) return;
    // The callback captures the shared buffer rather than this manager, so a late call still has a
    // live buffer to write to.
    _sink = Engine::Log::AddSink(
        [buffer = _buffer](Engine::LogLevel, const std::string& message) { buffer->Append(message); });
}

void LogHandlerManager::StopListening() {
    if (!_sink) return;
    Engine::Log::RemoveSink(*_sink);
    _sink.reset();
}

void LogHandlerManager::HandleLog(const std::string& message, const std::string& stackTrace,
                                  Engine::LogLevel type) {
    (void)stackTrace;
    (void)type;
    _buffer->Append(message);
}

void LogHandlerManager::Buffer::Append(const std::string& message) {
    std::lock_guard lock(mutex);
    _logQueue.push_back(message);
    // An eleventh message pushes out the first, leaving the latest 10.
    while (_logQueue.size() > MaxQueueLength)
        _logQueue.pop_front();
}

std::string LogHandlerManager::GetLogs() const {
    std::lock_guard lock(_buffer->mutex);
    std::string logs;
    for (const std::string& line : _buffer->_logQueue) {
        logs += line;
        logs += '\n';
    }
    return logs;
}

} // namespace Quillmere
