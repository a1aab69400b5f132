/*
 * Wraps a template button with an id, a label, a size and optional highlight images. Initialise
 * finds the parts and routes the engine button's click to HandleButtonClick, which raises
 * OnUIButtonClicked with the id, so one handler can serve many buttons. The setters skip parts
 * that were not found.
 */
#include "ui/framework/UIButton.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmere {

UIButton* UIButton::Factory::Create(const std::string& buttonID, const std::string& text,
                                    std::shared_ptr<const Engine::Sprite> upSprite,
                                    std::shared_ptr<const Engine::Sprite> pressedSprite, Vec2Int size) {
    UIButton* button = Build();
    button->SetButtonID(buttonID);
    button->SetText(text);
    button->SetButtonSize(size);
    // A null sprite leaves the template's own image in place, and likewise for the pressed state
    // below.
    if (upSprite)
        if (auto* image = button->GetSceneObject().GetComponent<Engine::Image>()) image->SetSprite(upSprite);
    if (pressedSprite && button->_button) button->_button->SetSpriteState({nullptr, pressedSprite, nullptr});
    return button;
}

void UIButton::Initialise() {
    Engine::SceneObject& self = GetSceneObject();
    if (Engine::SceneObject* text = self.FindChild(TextPath)) _text = text->GetComponent<Engine::Text>();
    _button = self.GetComponent<Engine::Button>();
    _rectTransform = dynamic_cast<Engine::RectTransform*>(&self.GetTransform());
    if (Engine::SceneObject* image = self.FindChild(FloatingImagePath))
        _floatingImage = image->GetComponent<Engine::Image>();
    // The subscription is kept in a member because a scoped one ends with its holder.
    if (_button) _click = _button->OnClick.SubscribeScoped([this] { HandleButtonClick(); });
}

void UIButton::HandleButtonClick() {
    // A click without a handler is logged with the button's id, which helps to find a button that
    // was never wired up.
    if (OnUIButtonClicked.Empty()) {
        Engine::Log::Info("No OnUIButtonClicked handler registered for \"" + _buttonID + "\"");
        return;
    }
    OnUIButtonClicked.Raise(_buttonID);
}

void UIButton::SetText(const std::string& text) {
    // Stored even when the template has no text part.
    _buttonText = text;
    if (_text) _text->SetText(text);
}

void UIButton::SetButtonSize(Vec2Int size) {
    _buttonSize = size;
    if (!_rectTransform) return;
    _rectTransform->SetSizeDelta({static_cast<float>(size.x), static_cast<float>(size.y)});
    // Scale is reset so that the button's own scale does not multiply the size just set.
    _rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void UIButton::SetButtonPosition(float x, float y) {
    if (_rectTransform) _rectTransform->SetAnchoredPosition({x, y});
}

void UIButton::SetButtonAnchorPosition(float x, float y) {
    if (!_rectTransform) return;
    _rectTransform->SetAnchoredPosition({x, y});
    // Equal minimum and maximum anchors pin the button to one point of its parent, so it does not
    // stretch with it. As anchors and pivot the pair is a fraction: {0.5, 0.5} means the centre,
    // of the parent and of the button.
    _rectTransform->SetAnchors({x, y}, {x, y});
    _rectTransform->SetPivot({x, y});
    _rectTransform->SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Takes the image of the direct parent as the highlight. A button without a floating image needs
// this call before ActivateButtonImage can have an effect.
void UIButton::SetHighlightImage() {
    if (Engine::SceneObject* parent = GetSceneObject().GetParent())
        _highlightImage = parent->GetComponent<Engine::Image>();
}

void UIButton::ActivateButtonImage(bool on) {
    // The floating image takes precedence and is switched on or off; the parent's image stays
    // enabled and only changes colour, going back to white when off.
    if (_floatingImage)
        _floatingImage->SetEnabled(on);
    else if (_highlightImage)
        _highlightImage->SetColour(on ? HighlightColour : Engine::Colour::White());
}

void UIButton::SetButtonBackgroundOn(float alpha) {
    auto* image = GetSceneObject().GetComponent<Engine::Image>();
    if (!image) return;
    // The image may have been disabled, in which case the colour alone would show nothing.
    image->SetEnabled(true);
    image->SetColour({1.0f, 1.0f, 1.0f, alpha});
    image->SetType(Engine::Image::Type::Sliced);
}

} // namespace Quillmere
