#pragma once
// A rectangle built from code that holds buttons, in an evenly spaced row or where the caller puts them.

#include <vector>

#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "ui/framework/Vec2Int.h"

namespace Engine {
class RectTransform;
class Transform;
} // namespace Engine

namespace Quillmere {

class UIButton;

class UIPanel : public Engine::Component {
public:
    // From the template "UIPanel", under `parent` at (0, 0).
    class Factory : public Engine::PlaceholderFactory<UIPanel> {
    public:
        UIPanel* Create(Engine::Transform& parent);
    };

    void Initialise();

    void SetPanelPos(float x, float y);
    void SetPanelSize(float w, float h);
    void SetPanelAnchorPosition(float minX, float minY, float maxX, float maxY, float pivotX, float pivotY);
    void SetPanelToParent(Engine::Transform& parent);
    void AddUIButtonToPanel(UIButton& button, float x, float y);
    // Equal gaps at both ends and between the buttons, all sized as the first.
    void AddHorizontalItemsToPanel(const std::vector<UIButton*>& buttons);

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    float Spacing() const { return _spacing; }

private:
    Engine::RectTransform* _rectTransform = nullptr;
    Vec2Int _buttonSize;
    int _buttonCount = 0;
    float _spacing = 0.0f;
};

} // namespace Quillmere
