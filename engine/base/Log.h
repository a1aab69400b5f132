#pragma once
// The platform log: three levels, a console sink and any number of extra sinks. Safe from any thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;
    using SinkToken = std::uint64_t;

    // Writing. Never pass secrets (tokens, keys, passwords, bodies) to these.
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks receive every message, on the thread that wrote it, one message at a time. A sink must not
    // write to the log itself, nor add or remove sinks.
    static SinkToken AddSink(Sink sink);
    static void RemoveSink(SinkToken token);

    // The console sink (stderr) is on by default; tests switch it off to keep their output readable.
    static void SetConsoleEnabled(bool enabled);

    static const char* LevelName(LogLevel level);
};

} // namespace Engine
