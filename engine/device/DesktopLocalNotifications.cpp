/*
 * Turns each notification call into an info log line and keeps no schedule, so no reminder fires
 * later. The one piece of state is the flag that Initialize sets; the scheduling calls do not
 * check it.
 */
#include "engine/device/DesktopLocalNotifications.h"

#include "engine/base/Log.h"

namespace Engine {

void DesktopLocalNotifications::Initialize() {
    _initialized = true;
    Log::Info("Local notifications: ready");
}

// The user data is left unnamed because it is neither logged nor kept.
void DesktopLocalNotifications::ScheduleOneOff(std::int32_t id, const std::string& title,
                                               const std::string& text, std::int32_t delaySeconds,
                                               const std::map<std::string, std::string>&) {
    Log::Info("Local notification " + std::to_string(id) + " in " + std::to_string(delaySeconds) +
              " s: " + title + " / " + text);
}

void DesktopLocalNotifications::ScheduleRepeating(std::int32_t id, const std::string& title,
                                                  const std::string& text, std::int32_t firstSeconds,
                                                  std::int32_t repeatSeconds) {
    Log::Info("Local notification " + std::to_string(id) + " in " + std::to_string(firstSeconds) +
              " s, then every " + std::to_string(repeatSeconds) + " s: " + title + " / " + text);
}

// There is nothing to clear, since the scheduling calls store no ids.
void DesktopLocalNotifications::CancelAll() {
    Log::Info("Local notifications: all cancelled");
}

} // namespace Engine
