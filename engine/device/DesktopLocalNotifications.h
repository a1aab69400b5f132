#pragma once
// The desktop game's local notifications: printed to the log, since a desktop has no reminder to set.

#include "engine/device/ILocalNotifications.h"

namespace Engine {

class DesktopLocalNotifications : public ILocalNotifications {
public:
    bool IsInitialized() const override { return _initialized; }
    void Initialize() override;
    void ScheduleOneOff(std::int32_t id, const std::string& title, const std::string& text,
                        std::int32_t delaySeconds,
                        const std::map<std::string, std::string>& userData) override;
    void ScheduleRepeating(std::int32_t id, const std::string& title, const std::string& text,
                           std::int32_t firstSeconds, std::int32_t repeatSeconds) override;
    void CancelAll() override;

private:
    bool _initialized = false;
};

} // namespace Engine
