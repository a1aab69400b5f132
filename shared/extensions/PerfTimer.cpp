/*
 * Takes a start time on construction and logs the elapsed time once, on an explicit Dispose or in
 * the destructor.
 */
#include "shared/extensions/PerfTimer.h"

#include <cstdio>
#include <utility>

#include "engine/base/Log.h"

namespace Tarnwick {

PerfTimer::PerfTimer(std::string text)
    : m_Text(std::move(text)), m_Stopwatch(std::chrono::steady_clock::now()) {}

PerfTimer::~PerfTimer() {
    Dispose();
}

void PerfTimer::Dispose() {
    if (m_Disposed) return;
    // Set before logging, so the destructor stays silent after an explicit Dispose.
    m_Disposed = true;
    // The cast drops the fraction: 12.7 ms is logged as 12.00.
    auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_Stopwatch);
    char milliseconds[32];
    std::snprintf(milliseconds, sizeof milliseconds, "%.2f", static_cast<double>(elapsed.count()));
    Engine::Log::Info("<color=red>Profiled " + m_Text + ": " + milliseconds + "ms</color>");
}

} // namespace Tarnwick
