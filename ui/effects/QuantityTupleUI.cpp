/*
 * Shows an item through the parts of a template: its icon, its count and the effects on them. The
 * parts are looked up once, on Awake or in the first call that needs them, and a part the template
 * lacks stays null, so its accessors do nothing. The setters for quantity, denominator and minimum
 * each change a field and then go through WriteCount, which alone writes the text. Flash and pulse
 * run as routines across frames and work from a remembered resting colour and scale, not from what
 * is on screen.
 */
#include "ui/effects/QuantityTupleUI.h"

#include <string>

#include "core/content/AssetManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;

namespace {

// A plain shadow, not the outline that derives from it.
Engine::Shadow* PlainShadow(Engine::SceneObject& object) {
    // Outline derives from Shadow, so this query returns both kinds and the cast sorts the
    // outlines out.
    for (Engine::Shadow* shadow : object.GetComponents<Engine::Shadow>())
        if (!dynamic_cast<Engine::Outline*>(shadow)) return shadow;
    return nullptr;
}

} // namespace

QuantityTupleUI* QuantityTupleUI::Factory::Create(Engine::Transform& parent,
                                                  const QuantityTuple& quantityTuple) {
    QuantityTupleUI* widget = BuildUnder(parent.GetSceneObject());
    widget->SetQuantityTuple(quantityTuple);
    return widget;
}

QuantityTupleUI* QuantityTupleUI::Factory::Create(Engine::Transform& parent,
                                                  const QuantityTuple& quantityTuple, int denominator) {
    // The count is first written as a plain number and then rewritten as a fraction.
    QuantityTupleUI* widget = Create(parent, quantityTuple);
    widget->SetFractionalQuantity(denominator);
    return widget;
}

void QuantityTupleUI::Initialize(AssetManager& assetManager) {
    // SetQuantityTuple asks for an icon only once this is set, and nothing here asks again for a
    // tuple set earlier.
    _assetManager = &assetManager;
}

void QuantityTupleUI::EnsureCreated() {
    if (_created) return;
    // Set before the call, because a setter used inside an OnCreated override comes back through
    // EnsureCreated and would otherwise recurse.
    _created = true;
    OnCreated();
}

void QuantityTupleUI::OnCreated() {
    Engine::SceneObject& self = GetSceneObject();
    _rectTransform = dynamic_cast<Engine::RectTransform*>(&self.GetTransform());
    _background = self.GetComponent<Engine::Image>();
    _backgroundMask = self.GetComponent<Engine::Mask>();
    _button = self.GetComponent<Engine::Button>();
    if (_button) _tap = _button->OnClick.SubscribeScoped([this] { OnButtonTapped(); });
    if (Engine::SceneObject* icon = self.FindChild(ImagePath)) {
        _image = icon->GetComponent<Engine::Image>();
        _imageOutline = icon->GetComponent<Engine::Outline>();
        _imageShadow = PlainShadow(*icon);
    }
    _quantityText = SceneObjectExtension::SearchForNamedChild<Engine::Text>(GetTransform(), TextName, true);
    if (_quantityText) {
        // The template's own colour and outline width become the values that flashes return to and
        // that SetTextOutlineVisible restores.
        _baseTextColour = _quantityText->GetColour();
        _textOutlineWidth = _quantityText->GetOutlineWidth();
    }
}

void QuantityTupleUI::SetQuantityTuple(const QuantityTuple& quantityTuple) {
    // The icon request below captures _image, which is null until the parts have been found.
    EnsureCreated();
    _quantityTuple = quantityTuple;
    WriteCount();
    if (_assetManager) {
        _assetManager->GetSpriteByIDAsync(
            quantityTuple.id,
            [icon = Engine::Handle<Engine::Image>(_image),
             self = Engine::Handle<QuantityTupleUI>(this)](std::shared_ptr<const Engine::Sprite> sprite) {
                // An answer for a widget that went meanwhile is dropped.
                if (self && icon && !self->GetSceneObject().IsDestroyed()) icon->SetSprite(std::move(sprite));
            });
    }
    if (quantityTuple.id == "_XP" && _rectTransform) {
        _rectTransform->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, 100.0f);
        _rectTransform->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, 100.0f);
    }
}

void QuantityTupleUI::UpdateQuantity(int quant) {
    // Only the number changes; the id stays, so no icon is requested.
    _quantityTuple.quant = quant;
    WriteCount();
}

void QuantityTupleUI::SetFractionalQuantity(int denominator) {
    _denominator = denominator;
    WriteCount();
}

void QuantityTupleUI::SetNonFractional() {
    _denominator.reset();
    WriteCount();
}

void QuantityTupleUI::SetMinViewableQuantity(int minimum) {
    _minViewableQuantity = minimum;
    WriteCount();
}

void QuantityTupleUI::SetTextColour(Engine::Colour colour) {
    // Creation comes first because OnCreated stores the template's colour in _baseTextColour and
    // would overwrite one set before it.
    EnsureCreated();
    _baseTextColour = colour;
    if (_quantityText) _quantityText->SetColour(colour);
}

void QuantityTupleUI::WriteCount() {
    EnsureCreated();
    if (!_quantityText) return;
    const int quant = _quantityTuple.quant;
    // A denominator wins over the minimum: quantity 3 of 5 reads "3/5" even with a minimum of 4.
    // Without one, a minimum of 2 blanks quantity 1 and shows 2. The default minimum of 0 shows
    // "0" and blanks negative quantities.
    if (_denominator)
        _quantityText->SetText(std::to_string(quant) + "/" + std::to_string(*_denominator));
    else
        _quantityText->SetText(quant < _minViewableQuantity ? std::string() : std::to_string(quant));
}

void QuantityTupleUI::FlashText(Engine::Colour colour, float duration) {
    if (_flash) StopRoutine(_flash);
    _flash = StartRoutine(Flash(colour, duration));
}

Engine::Routine QuantityTupleUI::Flash(Engine::Colour colour, float duration) {
    // Each half runs on its own: a new flash stops this sequence, never a half under way.
    co_await StartRoutine(BlendColour(_baseTextColour, colour, duration / 2.0f, Easing::Cubic::Out));
    // The resting colour is read again here, so one set during the first half is where the flash
    // ends.
    co_await StartRoutine(BlendColour(colour, _baseTextColour, duration / 2.0f, Easing::Sinusoidal::Out));
}

Engine::Routine QuantityTupleUI::BlendColour(Engine::Colour from, Engine::Colour to, float length,
                                             Easing::Function easing) {
    if (!_quantityText) co_return;
    Engine::Handle<Engine::Text> text(_quantityText);
    // A length of 0 or less skips the loop, so nothing is divided by zero and the final colour is
    // set at once.
    for (float time = 0.0f; time < length; time += Engine::Time::deltaTime()) {
        // The text can be destroyed between two frames, so the handle is checked after each wait.
        if (!text) co_return;
        text->SetColour(Engine::Colour::Lerp(from, to, easing(time / length)));
        co_await Engine::NextFrame{};
    }
    // The loop stops short of the full length; this lands exactly on the goal.
    if (text) text->SetColour(to);
}

void QuantityTupleUI::ScaleText() {
    if (_pulse) StopRoutine(_pulse);
    // A pulse cut short leaves the widget enlarged: the next one returns to the first rest scale.
    if (!_pulseRestScale) _pulseRestScale = GetTransform().GetLocalScale().x;
    _pulse = StartRoutine(Pulse(*_pulseRestScale));
    // With no routine running, nothing would clear the remembered scale, so it is dropped and the
    // next call measures afresh.
    if (!_pulse) _pulseRestScale.reset();
}

// Pulses counts single legs: even ones grow, odd ones shrink, so 4 legs of 1.5 / 4 = 0.375 s make
// two swells. From rest scale 1 the delta is 0.5; halfway up, the cubic gives 1 + 0.125 * 0.5 =
// 1.0625, and halfway down 1.5 - 0.875 * 0.5, the same. The x scale serves for both x and y, while
// z is kept.
Engine::Routine QuantityTupleUI::Pulse(float restScale) {
    const float delta = PulseMaxScale - restScale;
    const float length = PulseDuration / static_cast<float>(Pulses);
    float time = 0.0f;
    int pulse = 0;
    Engine::Transform& transform = GetTransform();
    while (true) {
        time += Engine::Time::deltaTime();
        const float k = time / length;
        const float scale = pulse % 2 == 0 ? restScale + Easing::Cubic::In(k) * delta
                                           : PulseMaxScale - Easing::Cubic::Out(k) * delta;
        const Engine::Vec3 current = transform.GetLocalScale();
        transform.SetLocalScale({scale, scale, current.z});
        // A leg ends on the first frame past its length, so k can slightly exceed 1 there; the
        // surplus time is dropped, not carried into the next leg.
        if (time > length) {
            time = 0.0f;
            ++pulse;
        }
        if (pulse >= Pulses) {
            // Removes that last overshoot by writing the rest scale itself.
            transform.SetLocalScale({restScale, restScale, current.z});
            // Once at rest, the next ScaleText may measure the scale again.
            _pulseRestScale.reset();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void QuantityTupleUI::OnButtonTapped() {
    // Calling an empty std::function throws, so a tap without a handler is ignored.
    if (OnTap) OnTap();
}

void QuantityTupleUI::Destroy() {
    if (_destroying) return;
    // Set before the event, so a listener that calls Destroy again returns at once. The routines
    // are already stopped when listeners run, and the object is handed to the engine for
    // destruction only after them.
    _destroying = true;
    StopAllRoutines();
    OnDestroying.Raise(*this);
    Engine::SceneObject::Destroy(&GetSceneObject());
}

bool QuantityTupleUI::QuantityVisible() const {
    // Tells whether the text component is enabled, not whether it has content: a count blanked by
    // the minimum still counts as visible.
    return _quantityText && _quantityText->IsEnabled();
}

void QuantityTupleUI::SetQuantityVisible(bool visible) {
    if (_quantityText) _quantityText->SetEnabled(visible);
}

bool QuantityTupleUI::ImageVisible() const {
    return _image && _image->IsEnabled();
}

void QuantityTupleUI::SetImageVisible(bool visible) {
    if (_image) _image->SetEnabled(visible);
}

bool QuantityTupleUI::ShadowVisible() const {
    return _imageShadow && _imageShadow->IsEnabled();
}

void QuantityTupleUI::SetShadowVisible(bool visible) {
    if (_imageShadow) _imageShadow->SetEnabled(visible);
}

bool QuantityTupleUI::ImageOutlineVisible() const {
    return _imageOutline && _imageOutline->IsEnabled();
}

void QuantityTupleUI::SetImageOutlineVisible(bool visible) {
    if (_imageOutline) _imageOutline->SetEnabled(visible);
}

bool QuantityTupleUI::TextOutlineVisible() const {
    return _quantityText && _quantityText->GetOutlineWidth() > 0.0f;
}

void QuantityTupleUI::SetTextOutlineVisible(bool visible) {
    // The outline is switched through its width, so a template whose text has width 0 shows none
    // even when it is turned on.
    if (_quantityText) _quantityText->SetOutlineWidth(visible ? _textOutlineWidth : 0.0f);
}

bool QuantityTupleUI::BackgroundVisible() const {
    return _background && _background->IsEnabled();
}

void QuantityTupleUI::SetBackgroundVisible(bool visible) {
    if (_background) _background->SetEnabled(visible);
}

std::shared_ptr<const Engine::Sprite> QuantityTupleUI::Background() const {
    return _background ? _background->GetSprite() : nullptr;
}

void QuantityTupleUI::SetBackground(std::shared_ptr<const Engine::Sprite> sprite) {
    if (_background) _background->SetSprite(std::move(sprite));
}

Engine::Colour QuantityTupleUI::BackgroundColor() const {
    return _background ? _background->GetColour() : Engine::Colour::Clear();
}

void QuantityTupleUI::SetBackgroundColor(Engine::Colour colour) {
    if (_background) _background->SetColour(colour);
}

bool QuantityTupleUI::MaskEnabled() const {
    return _backgroundMask && _backgroundMask->IsEnabled();
}

void QuantityTupleUI::SetMaskEnabled(bool enabled) {
    if (_backgroundMask) _backgroundMask->SetEnabled(enabled);
}

bool QuantityTupleUI::Tappable() const {
    return _button && _button->GetInteractable();
}

void QuantityTupleUI::SetTappable(bool tappable) {
    if (_button) _button->SetInteractable(tappable);
}

} // namespace Quillmere
