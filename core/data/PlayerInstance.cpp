#include "core/data/PlayerInstance.h"

#include "engine/runtime/UtcClock.h"

namespace Quillmere {

PlayerInstance::PlayerInstance() : _gameStartTimeStamp(Engine::UtcClock::Now()) {}

} // namespace Quillmere
