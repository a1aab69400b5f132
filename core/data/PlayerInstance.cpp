/*
 * Stamps each new player record with the current time from a replaceable clock. A source installed
 * later affects only records constructed afterwards; an empty one restores UTC seconds.
 */
#include "core/data/PlayerInstance.h"

#include "engine/runtime/UtcClock.h"

namespace Quillmere {

namespace {

std::int64_t UtcSeconds() {
    return Engine::UtcClock::Now();
}

std::function<std::int64_t()>& TimeStampSource() {
    static std::function<std::int64_t()> source = UtcSeconds;
    return source;
}

} // namespace

PlayerInstance::PlayerInstance() : _gameStartTimeStamp(TimeStampSource()()) {}

void PlayerInstance::SetTimeStampSource(std::function<std::int64_t()> source) {
    TimeStampSource() = source ? std::move(source) : std::function<std::int64_t()>(UtcSeconds);
}

} // namespace Quillmere
