/*
 * Creates timers from two injected factories, which Initialize must supply before either create
 * method is called. Each timer is put under this object, pinned to its target and given its update
 * callback, then returned so the caller can go on configuring it.
 */
#include "ui/framework/ProgressTimerManager.h"

#include "core/content/AssetManager.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void ProgressTimerManager::Initialize(PinnableText::Factory& timerTextFactory,
                                      PinnableTimer::Factory& timerImageFactory) {
    _timerTextFactory = &timerTextFactory;
    _timerImageFactory = &timerImageFactory;
}

PinnableText* ProgressTimerManager::CreateTimer(Engine::Transform& target, PinnableText::Action update) {
    PinnableText* timer = _timerTextFactory->Create();
    timer->SetParent(GetSceneObject().GetTransform())->PinTo(target)->SetUpdate(std::move(update));
    return timer;
}

PinnableTimer* ProgressTimerManager::CreateTimerWithImages(Engine::Transform& target,
                                                           PinnableTimer::TimerAction update) {
    PinnableTimer* timer = _timerImageFactory->Create();
    timer->SetParent(GetSceneObject().GetTransform())->PinTo(target);
    // Set through the timer pointer itself rather than chained onto the result of PinTo.
    timer->SetImageUpdate(std::move(update));
    return timer;
}

} // namespace Quillmere
