#pragma once
// The device's local notifications: one-off and repeating reminders by delay, and cancelling all.

#include <cstdint>
#include <map>
#include <string>

namespace Engine {

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    // Both may throw std::runtime_error when the device refuses.
    virtual void ScheduleOneOff(std::int32_t id, const std::string& title, const std::string& text,
                                std::int32_t delaySeconds,
                                const std::map<std::string, std::string>& userData) = 0;
    virtual void ScheduleRepeating(std::int32_t id, const std::string& title, const std::string& text,
                                   std::int32_t firstSeconds, std::int32_t repeatSeconds) = 0;
    virtual void CancelAll() = 0;
};

} // namespace Engine
