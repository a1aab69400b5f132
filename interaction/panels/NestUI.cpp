/*
 * Drives one pinned text from events of the nest, the reservation menu and the cleaning popup. The
 * text is created by the first tap on the nest; the other handlers only update, show or hide it.
 * All of them reach it through PinnedText, so once it has been destroyed they do nothing until a
 * tap builds a new one.
 */
#include "interaction/panels/NestUI.h"

#include <memory>
#include <string>

#include "core/content/AssetManager.h"
#include "engine/scene/SceneObject.h"
#include "interaction/panels/CleaningConfirmationPanel.h"
#include "ui/effects/EffectsManager.h"
#include "ui/effects/PinnableText.h"
#include "ui/menus/ReservationMenuRefactor.h"
#include "world/entities/FurnitureEntity.h"

namespace Quillmere {

void NestUI::Initialise(EffectsManager& effectsManager, AssetManager& assetManager,
                        Engine::Optional<ReservationMenuRefactor> reservationMenu,
                        Engine::Optional<CleaningConfirmationPanel> cleaningPanel) {
    _effectsManager = &effectsManager;
    _assetManager = &assetManager;
    _nest = GetSceneObject().GetComponent<FurnitureEntity>();
    if (_nest) {
        _nest->OnInteract.Subscribe(this, [this](FurnitureEntity& nest) { HandleOnNestInteract(nest); });
        _nest->OnChargeSpent.Subscribe(this,
                                       [this](FurnitureEntity& nest) { HandleOnNestChargeSpent(nest); });
        _nest->OnChargesRegained.Subscribe(
            this, [this](FurnitureEntity& nest) { HandleOnNestChargesRegained(nest); });
    }
    if (reservationMenu) {
        _reservationMenuOpening = reservationMenu->OnOpening().SubscribeScoped(
            this, [this](MenuBase& menu) { HandleOnReservationMenuOpening(menu); });
    }
    if (cleaningPanel) {
        // The hiding callback captures this plain pointer by value, since the parameter ends with
        // this call. It asks for Nest() when the popup hides, not now.
        CleaningConfirmationPanel* panel = &*cleaningPanel;
        _cleaningShowing =
            panel->OnShowing().SubscribeScoped(this, [this] { HandleOnCleaningConfirmationPanelShowing(); });
        _cleaningHiding = panel->OnHiding().SubscribeScoped(
            this, [this, panel] { HandleOnCleaningConfirmationPanelHiding(panel->Nest()); });
    }
}

PinnableText* NestUI::PinnedText() const {
    PinnableText* text = _pinnableText.Get();
    // The handle may still resolve while the object is already marked destroyed, so both are
    // tested.
    return text && !text->GetSceneObject().IsDestroyed() ? text : nullptr;
}

void NestUI::UpdateText() {
    PinnableText* text = PinnedText();
    // Without an instance there is no charge count, and the text keeps what it showed last.
    if (!text || !_nest || !_nest->Instance) return;
    text->SetText(std::to_string(_nest->Instance->ChargesRemaining()) + " / " +
                  std::to_string(_nest->Data.nestCharges));
}

void NestUI::HandleOnNestInteract(FurnitureEntity& nest) {
    if (!PinnedText()) {
        PinnableText* text = _effectsManager->CreateTimer(nest.GetTransform(), nullptr);
        text->Offset = PINNABLE_TEXT_OFFSET;
        _pinnableText = text;
        // The callback holds a copy of the handle and not this component, so a late sprite reaches
        // the text it was requested for or, if that is gone, is dropped.
        _assetManager->GetSpriteByIDAsync(
            SPRITE_NAME, [shown = _pinnableText](std::shared_ptr<const Engine::Sprite> sprite) {
                if (shown && !shown->GetSceneObject().IsDestroyed()) shown->SetSprite(std::move(sprite));
            });
    }
    UpdateText();
    ShowForDuration();
}

void NestUI::HandleOnNestChargeSpent(FurnitureEntity&) {
    // The count is refreshed even though the text hides, because the return after the cleaning
    // popup shows it without updating it.
    UpdateText();
    Hide();
}

void NestUI::HandleOnNestChargesRegained(FurnitureEntity&) {
    UpdateText();
    ShowForDuration();
}

void NestUI::HandleOnCleaningConfirmationPanelShowing() {
    Hide();
}

void NestUI::HandleOnCleaningConfirmationPanelHiding(const FurnitureEntity* cleanedNest) {
    // The null test matters when this object has no nest: two nulls would otherwise compare equal.
    if (cleanedNest && cleanedNest == _nest) ShowForDuration();
}

void NestUI::HandleOnReservationMenuOpening(MenuBase&) {
    Hide();
}

void NestUI::ShowForDuration() {
    if (PinnableText* text = PinnedText()) text->ShowForDuration(SHOW_DURATION, false, false);
}

void NestUI::Hide() {
    if (PinnableText* text = PinnedText()) text->Hide(false);
}

} // namespace Quillmere
