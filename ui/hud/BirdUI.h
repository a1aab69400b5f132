#pragma once
// The status of a guest bird as the player sees it: its cooldown timer with the row of step icons, the
// attention marker over it when its step is due, its quips in the chat, the step sounds, its rewards
// flying to the HUD, and the radial menu a tap on it opens. All state is read from the bird.

#include <cstdint>
#include <vector>

#include "core/data/DataEnums.h"
#include "core/data/QuantityTuple.h"
#include "engine/base/Handle.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"
#include "ui/effects/AttentionMarkerType.h"

namespace Quillmere {

class AttentionMarkerManager;
class AudioManager;
class BirdEntity;
class ChatWindow;
class DataManager;
class EffectsManager;
class PinnableTimer;
class QuipManager;
class RadialMenuManager;
class TreeSlotManager;
class XPBar;

class BirdUI : public Engine::Component {
public:
    static constexpr float XPPulseDelay = 2.65f; // the experience bar pulses as the flights land
    float TimerShowDuration = 4.0f;              // seconds a tap or a new cooldown shows the timer

    // Injected. Without audio the guest is silent; without the HUD's experience bar nothing pulses.
    void Initialise(RadialMenuManager& radialMenuManager, AttentionMarkerManager& attentionMarkerManager,
                    EffectsManager& effectsManager, QuipManager& quipManager, DataManager& dataManager,
                    ChatWindow& chatWindow, TreeSlotManager& treeSlotManager, Engine::Optional<XPBar> xPBar,
                    Engine::Optional<AudioManager> audioManager);

    // The marker for the guest's due step: the item test first (amenity or feeding), then the last step
    // (check-out), a sleep step, or any other (wake).
    static AttentionMarkerType MarkerForDueStep(const BirdEntity& bird);
    // The guest's timer; none before its first need, after check-out and once something else (the photo
    // mode) has destroyed it.
    PinnableTimer* Timer() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void HandleOnCheckIn(bool isInPreferableNest);
    void HandleOnBeginCooldown();
    void HandleOnEndCooldown();
    void HandleOnHarvest(const std::vector<QuantityTuple>& items);
    void HandleOnInteract();
    void HandleOnCheckOut();
    void Say(QuippableActivity activity);
    void PlaySound(const std::string& clip, bool notOnStart = false);
    // The timer, made again when it is gone (the photo mode destroys every effect).
    PinnableTimer& EnsureTimer();
    void RefreshStepIcons();
    void ShowTimer();
    void DestroyTimer();
    void RemoveMarker();

    BirdEntity* _bird = nullptr; // on the same object, so it lives as long as this component
    RadialMenuManager* _radialMenuManager = nullptr;
    AttentionMarkerManager* _attentionMarkerManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    QuipManager* _quipManager = nullptr;
    DataManager* _dataManager = nullptr;
    ChatWindow* _dialogQueue = nullptr;
    TreeSlotManager* _treeSlotManager = nullptr;
    XPBar* _xPBar = nullptr;
    AudioManager* _audioManager = nullptr;
    Engine::Handle<PinnableTimer> _timerWithImages;
};

} // namespace Quillmere
