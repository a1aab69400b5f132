/*
 * Scheduling calls append to one list that a test can inspect, and CancelAll empties it. No time
 * passes here, so entries never fire or expire. Scheduling does not depend on Initialize having
 * been called.
 */
#pragma once
// Local notifications for tests: keeps what is scheduled; `refuse` makes scheduling throw.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/ILocalNotifications.h"

namespace Engine {

class ScriptedLocalNotifications : public ILocalNotifications {
public:
    struct Scheduled {
        std::int32_t id;
        std::string title;
        std::string text;
        std::int32_t delaySeconds;
        std::int32_t repeatSeconds; // 0 for a one-off
        std::map<std::string, std::string> userData;
    };

    bool initialized = false;
    bool refuse = false;
    int cancelCount = 0;
    // Ids are not checked for duplicates: scheduling the same id twice keeps both entries.
    std::vector<Scheduled> scheduled; // pending, oldest first

    bool IsInitialized() const override { return initialized; }
    void Initialize() override { initialized = true; }
    void ScheduleOneOff(std::int32_t id, const std::string& title, const std::string& text,
                        std::int32_t delaySeconds,
                        const std::map<std::string, std::string>& userData) override {
        // Thrown before the list is touched, so a refused call leaves nothing scheduled.
        if (refuse) throw std::runtime_error("notifications refused by the device");
        scheduled.push_back({id, title, text, delaySeconds, 0, userData});
    }
    void ScheduleRepeating(std::int32_t id, const std::string& title, const std::string& text,
                           std::int32_t firstSeconds, std::int32_t repeatSeconds) override {
        if (refuse) throw std::runtime_error("notifications refused by the device");
        // A repeating entry carries no user data, and its delaySeconds holds the wait before the
        // first showing.
        scheduled.push_back({id, title, text, firstSeconds, repeatSeconds, {}});
    }
    void CancelAll() override {
        // Counts calls, even when nothing was pending.
        ++cancelCount;
        scheduled.clear();
    }
};

} // namespace Engine
