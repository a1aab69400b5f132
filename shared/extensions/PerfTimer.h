#pragma once
// A stopwatch over a block: logs how long the block took when disposed (or when it goes out of scope).

#include <chrono>
#include <string>

namespace Tarnwick {

class PerfTimer {
public:
    explicit PerfTimer(std::string text);
    ~PerfTimer();
    PerfTimer(const PerfTimer&) = delete;
    PerfTimer& operator=(const PerfTimer&) = delete;

    // Stops the stopwatch and logs the label with the elapsed whole milliseconds; later calls do nothing.
    void Dispose();

private:
    std::string m_Text;
    std::chrono::steady_clock::time_point m_Stopwatch;
    bool m_Disposed = false;
};

} // namespace Tarnwick
