#pragma once
// The animator of a reception host: idles as the bird "_B004" from the ordered start on. A random pick
// asked for before that set-up (the idle clip's event, or the delayed first pick when the start waits,
// as in AR mode for a tap) does nothing then and is made right after the set-up instead.

#include <tuple>

#include "core/services/IStartable.h"
#include "engine/runtime/DelayedCall.h"
#include "world/birds/BirdAnimator.h"

namespace Quillmere {

class DataManager;
class PrioritizedStartManager;

class ReceptionBirdAnimator : public BirdAnimator, public IStartable {
public:
    static constexpr const char* BirdID = "_B004";
    static constexpr float FirstPickDelay = 5.0f; // seconds after the first frame

    static auto InjectedFields() { return std::tuple{&ReceptionBirdAnimator::_dataManager}; }
    void Initialise(PrioritizedStartManager& startManager);

    // Sets the animator up as "_B004" with the Idle pool, then makes a pick that was asked for earlier.
    Engine::Routine DoPrioritizedStart() override;
    void NewRandomAnimation();
    bool IsSetUp() const { return _setUp; }

protected:
    void Awake() override;
    void OnStarted() override;

private:
    DataManager* _dataManager = nullptr;
    bool _setUp = false;
    bool _pickWaiting = false;
};

} // namespace Quillmere
