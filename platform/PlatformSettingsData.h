/*
 * Plain records that nest into one reply: PlatformSettingsData holds InnerSettings, which holds
 * the content version lists and, through InnerPlatformSettings, one calendar per game. They
 * contain no logic; PlatformSettingsManager picks the values that fit the device, the build and
 * the current time. Each struct names its fields a second time in ROOSTEL_RECORD, so a new field
 * has to be added in both places.
 */
#pragma once
// The platform settings the service answers SETTINGS with: version gates per store, store pages, the
// content end point per build, maintenance and the calendars of the maker's other games.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/JsonRecord.h"

namespace Tarnwick {

// ZephyrineVR has no calendar in InnerPlatformSettings, so a lookup for it finds none.
enum class TarnwickGame { Zephyrine = 0, Lumenfall = 1, Ripplet = 2, Purrloft = 3, ZephyrineVR = 4 };
// None is 2 and not 0, so a zero-initialised value reads as Event.
enum class CalendarEventType { Event = 0, Bonus = 1, None = 2 };

// With start 1000 and end 2000 the item runs at 1000 but no longer at 2000, so back-to-back items
// do not overlap. If both times stay at their default 0, it is never active.
struct CalendarItem {
    std::string id;
    std::string name;
    std::string type;
    std::string desc;
    std::string gameDesc;
    std::int64_t startTime = 0; // Unix seconds, inclusive
    std::int64_t endTime = 0;   // Unix seconds, exclusive
    std::string buffIcon;
    ROOSTEL_RECORD(CalendarItem, id, name, type, desc, gameDesc, startTime, endTime, buffIcon)
};

// The constants are texts compared with CalendarItem::type. GetActiveEventTypeForGame reports
// Bonus for "weekendBonus" and Event for any other text, an empty one included.
struct TarnwickGameCalendar {
    static constexpr const char* EVENT_TYPE_EVENT = "event";
    static constexpr const char* EVENT_TYPE_SALE = "weekendBonus";
    std::vector<CalendarItem> calendar;
    ROOSTEL_RECORD(TarnwickGameCalendar, calendar)
};

struct InnerPlatformSettings {
    TarnwickGameCalendar Ripplet;
    TarnwickGameCalendar Lumenfall;
    TarnwickGameCalendar Zephyrine;
    TarnwickGameCalendar Purrloft;
    ROOSTEL_RECORD(InnerPlatformSettings, Ripplet, Lumenfall, Zephyrine, Purrloft)
};

// GetDLCVersion accepts a pair when maxBuild is at or below the running build, so the number works
// as a lower bound. As a float it holds whole build numbers exactly up to 16777216.
struct DLCBuildVersionPair {
    float maxBuild = 0.0f;
    std::string dlcVersion;
    ROOSTEL_RECORD(DLCBuildVersionPair, maxBuild, dlcVersion)
};

struct InnerSettings {
    std::vector<DLCBuildVersionPair> dlcVersionsiOS;
    std::vector<DLCBuildVersionPair> dlcVersionsAndroid;
    std::vector<DLCBuildVersionPair> dlcVersionsAmazon;
    InnerPlatformSettings platformSettings;
    ROOSTEL_RECORD(InnerSettings, dlcVersionsiOS, dlcVersionsAndroid, dlcVersionsAmazon, platformSettings)
};

struct PlatformSettingsData {
    std::string dlc_url; // base of the content end point; the chosen content version is appended
    std::vector<std::int32_t> errors;
    std::int32_t id = 0;
    bool maintenance = false;
    std::string name;
    std::int32_t version = 0; // server version; 0 or less means none
    std::int64_t updated_on = 0;
    std::string update_desc;
    std::string store_url_amazon;
    std::string store_url_android;
    std::string store_url_ios;
    std::string store_url_web;
    std::int64_t time = 0;
    // The version numbers from here on start at 0, and the manager's getters return that 0
    // unchanged.
    float max_analytics_version_amazon = 0.0f;
    float max_analytics_version_android = 0.0f;
    float max_analytics_version_ios = 0.0f;
    float min_version_amazon = 0.0f;
    float min_version_android = 0.0f;
    float min_version_ios = 0.0f;
    float recommended_version_amazon = 0.0f;
    float recommended_version_android = 0.0f;
    float recommended_version_ios = 0.0f;
    InnerSettings settings;
    ROOSTEL_RECORD(PlatformSettingsData, dlc_url, errors, id, maintenance, name, version, updated_on,
                   update_desc, store_url_amazon, store_url_android, store_url_ios, store_url_web, time,
                   max_analytics_version_amazon, max_analytics_version_android, max_analytics_version_ios,
                   min_version_amazon, min_version_android, min_version_ios, recommended_version_amazon,
                   recommended_version_android, recommended_version_ios, settings)
};

} // namespace Tarnwick
