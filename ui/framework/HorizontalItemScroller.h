#pragma once
// A sideways carousel of item buttons. The button nearest the centre is the selected one; the others
// shrink and fade with their distance. The row follows the finger, glides on release until the nearest
// button stands at the centre, and a short tap reports the selected item.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"
#include "shared/extensions/Easing.h"

namespace Engine {
class SceneManager;
class SceneObject;
class Shadow;
class TemplateLoader;
} // namespace Engine

namespace Quillmere {

class AssetManager;

class HorizontalItemScroller : public Engine::Component,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler,
                               public Engine::IBeginDragHandler,
                               public Engine::IDragHandler,
                               public Engine::IEndDragHandler {
public:
    static constexpr const char* ItemSpritePath = "itemSprite";
    static constexpr const char* CooldownPath = "Cooldown";
    static constexpr const char* CooldownTextPath = "Cooldown/Text";
    static constexpr float ShadowDuration = 0.5f;
    static constexpr Engine::Vec2 ShadowOffset{5.0f, -5.0f};

    // Editor fields.
    std::string HorizontalScrollerItemTemplate = "UI/HorizontalScrollerItem";
    float gapScaleFactor = 0.01f;   // of the carousel's height, between buttons
    float buttonScaleFactor = 0.3f; // of the carousel's height, a button's edge
    float minScale = 0.5f;          // the smallest distance ratio for scale and alpha
    float maxDragDist = 100.0f;     // screen pixels; a shorter release is a tap

    std::function<void(const std::string&)> onSelection;
    std::function<void(const std::string&)> onClick;

    void Initialise(AssetManager& assetManager, Engine::SceneManager& scenes);

    // Rebuilds the row from a copy of `ids` and selects the first button.
    void SetItems(const std::vector<std::string>& ids);
    // Seconds per item id; the listed items show their countdown instead of their icon.
    void AddTimersToButtons(const std::map<std::string, float>& idTimers);
    // Selects the button and glides it to the centre, replacing any glide under way.
    void UpdateSelectedButtonTo(int index);
    void UpdateSelectedButtonTo(const std::string& id);        // an unlisted id does nothing
    int GetIndexOfSelectedButton(const std::string& id) const; // of any listed id, -1 when absent
    int GetNumButtons() const { return static_cast<int>(_items.size()); }
    Engine::SceneObject* GetButtonForItemID(const std::string& id) const;
    bool IsButtonVisible(const std::string& id) const;

    const std::string& SelectedItemID() const { return _selectedItemID; }
    Engine::SceneObject* SelectedItem() const { return _selectedItem.Get(); }
    const std::vector<std::string>& Items() const { return _items; }
    float MaxWidth() const { return _maxWidth; }
    float MaxHeight() const { return _maxHeight; }
    bool IsSnapping() const { return IsRunning(_snap); }

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    // A press played on a button: pushed down and back up over 0.2 s with its shadow lifted.
    Engine::Routine DoTapButton(Engine::SceneObject& button);

private:
    using ButtonHandle = Engine::Handle<Engine::SceneObject>;

    void ClampButtons();
    void UpdateButtons(float dx);
    void UpdateButtonScale(Engine::SceneObject& button, float x) const;
    void StopSnap();
    Engine::Routine GentlyRotate(float amount, float duration);
    Engine::Routine LerpButtonShadow(Engine::Handle<Engine::Shadow> shadow, bool down);
    Engine::Routine LerpButtonPosition(ButtonHandle button, Engine::Vec2 from, Engine::Vec2 to,
                                       float duration, Easing::Function easing);
    Engine::Routine Countdown(ButtonHandle button, float duration);
    static float LocalX(const Engine::SceneObject& button);
    static Engine::Shadow* ShadowOf(Engine::SceneObject* button);

    AssetManager* _assetManager = nullptr;
    Engine::TemplateLoader* _templates = nullptr;
    std::vector<std::string> _items;
    std::vector<ButtonHandle> _buttons;
    std::string _selectedItemID;
    ButtonHandle _selectedItem;
    Engine::RoutineId _snap;
    float _maxWidth = 0.0f;
    float _maxHeight = 0.0f;
    float _dragDistance = 0.0f;
    Engine::Vec2 _pressPosition{};
};

} // namespace Quillmere
