#pragma once
// The analytics service: named events with text and integer parameters, and a readiness check that
// answers on a worker thread.

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;

    bool operator==(const AnalyticsParameter&) const = default;
};

enum class AnalyticsDependencyStatus { Available, UnavailableOther };

class IAnalyticsService {
public:
    // The service's own names for its predefined events.
    static constexpr const char* EventLogin = "login";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";

    virtual ~IAnalyticsService() = default;

    // Checks and repairs what the service needs; `answer` runs once, on a worker thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(AnalyticsDependencyStatus)> answer) = 0;
    // Only once the service answered Available. Safe from any thread.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

} // namespace Engine
