#pragma once
// The "nothing" value the library answers when it has no item to give: a value-initialised T, except
// for colours, whose empty value is all-zero (transparent black) rather than the opaque default.

#include "engine/base/Colour.h"

namespace Tarnwick {

template <class T> T DefaultValue() {
    return T{};
}

template <> inline Engine::Colour DefaultValue<Engine::Colour>() {
    return Engine::Colour(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace Tarnwick
