/*
 * Holds buttons on a rectangle, either one by one at given coordinates or as a row spread over its
 * width. Initialise caches the rectangle that the setters use untested, so it has to come first.
 * The row is worked out from the panel's size at the time of the call: set the size before adding
 * the buttons, as a later resize does not move them.
 */
#include "ui/framework/UIPanel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/UIButton.h"

namespace Quillmere {

UIPanel* UIPanel::Factory::Create(Engine::Transform& parent) {
    UIPanel* panel = Build();
    panel->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    panel->SetPanelToParent(parent);
    panel->SetPanelPos(0.0f, 0.0f);
    return panel;
}

void UIPanel::Initialise() {
    _rectTransform = &Engine::RectTransform::Ensure(GetSceneObject());
}

void UIPanel::SetPanelPos(float x, float y) {
    _rectTransform->SetAnchoredPosition({x, y});
}

void UIPanel::SetPanelSize(float w, float h) {
    _rectTransform->SetSizeDelta({w, h});
}

void UIPanel::SetPanelAnchorPosition(float minX, float minY, float maxX, float maxY, float pivotX,
                                     float pivotY) {
    _rectTransform->SetAnchors({minX, minY}, {maxX, maxY});
    _rectTransform->SetPivot({pivotX, pivotY});
}

void UIPanel::SetPanelToParent(Engine::Transform& parent) {
    GetSceneObject().SetParent(&parent.GetSceneObject(), false);
}

void UIPanel::AddUIButtonToPanel(UIButton& button, float x, float y) {
    button.GetSceneObject().SetParent(&GetSceneObject(), false);
    button.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    button.SetButtonPosition(x, y);
}

void UIPanel::AddHorizontalItemsToPanel(const std::vector<UIButton*>& buttons) {
    _buttonCount = static_cast<int>(buttons.size());
    // front() must not be called on an empty list. The count is then 0, while size and spacing
    // keep their earlier values.
    if (buttons.empty()) return;
    _buttonSize = buttons.front()->ButtonSize();
    const float panelWidth = _rectTransform->GetSizeDelta().x;
    const int width = _buttonSize.x;
    // Three buttons 100 wide in a panel of 500 leave (500 - 300) / 4 = 50 per gap. Buttons wider
    // in total than the panel make the gap negative, and they overlap.
    _spacing = (panelWidth - static_cast<float>(width * _buttonCount)) / static_cast<float>(_buttonCount + 1);
    for (int i = 0; i < _buttonCount; ++i) {
        UIButton& button = *buttons[static_cast<std::size_t>(i)];
        button.GetSceneObject().SetParent(&GetSceneObject(), false);
        // Each x is a button's centre measured from the panel's middle: with the numbers above,
        // -250 + 50 + 50 = -150, then 0 and 150.
        const float x = -panelWidth / 2.0f + _spacing + static_cast<float>(width) / 2.0f +
                        static_cast<float>(i) * (_spacing + static_cast<float>(width));
        button.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    }
}

} // namespace Quillmere
