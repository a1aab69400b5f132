#pragma once
// The status of a plant as the player sees it: a tap harvests it or offers to hurry it and shows its
// timer with one icon per charge still to grow; its harvests fly to the HUD.

#include <string>
#include <vector>

#include "core/data/QuantityTuple.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class AudioManager;
class EffectsManager;
class PinnableTimer;
class PlantEntity;
class RadialMenuManager;

class PlantUI : public Engine::Component {
public:
    static constexpr float SHOW_DURATION = 5.0f;                     // seconds a tap shows the timer
    static constexpr Engine::Vec2 PINNABLE_TEXT_OFFSET{0.0f, 20.0f}; // from the timer's pin

    // Injected. Without audio the plant is silent.
    void Initialize(RadialMenuManager& radialMenuManager, EffectsManager& effectsManager,
                    Engine::Optional<AudioManager> audioManager);

    // The first harvest item's id once per charge still to grow; none for a seed without harvest items.
    static std::vector<std::string> IconRow(const PlantEntity& plant);
    // The plant's timer; none before the first tap and once something else (the photo mode) has
    // destroyed it.
    PinnableTimer* Timer() const;

protected:
    void Awake() override;

private:
    void HandleOnInteract();
    void HandleOnHarvest(const std::vector<QuantityTuple>& items);
    // The timer, made again when it is gone (the photo mode destroys every effect).
    PinnableTimer& EnsureTimer();

    PlantEntity* _plant = nullptr; // among the parents, so it outlives this component
    RadialMenuManager* _radialMenuManager = nullptr;
    EffectsManager* _effectsManager = nullptr;
    AudioManager* _audioManager = nullptr;
    Engine::Handle<PinnableTimer> _timerWithImages;
};

} // namespace Quillmere
