#pragma once
// One debris pickup place of the tree: a pickup grows in over a second carrying one unit of an item,
// and a tap on it once it has grown pays the item and lets it shrink away.

#include "core/data/QuantityTuple.h"
#include "engine/base/Event.h"
#include "engine/di/Optional.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "world/entities/IInteractable.h"

namespace Engine {
class SceneObject;
class SphereCollider;
} // namespace Engine

namespace Quillmere {

class AttentionMarkerManager;
class AudioManager;
class EffectsManager;
class PlayerManager;

class DebrisSlotEntity : public Engine::Component, public IInteractable {
public:
    static constexpr const char* ModelPath = "Debris"; // the pickup's model, a direct child
    static constexpr float transitionTime = 1.0f;      // seconds of the scale-in and scale-out

    // Injected; then finds the model and the slot's sphere collider.
    void Initialize(EffectsManager& effectsManager, PlayerManager& playerManager,
                    AttentionMarkerManager& attentionMarkerManager,
                    Engine::Optional<AudioManager> audioManager);

    // Showing and hiding. Not instant: a 1 s scale, collectable only once it has grown.
    void EnableEntity(const QuantityTuple& newReward, bool instant);
    void DisableEntity(bool instant);

    // Pays the reward of a grown pickup; always consumes the tap.
    bool Interact() override;

    bool IsCollectable() const { return enabled; } // grown, with its collider on
    // Showing, or still growing in: the slot is not free for another pickup.
    bool HoldsDebris() const { return enabled || (inTransition && _scalingUp); }
    const QuantityTuple& Reward() const { return reward; }
    Engine::SceneObject* Model() const { return model; }

    Engine::Event<DebrisSlotEntity&> OnDebrisHarvested;

private:
    Engine::Routine Scale(bool up);
    void SetModelScale(float scale);
    void SetColliderOn(bool on);

    bool enabled = true;
    QuantityTuple reward{"-", 0};
    bool inTransition = false;
    bool _scalingUp = false;
    Engine::RoutineId transition;
    Engine::SceneObject* model = nullptr;
    Engine::SphereCollider* collider = nullptr;

    EffectsManager* _effectsManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    AttentionMarkerManager* _attentionMarkerManager = nullptr;
    AudioManager* _audioManager = nullptr;
};

} // namespace Quillmere
