/*
 * Assembles a scroll view in a fixed order: the factory stores the layout choice and the buttons,
 * a layout group is added to the container, then the buttons are parented under it and the
 * container is sized to hold them. The order matters because the layout step zeroes the
 * container's size and the item step sets the final one. Both work on the parts that Initialise
 * looked up by path.
 */
#include "ui/framework/UIScroller.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UIPanel.h"

namespace Quillmere {

namespace {

Engine::RectTransform* FindRect(Engine::SceneObject& root, const char* path) {
    Engine::SceneObject* part = root.FindChild(path);
    return part ? &Engine::RectTransform::Ensure(*part) : nullptr;
}

// Lines of a fixed count of `perLine` cells: a part-filled last line still takes its place.
int Lines(int count, int perLine) {
    // Seven cells at three per line give (7 + 2) / 3 = 3 lines, and six give 2. perLine must not
    // be 0, which the callers test first.
    return (count + perLine - 1) / perLine;
}

} // namespace

UIScroller* UIScroller::Factory::Create(Engine::Transform& parentPanel, const std::vector<UIButton*>& buttons,
                                        bool vertical, bool grid, Vec2Int rowColumnCount) {
    UIScroller* scroller = Build();
    scroller->SetScrollViewParent(parentPanel);
    scroller->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    scroller->_vertical = vertical;
    scroller->_grid = grid;
    scroller->_rowColumnCount = rowColumnCount;
    // Without buttons there is no first one to take the size from, so no layout group is added and
    // the container keeps the template's size.
    if (!buttons.empty()) {
        scroller->_buttons = buttons;
        scroller->_buttonSize = buttons.front()->ButtonSize();
        scroller->_buttonCount = static_cast<int>(buttons.size());
        scroller->SetScrollViewParameters();
        scroller->AddItemsToScroll();
    }
    // Only a vertical scroller has its axes set; a horizontal one keeps those of the template.
    if (vertical && scroller->_scrollView) {
        scroller->_scrollView->SetVertical(true);
        scroller->_scrollView->SetHorizontal(false);
    }
    scroller->SetScrollViewPosition(0.0f, 0.0f);
    return scroller;
}

void UIScroller::Initialise() {
    Engine::SceneObject& self = GetSceneObject();
    _rectTransform = &Engine::RectTransform::Ensure(self);
    // A part that is not found stays null. The panel and the scroll view are tested where they are
    // used, but laying out buttons needs both the scroller and the container to exist.
    _panelRect = FindRect(self, PanelPath);
    _scroller = FindRect(self, ScrollerPath);
    _container = FindRect(self, ContainerPath);
    if (_scroller) _scrollView = _scroller->GetSceneObject().GetComponent<Engine::ScrollRect>();
}

void UIScroller::SetScrollViewParameters() {
    Engine::SceneObject& container = _container->GetSceneObject();
    const Engine::Vec2 cell{static_cast<float>(_buttonSize.x), static_cast<float>(_buttonSize.y)};
    if (_grid) {
        auto* layout = container.AddComponent<Engine::GridLayoutGroup>();
        // Columns are tested before rows, so {2, 3} fixes three columns and ignores the two rows.
        // AddItemsToScroll tests in the same order, which keeps its size in step with this
        // constraint.
        if (_rowColumnCount.y != 0) {
            layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
            layout->SetConstraintCount(_rowColumnCount.y);
        } else if (_rowColumnCount.x != 0) {
            layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedRowCount);
            layout->SetConstraintCount(_rowColumnCount.x);
        } else {
            layout->SetConstraint(Engine::GridLayoutGroup::Constraint::Flexible);
        }
        layout->SetCellSize(cell);
        layout->SetPadding({20.0f, 10.0f, 10.0f, 10.0f});
        if (_vertical)
            layout->SetLayoutVertical();
        else
            layout->SetLayoutHorizontal();
        // Only the grid gets a fitter; a column or a row relies on the size AddItemsToScroll
        // computes.
        auto* fitter = container.AddComponent<Engine::ContentSizeFitter>();
        fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
        fitter->SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    } else if (_vertical) {
        auto* layout = container.AddComponent<Engine::VerticalLayoutGroup>();
        layout->SetChildAlignment(Engine::TextAnchor::UpperLeft);
        // With control and expansion off, the buttons keep their own sizes and pack from the upper
        // left.
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        _scroller->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        _scroller->SetPivot({0.5f, 1.0f});
        // A pivot at the top left makes the container grow to the right and downwards when it is
        // sized, so the first button stays in place.
        _container->SetPivot({0.0f, 1.0f});
    } else {
        auto* layout = container.AddComponent<Engine::HorizontalLayoutGroup>();
        layout->SetChildAlignment(Engine::TextAnchor::UpperLeft);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        // Unlike the column, the row lets its slots expand into spare room.
        layout->SetChildForceExpandWidth(true);
        layout->SetChildForceExpandHeight(true);
    }
    // The column set these same anchors above, so a vertical grid is the one case that keeps the
    // template's.
    if (!_vertical) _scroller->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Zero offsets put the scroller's edges on its anchors, so stretched anchors make it fill its
    // parent.
    _scroller->SetOffsetMin({0.0f, 0.0f});
    _scroller->SetOffsetMax({0.0f, 0.0f});
    // AddItemsToScroll reads this back for the axis it leaves free, so a column without counts
    // ends with a width of 0 in its size delta.
    _container->SetSizeDelta({0.0f, 0.0f});
}

void UIScroller::AddItemsToScroll() {
    for (UIButton* button : _buttons) {
        button->GetSceneObject().SetParent(&_container->GetSceneObject(), false);
        button->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    const int n = _buttonCount;
    const int rows = _rowColumnCount.x;
    const int columns = _rowColumnCount.y;
    const float cw = static_cast<float>(_buttonSize.x) + 1.0f;
    const float ch = static_cast<float>(_buttonSize.y) + 1.0f;
    const Engine::Vec2 current = _container->GetSizeDelta();
    Engine::Vec2 size;
    // Each cell counts one unit more than the button. Seven buttons of 100 x 50 in three columns
    // give 3 * 101 = 303 by 3 * 51 = 153; in two fixed rows they give 4 * 101 = 404 by 102; in a
    // free column the height is 7 * 51 = 357.
    if (columns != 0)
        size = {static_cast<float>(columns) * cw, static_cast<float>(Lines(n, columns)) * ch};
    else if (rows != 0)
        size = {static_cast<float>(Lines(n, rows)) * cw, static_cast<float>(rows) * ch};
    else if (_vertical)
        size = {current.x, static_cast<float>(n) * ch};
    else
        size = {static_cast<float>(n) * cw, current.y};
    _container->SetSizeDelta(size);
}

void UIScroller::SetScrollViewPosition(float x, float y) {
    _rectTransform->SetAnchoredPosition({x, y});
}

void UIScroller::SetScrollViewParent(Engine::Transform& parent) {
    GetSceneObject().SetParent(&parent.GetSceneObject(), false);
}

void UIScroller::ChangeScrollViewParameters(Engine::RectOffset padding, Engine::Vec2 cellSize) {
    // The column and row layouts use other group types, so for them this changes nothing.
    if (auto* layout = _container->GetSceneObject().GetComponent<Engine::GridLayoutGroup>()) {
        layout->SetCellSize(cellSize);
        layout->SetPadding(padding);
    }
}

void UIScroller::SetContainerSize(float w, float h) {
    _container->SetSizeDelta({w, h});
}

void UIScroller::EnablePanelImage(bool on) {
    if (!_panelRect) return;
    if (auto* image = _panelRect->GetSceneObject().GetComponent<Engine::Image>()) image->SetEnabled(on);
}

void UIScroller::AddPanelToScroll(UIPanel& panel, float anchorX, float anchorY) {
    // Only the latest panel is remembered, and it is not owned; an earlier one stays under the
    // container.
    _panel = &panel;
    panel.SetPanelToParent(*_container);
    panel.SetPanelPos(0.0f, 0.0f);
    // Using one point for both anchors and the pivot pins the panel there without stretching it:
    // (0.5, 1) hangs it from the top centre.
    panel.SetPanelAnchorPosition(anchorX, anchorY, anchorX, anchorY, anchorX, anchorY);
    panel.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void UIScroller::ScrollToNormalisedPosition(float position) {
    if (_scrollView) _scrollView->SetVerticalNormalizedPosition(position);
}

void UIScroller::SetScrollViewerSize(Engine::Vec2) {
    for (Engine::RectTransform* rect : {_panelRect, _scroller}) {
        if (!rect) continue;
        rect->SetSizeDelta({0.0f, 0.0f});
    }
}

} // namespace Quillmere
