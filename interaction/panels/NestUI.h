#pragma once
// The charge counter of a nest: "remaining / total" with a cleanliness icon, pinned over the nest for a
// few seconds whenever the nest is tapped or cleaned. It hides when a guest checks in, when the
// reservation list opens and while the cleaning popup shows. It sits beside the nest's FurnitureEntity.

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class AssetManager;
class EffectsManager;
class FurnitureEntity;
class MenuBase;
class PinnableText;
class CleaningConfirmationPanel;
class ReservationMenuRefactor;

class NestUI : public Engine::Component {
public:
    static constexpr float SHOW_DURATION = 5.0f; // seconds a tap or a cleaning shows the counter
    static constexpr const char* SPRITE_NAME = "CleanlinessIcon";
    static constexpr Engine::Vec2 PINNABLE_TEXT_OFFSET{0.0f, 20.0f}; // up from the nest, screen space

    // Injected: follows the nest on the same object and, when the scene has them, the reservation list
    // and the cleaning popup.
    void Initialise(EffectsManager& effectsManager, AssetManager& assetManager,
                    Engine::Optional<ReservationMenuRefactor> reservationMenu,
                    Engine::Optional<CleaningConfirmationPanel> cleaningPanel);

    // The counter; none before the first tap and once the effects have been removed (photo mode). While
    // there is none, the handlers below change nothing.
    PinnableText* PinnedText() const;

    // Handlers.
    void UpdateText();
    void HandleOnNestInteract(FurnitureEntity& nest);
    void HandleOnNestChargeSpent(FurnitureEntity& nest);
    void HandleOnNestChargesRegained(FurnitureEntity& nest);
    void HandleOnCleaningConfirmationPanelShowing();
    // `cleanedNest` is the nest the cleaning popup showed; the counter comes back only over that nest.
    void HandleOnCleaningConfirmationPanelHiding(const FurnitureEntity* cleanedNest);
    void HandleOnReservationMenuOpening(MenuBase& menu);

private:
    void ShowForDuration();
    void Hide();

    FurnitureEntity* _nest = nullptr; // on the same object, so it outlives this component
    EffectsManager* _effectsManager = nullptr;
    AssetManager* _assetManager = nullptr;
    Engine::Handle<PinnableText> _pinnableText;
    Engine::Subscription _reservationMenuOpening;
    Engine::Subscription _cleaningShowing;
    Engine::Subscription _cleaningHiding;
};

} // namespace Quillmere
