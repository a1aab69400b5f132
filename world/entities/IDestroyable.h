#pragma once
// An object that announces its destruction, so that whatever is attached to it can let go.

#include "engine/base/Event.h"

namespace Quillmere {

class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // Raised with the object just before it goes.
    Engine::Event<IDestroyable&> OnDestroying;
    virtual void Destroy() = 0;
};

} // namespace Quillmere
