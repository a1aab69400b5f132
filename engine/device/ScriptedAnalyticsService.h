#pragma once
// Analytics for tests: keeps the readiness answer for the test to give (from any thread) and records
// every event logged.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/device/IAnalyticsService.h"

namespace Engine {

class ScriptedAnalyticsService : public IAnalyticsService {
public:
    struct Logged {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> answer) override {
        std::lock_guard lock(_mutex);
        _answer = std::move(answer);
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        std::lock_guard lock(_mutex);
        _logged.push_back({name, parameters});
    }

    // Gives the readiness answer on the calling thread; false when nobody asked.
    bool Answer(AnalyticsDependencyStatus status) {
        std::function<void(AnalyticsDependencyStatus)> answer;
        {
            std::lock_guard lock(_mutex);
            answer = std::exchange(_answer, nullptr);
        }
        if (!answer) return false;
        answer(status);
        return true;
    }
    std::vector<Logged> LoggedEvents() const {
        std::lock_guard lock(_mutex);
        return _logged;
    }

private:
    mutable std::mutex _mutex;
    std::function<void(AnalyticsDependencyStatus)> _answer;
    std::vector<Logged> _logged;
};

} // namespace Engine
