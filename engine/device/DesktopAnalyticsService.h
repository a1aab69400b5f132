#pragma once
// The desktop game's analytics: each event is one JSON line appended to a file in the app folder.
// Readiness is answered on a worker thread of its own, as a phone's service answers.

#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/device/IAnalyticsService.h"

namespace Engine {

class DesktopAnalyticsService : public IAnalyticsService {
public:
    // "analytics.jsonl" in the persistent data folder.
    static std::filesystem::path DefaultPath();

    explicit DesktopAnalyticsService(std::filesystem::path file = DefaultPath());
    ~DesktopAnalyticsService() override; // waits for the readiness worker
    DesktopAnalyticsService(const DesktopAnalyticsService&) = delete;
    DesktopAnalyticsService& operator=(const DesktopAnalyticsService&) = delete;

    void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> answer) override;
    // A file that cannot be written is logged once; the event is dropped.
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

private:
    std::filesystem::path _file;
    std::mutex _mutex;
    bool _writeFailureLogged = false;
    std::thread _worker;
};

} // namespace Engine
