/*
 * Holds back random animation picks until the bird's data has been set up. Initialise registers
 * the ordered start, while clip events and a delayed call may ask for a pick at any time;
 * NewRandomAnimation notes early requests and DoPrioritizedStart makes up for them.
 */
#include "world/entities/ReceptionBirdAnimator.h"

#include "core/data/DataManager.h"
#include "core/services/PrioritizedStartManager.h"
#include "engine/base/Handle.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere {

void ReceptionBirdAnimator::Initialise(PrioritizedStartManager& startManager) {
    startManager.RegisterForInitWithPriority(*this, StartOrder::Normal);
}

void ReceptionBirdAnimator::Awake() {
    BirdAnimator::Awake();
    // The clips' event reaches the guarded pick, not the plain one.
    RegisterMessage("NewRandomAnimation", [this](std::string_view) { NewRandomAnimation(); });
}

void ReceptionBirdAnimator::OnStarted() {
    BirdAnimator::OnStarted();
    Engine::DelayedCall::After(
        FirstPickDelay, [this] { NewRandomAnimation(); }, Engine::Handle<Engine::HandleTarget>(this));
}

Engine::Routine ReceptionBirdAnimator::DoPrioritizedStart() {
    const BirdData* data = _dataManager ? _dataManager->GetBirdDataByID(BirdID) : nullptr;
    // Without data _setUp stays false, so later requests are merely noted.
    if (!data) {
        Engine::Log::Warning(std::string("No bird ") + BirdID + " for the reception bird " +
                             GetSceneObject().GetName() + ": it stays still");
        return {};
    }
    SetupAnimator(*data);
    SetLoopingRandomAnimations(BirdAnimationState::Idle);
    // Set before the waiting pick is made, or NewRandomAnimation would just note it again. However
    // many requests came early, one pick follows.
    _setUp = true;
    if (_pickWaiting) {
        _pickWaiting = false;
        NewRandomAnimation();
    }
    return {};
}

void ReceptionBirdAnimator::NewRandomAnimation() {
    if (!_setUp) {
        _pickWaiting = true;
        return;
    }
    BirdAnimator::NewRandomAnimation();
}

} // namespace Quillmere
