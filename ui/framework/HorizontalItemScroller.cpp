/*
 * Lays out a row of item buttons along x, where x 0 is the place of the selected one. SetItems
 * builds the row and keeps _items and _buttons in step, so one index serves both. Dragging shifts
 * the row through UpdateButtons; letting go runs ClampButtons, which picks the button nearest 0
 * and has UpdateSelectedButtonTo glide it there. Scale and alpha follow from each button's
 * distance to 0 as the row moves. Initialise supplies the template loader, without which SetItems
 * makes no buttons.
 */
#include "ui/framework/HorizontalItemScroller.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/content/AssetManager.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateLoader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace Quillmere {

namespace {

// A missing object, or one without a graphic, is passed over, so callers can hand in the result of
// FindChild directly.
void SetRendererAlpha(Engine::SceneObject* object, float alpha) {
    if (!object) return;
    if (auto* graphic = object->GetComponent<Engine::Graphic>()) graphic->SetRendererAlpha(alpha);
}

void SetChildActive(Engine::SceneObject& button, const char* path, bool active) {
    if (Engine::SceneObject* child = button.FindChild(path)) child->SetActive(active);
}

// A number as the countdown shows it: no time formatting, no trailing zeros.
std::string PlainNumber(float value) {
    std::ostringstream text;
    // The stream's default format keeps up to six significant digits: 3.0 prints as 3 and 2.5 as
    // 2.5.
    text << value;
    return text.str();
}

} // namespace

void HorizontalItemScroller::Initialise(AssetManager& assetManager, Engine::SceneManager& scenes) {
    _assetManager = &assetManager;
    _templates = scenes.GetProjectContainer().GetTemplateLoader();
}

float HorizontalItemScroller::LocalX(const Engine::SceneObject& button) {
    return button.GetTransform().GetLocalPosition().x;
}

Engine::Shadow* HorizontalItemScroller::ShadowOf(Engine::SceneObject* button) {
    if (!button) return nullptr;
    // An Outline is also a Shadow, so outlines are skipped to reach the plain shadow.
    for (Engine::Shadow* shadow : button->GetComponents<Engine::Shadow>())
        if (!dynamic_cast<Engine::Outline*>(shadow)) return shadow;
    return nullptr;
}

void HorizontalItemScroller::StopSnap() {
    if (_snap) StopRoutine(_snap);
    // Clearing the handle makes a second call do nothing.
    _snap = {};
}

void HorizontalItemScroller::SetItems(const std::vector<std::string>& ids) {
    // A glide under way would keep moving the buttons it recorded, gone after this.
    StopSnap();
    Engine::RectTransform& self = Engine::RectTransform::Ensure(GetSceneObject());
    Engine::Vec2 parentSize{};
    if (Engine::SceneObject* parent = GetSceneObject().GetParent())
        parentSize = Engine::RectTransform::Ensure(*parent).GetSize();
    _maxHeight = parentSize.y;
    // Half the parent's width is also the distance from 0 at which UpdateButtonScale reaches its
    // smallest ratio at the latest.
    _maxWidth = parentSize.x / 2.0f;
    self.SetSizeDelta({_maxWidth, _maxHeight * buttonScaleFactor});

    for (const ButtonHandle& button : _buttons)
        if (button) Engine::SceneObject::Destroy(button.Get());
    _buttons.clear();
    _selectedItem.Reset();
    _selectedItemID.clear();
    _items = ids; // a copy: the caller may go on changing its list

    const float edge = _maxHeight * buttonScaleFactor;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Engine::SceneObject* button =
            _templates ? _templates->Instantiate(HorizontalScrollerItemTemplate, &GetSceneObject(), _items[i])
                       : nullptr;
        // A button that could not be made still takes its slot as an empty handle; otherwise later
        // buttons would no longer match their ids in _items.
        _buttons.emplace_back(button);
        if (!button) continue;
        Engine::RectTransform& rect = Engine::RectTransform::Ensure(*button);
        rect.SetSizeDelta({edge, edge});
        // Buttons stand one edge plus one gap apart, starting at 0: an edge of 100 and a gap of 20
        // give 0, 120 and 240.
        button->GetTransform().SetLocalPosition(
            {(gapScaleFactor * _maxHeight + edge) * static_cast<float>(i), 0.0f, 0.0f});
        if (_assetManager) {
            // The sprite may arrive after another SetItems has destroyed this button, so the
            // callback holds a handle and tests it first.
            Engine::Handle<Engine::SceneObject> icon(button->FindChild(ItemSpritePath));
            _assetManager->GetSpriteByIDAsync(_items[i],
                                              [icon](std::shared_ptr<const Engine::Sprite> sprite) {
                                                  if (!icon || icon->IsDestroyed()) return;
                                                  if (auto* image = icon->GetComponent<Engine::Image>())
                                                      image->SetSprite(std::move(sprite));
                                              });
        }
    }
    // The first button stands at 0 and so becomes the selection, which also reports it through
    // onSelection. The glide this starts has no distance to cover, but it gives the new buttons
    // their scale and alpha.
    ClampButtons();
}

void HorizontalItemScroller::AddTimersToButtons(const std::map<std::string, float>& idTimers) {
    // Buttons whose id has no timer stay as they are. The others swap their icon for the cooldown
    // display, which Countdown swaps back.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        auto timer = idTimers.find(_items[i]);
        Engine::SceneObject* button = _buttons[i].Get();
        if (timer == idTimers.end() || !button) continue;
        SetChildActive(*button, ItemSpritePath, false);
        SetChildActive(*button, CooldownPath, true);
        if (IsActiveAndEnabled()) StartRoutine(Countdown(_buttons[i], timer->second));
    }
}

// Ticks once a second, with the first tick at the start: a duration of 3 shows 2, then 1, and
// brings the icon back on the third tick. The handle is tested on each pass, so the routine ends
// when the button is destroyed.
Engine::Routine HorizontalItemScroller::Countdown(ButtonHandle button, float duration) {
    float elapsed = 0.0f;
    while (button) {
        elapsed += 1.0f;
        if (elapsed < duration) {
            if (Engine::SceneObject* text = button->FindChild(CooldownTextPath))
                if (auto* label = text->GetComponent<Engine::Text>())
                    label->SetText(PlainNumber(duration - elapsed));
        } else {
            SetChildActive(*button, ItemSpritePath, true);
            SetChildActive(*button, CooldownPath, false);
            co_await Engine::WaitForSeconds{1.0f};
            co_return;
        }
        co_await Engine::WaitForSeconds{1.0f};
    }
}

// Selects a button and glides the whole row until it stands at 0. An index out of range or an
// empty slot changes nothing, and the current glide goes on. Choosing the selected button again
// still calls onSelection.
void HorizontalItemScroller::UpdateSelectedButtonTo(int index) {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return;
    Engine::SceneObject* button = _buttons[static_cast<std::size_t>(index)].Get();
    if (!button) return;
    // Two glides at once would fight over the row; the later choice wins.
    StopSnap();
    _selectedItem = button;
    _selectedItemID = _items[static_cast<std::size_t>(index)];
    StartRoutine(LerpButtonShadow(ShadowOf(button), true));
    if (onSelection) onSelection(_selectedItemID);
    const float x = LocalX(*button);
    // Moving the row by -x brings the button to 0: one at -300 needs +300. The glide takes at
    // least half a second, however short the way.
    _snap = StartRoutine(GentlyRotate(-x, std::max(0.5f, 2.0f * -x / _maxWidth)));
}

void HorizontalItemScroller::UpdateSelectedButtonTo(const std::string& id) {
    const int index = GetIndexOfSelectedButton(id);
    if (index >= 0) UpdateSelectedButtonTo(index);
}

// Returns -1 for an unknown id; when an id occurs twice, the first one counts.
int HorizontalItemScroller::GetIndexOfSelectedButton(const std::string& id) const {
    auto found = std::find(_items.begin(), _items.end(), id);
    return found == _items.end() ? -1 : static_cast<int>(found - _items.begin());
}

Engine::SceneObject* HorizontalItemScroller::GetButtonForItemID(const std::string& id) const {
    const int index = GetIndexOfSelectedButton(id);
    return index < 0 ? nullptr : _buttons[static_cast<std::size_t>(index)].Get();
}

// Relies on the alpha last written by UpdateButtonScale. An unknown id or a button without a
// graphic counts as not visible.
bool HorizontalItemScroller::IsButtonVisible(const std::string& id) const {
    Engine::SceneObject* button = GetButtonForItemID(id);
    if (!button) return false;
    auto* graphic = button->GetComponent<Engine::Graphic>();
    return graphic && graphic->GetRendererAlpha() > 0.0f;
}

void HorizontalItemScroller::ClampButtons() {
    if (_buttons.empty()) return;
    int chosen = 0;
    // Only a button nearer than _maxWidth can win; if there is none, index 0 stays chosen. With
    // two equally near, the strict comparison keeps the earlier one.
    float best = _maxWidth;
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (!_buttons[i]) continue;
        const float distance = std::fabs(LocalX(*_buttons[i]));
        if (distance < best) {
            best = distance;
            chosen = static_cast<int>(i);
        }
    }
    UpdateSelectedButtonTo(chosen);
}

void HorizontalItemScroller::UpdateButtonScale(Engine::SceneObject& button, float x) const {
    // The ratio is 1 at x 0 and falls evenly with distance, but not below minScale. With _maxWidth
    // 400, a button at 100 or -100 has 0.75.
    const float ratio = std::max(minScale, (_maxWidth - std::fabs(x)) / _maxWidth);
    const float scale = Easing::Quadratic::InOut(ratio);
    button.GetTransform().SetLocalScale({scale, scale, 1.0f});
    // Squaring makes buttons fade faster than the ratio falls: 0.75 gives an alpha of 0.5625.
    const float alpha = ratio * ratio;
    SetRendererAlpha(&button, alpha);
    SetRendererAlpha(button.FindChild(ItemSpritePath), alpha);
    if (Engine::SceneObject* cooldown = button.FindChild(CooldownPath)) {
        SetRendererAlpha(cooldown, alpha);
        SetRendererAlpha(button.FindChild(CooldownTextPath), alpha);
    }
}

void HorizontalItemScroller::UpdateButtons(float dx) {
    if (_buttons.empty() || !_buttons.front() || !_buttons.back()) return;
    // Keeps the first button left of 0 and the last one right of it during a drag. A step that
    // would reach or cross 0 is dropped whole, not shortened: with the first button at -30, a step
    // of 50 moves nothing.
    if (LocalX(*_buttons.front()) + dx >= 0.0f) dx = 0.0f;
    if (LocalX(*_buttons.back()) + dx <= 0.0f) dx = 0.0f;
    for (const ButtonHandle& button : _buttons) {
        if (!button) continue;
        const float x = LocalX(*button) + dx;
        button->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        UpdateButtonScale(*button, x);
    }
}

Engine::Routine HorizontalItemScroller::GentlyRotate(float amount, float duration) {
    // The copy keeps the handles matched with starts by index even if _buttons is refilled while
    // the glide waits for a frame.
    const std::vector<ButtonHandle> buttons = _buttons;
    std::vector<float> starts;
    for (const ButtonHandle& button : buttons)
        starts.push_back(button ? LocalX(*button) : 0.0f);
    float elapsed = 0.0f;
    while (true) {
        elapsed += Engine::Time::deltaTime();
        // Exactly 1 on the last step, so the chosen button lands on 0 whatever the frame times
        // were.
        const float eased = elapsed >= duration ? 1.0f : Easing::Quartic::Out(elapsed / duration);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            if (!buttons[i]) continue;
            // Each position is worked out from the recorded start, so rounding does not build up.
            // It also overwrites any other movement of the row, which is why a drag stops the
            // glide first.
            const float x = starts[i] + eased * amount;
            buttons[i]->GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
            UpdateButtonScale(*buttons[i], x);
        }
        if (elapsed >= duration) co_return;
        co_await Engine::NextFrame{};
    }
}

// Moves the shadow out to ShadowOffset when down is true and back to zero when it is false. A
// button without a shadow gives an empty handle, and the routine ends at once.
Engine::Routine HorizontalItemScroller::LerpButtonShadow(Engine::Handle<Engine::Shadow> shadow, bool down) {
    const Engine::Vec2 from = down ? Engine::Vec2{} : ShadowOffset;
    const Engine::Vec2 to = down ? ShadowOffset : Engine::Vec2{};
    const Easing::Function curve = down ? Easing::Quartic::Out : Easing::Quartic::In;
    float elapsed = 0.0f;
    while (elapsed < ShadowDuration) {
        if (!shadow) co_return;
        const float eased = curve(elapsed / ShadowDuration);
        shadow->SetEffectDistance(Engine::Vec2::Lerp(from, to, eased));
        // On the way down the black deepens towards half opacity with the curve; on the way back
        // it is transparent from the first step.
        shadow->SetEffectColour({0.0f, 0.0f, 0.0f, down ? 0.5f * eased : 0.0f});
        elapsed += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    // The last step of the loop falls short of the end of the curve, so the target offset is set
    // here.
    if (shadow) shadow->SetEffectDistance(to);
}

void HorizontalItemScroller::OnPointerDown(Engine::PointerEventData& data) {
    _pressPosition = data.position;
    _dragDistance = 0.0f;
}

void HorizontalItemScroller::OnPointerUp(Engine::PointerEventData& data) {
    const Engine::Vec2 travel = data.position - _pressPosition;
    _dragDistance = std::sqrt(travel.x * travel.x + travel.y * travel.y);
    // A press counts as a click when the pointer is let go less than maxDragDist from where it
    // went down. The click reports the selected item, not the button under the pointer.
    if (_dragDistance < maxDragDist && onClick) onClick(_selectedItemID);
}

void HorizontalItemScroller::OnBeginDrag(Engine::PointerEventData&) {
    // With fewer than two buttons there is nothing to scroll; all three drag handlers make the
    // same test, so such a row stays put.
    if (_buttons.size() < 2) return;
    StopSnap();
    if (_selectedItem) StartRoutine(LerpButtonShadow(ShadowOf(_selectedItem.Get()), false));
}

void HorizontalItemScroller::OnDrag(Engine::PointerEventData& data) {
    if (_buttons.size() < 2) return;
    UpdateButtons(data.delta.x);
}

void HorizontalItemScroller::OnEndDrag(Engine::PointerEventData&) {
    if (_buttons.size() < 2) return;
    ClampButtons();
}

Engine::Routine HorizontalItemScroller::DoTapButton(Engine::SceneObject& button) {
    ButtonHandle handle(&button);
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(button);
    const Engine::Vec2 start = rect.GetAnchoredPosition();
    const Engine::Vec2 pressed = start + ShadowOffset;
    // A duration of 0 skips the loop in LerpButtonPosition and puts the button at the pressed
    // position at once.
    co_await LerpButtonPosition(handle, start, pressed, 0.0f, Easing::Linear);
    co_await StartRoutine(LerpButtonShadow(ShadowOf(&button), false));
    // Not awaited, so the button slides back while the shadow routine below runs.
    StartRoutine(LerpButtonPosition(handle, pressed, start, 0.2f, Easing::Cubic::Out));
    co_await StartRoutine(LerpButtonShadow(ShadowOf(handle.Get()), false));
}

Engine::Routine HorizontalItemScroller::LerpButtonPosition(ButtonHandle button, Engine::Vec2 from,
                                                           Engine::Vec2 to, float duration,
                                                           Easing::Function easing) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!button) co_return;
        Engine::RectTransform::Ensure(*button).SetAnchoredPosition(
            Engine::Vec2::Lerp(from, to, easing(elapsed / duration)));
        elapsed += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    // Sets the exact target after the loop, and is the only step taken when the duration is 0.
    if (button) Engine::RectTransform::Ensure(*button).SetAnchoredPosition(to);
}

} // namespace Quillmere
