#pragma once
// Makes the small timers that float over world objects, under its own interface object.

#include <functional>

#include "engine/scene/Component.h"
#include "ui/effects/PinnableText.h"
#include "ui/effects/PinnableTimer.h"

namespace Engine {
class Transform;
}

namespace Quillmere {

class ProgressTimerManager : public Engine::Component {
public:
    // Injected.
    void Initialize(PinnableText::Factory& timerTextFactory, PinnableTimer::Factory& timerImageFactory);

    // A pinned text (or image timer) under this object, pinned to the target, running the update every
    // frame.
    PinnableText* CreateTimer(Engine::Transform& target, PinnableText::Action update);
    PinnableTimer* CreateTimerWithImages(Engine::Transform& target, PinnableTimer::TimerAction update);

private:
    PinnableText::Factory* _timerTextFactory = nullptr;
    PinnableTimer::Factory* _timerImageFactory = nullptr;
};

} // namespace Quillmere
