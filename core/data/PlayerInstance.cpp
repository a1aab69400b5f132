#include "core/data/PlayerInstance.h"

#include <chrono>

namespace Quillmere {

namespace {

std::int64_t UtcSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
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
