#pragma once
// A scroll view built from code whose content is a grid, a column or a row of buttons.

#include <vector>

#include "engine/base/Vec2.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectOffset.h"
#include "ui/framework/Vec2Int.h"

namespace Engine {
class RectTransform;
class ScrollRect;
class Transform;
} // namespace Engine

namespace Quillmere {

class UIButton;
class UIPanel;

class UIScroller : public Engine::Component {
public:
    static constexpr const char* PanelPath = "Panel";
    static constexpr const char* ScrollerPath = "Panel/Scroller";
    static constexpr const char* ContainerPath = "Panel/Scroller/Container";

    // From the template "UIScroller". rowColumnCount: x fixes the rows, y the columns (y wins), 0 frees.
    class Factory : public Engine::PlaceholderFactory<UIScroller> {
    public:
        UIScroller* Create(Engine::Transform& parentPanel, const std::vector<UIButton*>& buttons,
                           bool vertical, bool grid, Vec2Int rowColumnCount);
    };

    void Initialise();

    void SetScrollViewPosition(float x, float y);
    void SetScrollViewParent(Engine::Transform& parent);
    void ChangeScrollViewParameters(Engine::RectOffset padding, Engine::Vec2 cellSize);
    void SetContainerSize(float w, float h);
    void EnablePanelImage(bool on);
    void AddPanelToScroll(UIPanel& panel, float anchorX, float anchorY);
    void ScrollToNormalisedPosition(float position);
    // Makes "Panel" and "Panel/Scroller" fill their anchors.
    void SetScrollViewerSize(Engine::Vec2 size);

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::RectTransform* Container() const { return _container; }
    Engine::RectTransform* Scroller() const { return _scroller; }
    Engine::ScrollRect* ScrollView() const { return _scrollView; }
    UIPanel* Panel() const { return _panel; }

private:
    void SetScrollViewParameters();
    void AddItemsToScroll();

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::RectTransform* _panelRect = nullptr;
    Engine::RectTransform* _scroller = nullptr;
    Engine::RectTransform* _container = nullptr;
    Engine::ScrollRect* _scrollView = nullptr;
    std::vector<UIButton*> _buttons;
    UIPanel* _panel = nullptr;
    Vec2Int _buttonSize;
    int _buttonCount = 0;
    bool _vertical = false;
    bool _grid = false;
    Vec2Int _rowColumnCount;
};

} // namespace Quillmere
