#include "core/services/TimeManager.h"

#include "core/data/PlayerInstance.h"
#include "engine/runtime/UtcClock.h"
#include "platform/DateTimeManager.h"

namespace Quillmere {

TimeManager::~TimeManager() {
    // A dangling holder would be read by every later timer; the instance is project-wide, so in the
    // game this happens only at the end of the run.
    if (_worldManager && _worldManager == _injectedWith) {
        _worldManager = nullptr;
        PlayerInstance::SetTimeStampSource({});
    }
}

void TimeManager::Initialise(ICheatedTimeHolder& cheatedTimeHolder) {
    _worldManager = &cheatedTimeHolder;
    _injectedWith = &cheatedTimeHolder;
    PlayerInstance::SetTimeStampSource(&TimeManager::GetCurrentTimeStamp);
}

std::int64_t TimeManager::GetCurrentTimeStampNotCheated() {
    // Integer division truncates toward zero: 0.999 s into a second still reads that second.
    return Engine::UtcClock::NowMilliseconds() / 1000;
}

std::int64_t TimeManager::GetCurrentTimeStamp() {
    std::int64_t now = GetCurrentTimeStampNotCheated();
    if (_worldManager) now += _worldManager->GetCheatedTime();
    return now;
}

std::int64_t TimeManager::SecondsSince(std::int64_t& stamp) {
    return Engine::UtcClock::ElapsedSince(stamp, GetCurrentTimeStamp());
}

void TimeManager::CheatTimeBlock() {
    CheatTime(BLOCK_LENGTH);
}

void TimeManager::CheatTime(std::int64_t seconds) {
    if (!_worldManager) return;
    _worldManager->SetCheatedTime(_worldManager->GetCheatedTime() + seconds);
}

std::string TimeManager::GetTimeString(std::chrono::seconds time, bool includeSeconds) {
    return Tarnwick::DateTimeManager::GetTimeString(time, includeSeconds);
}

} // namespace Quillmere
