/*
 * Builds and drives one button of a radial dial. The factory finds the button's parts by path and
 * hides the ones that are filled later; chained setters then fill and reveal them, and Update
 * keeps them level while the dial turns. RadialMenu creates and fills the buttons and marks the
 * one at the top as selected, and drags that start on a button are handed back to that menu. Two
 * flags steer the look: _enabled tells a real entry from a placeholder, and quantityVisible
 * decides whether the price plate may show. A part that the template lacks is skipped.
 */
#include "interaction/radial/RadialButton.h"

#include "core/data/GameConstants.h"
#include "engine/anim/Tween.h"
#include "engine/base/Colour.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/radial/RadialMenu.h"
#include "shared/extensions/Easing.h"
#include "shared/extensions/GraphicExtensions.h"
#include "ui/framework/PanelPart.h"

namespace Quillmere {

// EnsureCreated runs here so that the caller can fill the button at once, whether or not Awake has
// run yet.
RadialButton* RadialButton::Factory::Create() {
    RadialButton* button = Build();
    button->EnsureCreated();
    return button;
}

void RadialButton::EnsureCreated() {
    // Both the factory and Awake come through here. Without the guard a later Awake would reach
    // DisableAllElements and wipe a button that is already filled.
    if (_created) return;
    _created = true;
    Engine::SceneObject& self = GetSceneObject();
    _button = GetComponent<Engine::Button>();
    _backing = GetComponent<Engine::Image>();
    _mainImage = PanelPart<Engine::Image>(self, ImagePath);
    if (_mainImage) _mainImage->SetPreserveAspect(true);
    _mainImageText = PanelPart<Engine::Text>(self, ImageTextPath);
    _quantityTuple = PanelObject(self, QuantityTuplePath);
    if (_quantityTuple) _quantityTupleImage = _quantityTuple->GetComponent<Engine::Image>();
    _qtText = PanelPart<Engine::Text>(self, QuantityTupleTextPath);
    _vipStars = PanelPart<Engine::Image>(self, VIPStarsPath);
    _progressTimer = PanelPart<Engine::Image>(self, ProgressTimerPath);
    const Engine::Colour plate = GameConstants::RADIAL_MENU_BUTTON_COLOR.ToColour();
    if (_backing) _backing->SetColour(plate);
    if (_quantityTupleImage) _quantityTupleImage->SetColour(plate);
    DisableAllElements();
}

Engine::SceneObject* RadialButton::QuantityPlate() const {
    return _quantityTuple.Get();
}

// Filling.

RadialButton& RadialButton::SetName(const std::string& name) {
    GetSceneObject().SetName(name);
    return *this;
}

RadialButton& RadialButton::EnableVIPStars(bool isVIP) {
    if (_vipStars) _vipStars->SetEnabled(isVIP);
    return *this;
}

RadialButton& RadialButton::SetSprite(std::shared_ptr<const Engine::Sprite> sprite, bool tint) {
    // Sprites arrive through callbacks, possibly late, so the object is checked again here. The
    // picture stays hidden until its first sprite is set.
    if (!_mainImage || GetSceneObject().IsDestroyed()) return *this;
    _mainImage->SetEnabled(true);
    _mainImage->SetSprite(std::move(sprite));
    if (tint) _mainImage->SetColour(GameConstants::RADIAL_MENU_ICON_COLOR.ToColour());
    return *this;
}

RadialButton& RadialButton::SetOnClick(std::function<void()> action) {
    if (!_button) return *this;
    _button->SetInteractable(true);
    // Clearing first keeps a single tap action, so a refill replaces the old one instead of
    // running both.
    _button->OnClick.Clear();
    _button->OnClick.Subscribe(std::move(action));
    return *this;
}

// No value hides the text and blanks it; an empty string leaves it enabled but blank.
RadialButton& RadialButton::SetText(const std::optional<std::string>& text) {
    if (!_mainImageText) return *this;
    _mainImageText->SetEnabled(text.has_value());
    _mainImageText->SetText(text.value_or(""));
    return *this;
}

RadialButton& RadialButton::SetTextColour(const Engine::Colour& colour) {
    if (_mainImageText) _mainImageText->SetColour(colour);
    return *this;
}

RadialButton& RadialButton::SetQuantityTupleText(const std::string& text,
                                                 const std::optional<std::string>& currencyID) {
    std::string shown = text;
    if (currencyID) {
        // A currency without a glyph in the table shows the plain text.
        const auto glyph = GameConstants::CURRENCYID_TO_EMOJIINDEX.find(*currencyID);
        if (glyph != GameConstants::CURRENCYID_TO_EMOJIINDEX.end()) shown = glyph->second + text;
    }
    // This only asks for the plate: while quantityVisible is false it stays hidden, although its
    // text is already set.
    SetQuantityVisible(true);
    if (_qtText) {
        _qtText->SetEnabled(true);
        _qtText->SetText(shown);
    }
    return *this;
}

// Sets the flag that IsActive reports, which the dial checks before turning towards this button,
// and fades the backing to half for a placeholder. Taps are not affected; SetButtonActive governs
// those.
RadialButton& RadialButton::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_backing) GraphicExtensions::SetAlpha(*_backing, enabled ? 1.0f : 0.5f);
    return *this;
}

// State.

void RadialButton::DisableAllElements() {
    _enabled = false;
    if (_mainImage) _mainImage->SetEnabled(false);
    if (_mainImageText) {
        _mainImageText->SetEnabled(false);
        _mainImageText->SetText("");
    }
    if (_qtText) _qtText->SetEnabled(false);
    if (_vipStars) _vipStars->SetEnabled(false);
    if (_progressTimer) _progressTimer->SetEnabled(false);
    RemoveClickListeners();
    SetQuantityVisible(false);
}

void RadialButton::SetQuantityVisible(bool visible) {
    if (_quantityTuple) _quantityTuple->SetActive(visible && quantityVisible);
}

void RadialButton::SetSelected(bool selected) {
    // Set before the backing is checked, so the plate's permission follows the selection even on a
    // button without a backing.
    quantityVisible = selected;
    if (!_backing) return;
    const float alpha = _backing->GetColour().a;
    Engine::Colour colour =
        (selected ? GameConstants::RADIAL_MENU_ICON_SELECTED : GameConstants::RADIAL_MENU_BUTTON_COLOR)
            .ToColour();
    colour.a = alpha; // a placeholder stays half transparent
    _backing->SetColour(colour);
}

void RadialButton::RemoveClickListeners() {
    if (_button) _button->OnClick.Clear();
}

void RadialButton::SetProgressTimer(float value) {
    if (!_progressTimer) return;
    _progressTimer->SetEnabled(true);
    _progressTimer->SetFillAmount(value);
}

void RadialButton::SetButtonActive(bool interactable) {
    if (_button) _button->SetInteractable(interactable);
}

void RadialButton::SetRadialMenu(RadialMenu* menu) {
    _infiniteRadialMenu = menu;
}

// Per frame: the dial turns the slots; the pictures and texts stay level.
void RadialButton::Update() {
    const Engine::Quaternion level = Engine::Quaternion::Identity();
    // The text is a child of the picture, so levelling the picture levels both; that is why an
    // enabled text is reason enough to turn it.
    if (_mainImage && (_mainImage->IsEnabled() || (_mainImageText && _mainImageText->IsEnabled())))
        _mainImage->GetTransform().SetRotation(level);
    if (_vipStars && _vipStars->IsEnabled()) _vipStars->GetTransform().SetRotation(level);
    if (_qtText && _qtText->IsEnabled()) _qtText->GetTransform().SetRotation(level);
    if (_update) _update();
}

// Attention.

void RadialButton::FlashButton(int flashes, float delay) {
    // Both flashes run as routines of this button, so starting either one ends whatever flash is
    // still running.
    StopAllRoutines();
    StartRoutine(Flash(flashes, delay));
}

Engine::Routine RadialButton::Flash(int flashes, float delay) {
    co_await Engine::WaitForSeconds{delay};
    const Engine::Vec3 unit{1.0f, 1.0f, 1.0f};
    for (int i = 0; i < flashes; ++i) {
        // Each half starts from the current scale, not from 1, so a pulse that follows an
        // interrupted one does not jump. One pulse takes about half a second: up to 1.4, then back
        // to 1.
        co_await ScaleOver(GetTransform().GetLocalScale(), unit * 1.4f, 0.25f, &Easing::Sinusoidal::In);
        co_await ScaleOver(GetTransform().GetLocalScale(), unit, 0.25f, &Easing::Sinusoidal::Out);
    }
}

Engine::Routine RadialButton::ScaleOver(Engine::Vec3 from, Engine::Vec3 to, float duration,
                                        float (*easing)(float)) {
    // The time is added after the wait, so the first step shows `from` itself. A duration of zero
    // skips the loop, and with it the division, and goes straight to `to`.
    for (float elapsed = 0.0f; elapsed < duration; elapsed += Engine::Time::deltaTime()) {
        GetTransform().SetLocalScale(Engine::Vec3::Lerp(from, to, easing(elapsed / duration)));
        co_await Engine::NextFrame{};
    }
    // The last step in the loop falls short of the full duration, so the exact end value is set
    // here.
    GetTransform().SetLocalScale(to);
}

void RadialButton::FlashTextRed(int flashes, float delay) {
    StopAllRoutines();
    // The scaling is a tween on the text's object, not a routine, so StopAllRoutines does not
    // reach it.
    if (_mainImageText) Engine::Tween::StopAll(_mainImageText->GetSceneObject());
    StartRoutine(FlashRed(flashes, delay));
}

Engine::Routine RadialButton::FlashRed(int flashes, float delay) {
    co_await Engine::WaitForSeconds{delay};
    if (!_mainImageText) co_return;
    for (int i = 0; i < flashes; ++i) {
        Engine::Tween::ScaleTo(_mainImageText->GetSceneObject(), {0.5f, 0.5f, 0.0f}, 0.5f,
                               {.ease = Engine::EaseType::EaseInOutBounce});
        // The fade grows by 2 per second, so red turns to black in half a second, the same time as
        // the scale tween.
        for (float fade = 0.0f; fade < 1.0f; fade += 2.0f * Engine::Time::deltaTime()) {
            _mainImageText->SetColour(
                Engine::Colour::Lerp(Engine::Colour::Red(), Engine::Colour::Black(), fade));
            co_await Engine::NextFrame{};
        }
        // The loop stops short of full black. The text ends black whatever colour it had before
        // the flash.
        _mainImageText->SetColour(Engine::Colour::Black());
    }
}

// Replaces the tap action with the red flash; a later SetOnClick replaces it in turn.
void RadialButton::FlashQuantityRedOnClick() {
    if (!_button) return;
    _button->OnClick.Clear();
    _button->OnClick.Subscribe([this] { FlashTextRed(1, 0.0f); });
}

// Drags.

void RadialButton::OnBeginDrag(Engine::PointerEventData& data) {
    if (_infiniteRadialMenu) _infiniteRadialMenu->HandleOnBeginDragging(data);
}

void RadialButton::OnDrag(Engine::PointerEventData& data) {
    if (_infiniteRadialMenu) _infiniteRadialMenu->HandleOnDragging(data);
}

void RadialButton::OnEndDrag(Engine::PointerEventData&) {
    // With the touch over, the menu's OnFrame may settle the ring on a slot again.
    if (_infiniteRadialMenu) _infiniteRadialMenu->_touchStarted = false;
}

} // namespace Quillmere
