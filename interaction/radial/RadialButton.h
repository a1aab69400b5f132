#pragma once
// One button of a radial dial: a backing with an icon, a text over the icon, a price plate, VIP stars
// and a progress ring; a selected look for the button at the top of the dial, a disabled look for
// placeholders, a per-frame action and two attention flashes. Drags that start on it turn its dial.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {
class Button;
class Image;
class Sprite;
class Text;
class Transform;
struct Colour;
} // namespace Engine

namespace Quillmere {

class RadialMenu;

class RadialButton : public Engine::Component,
                     public Engine::IBeginDragHandler,
                     public Engine::IDragHandler,
                     public Engine::IEndDragHandler {
public:
    static constexpr const char* ImagePath = "Image";
    static constexpr const char* ImageTextPath = "Image/Text";
    static constexpr const char* QuantityTuplePath = "Image/QuantityTuple";
    static constexpr const char* QuantityTupleTextPath = "Image/QuantityTuple/Text";
    static constexpr const char* VIPStarsPath = "VIPStars";
    static constexpr const char* ProgressTimerPath = "progressTimer";

    // From the template "UI/RadialButton": a new button without a parent, hidden and disabled.
    class Factory : public Engine::PlaceholderFactory<RadialButton> {
    public:
        RadialButton* Create();
    };

    // The price plate may be shown: the template's starting value, then set by SetSelected.
    bool quantityVisible = false;

    // Filling; each returns the button.
    RadialButton& SetName(const std::string& name);
    RadialButton& EnableVIPStars(bool isVIP);
    // Nothing once the button is gone; a tinted icon takes the radial icon colour.
    RadialButton& SetSprite(std::shared_ptr<const Engine::Sprite> sprite, bool tint);
    RadialButton& SetOnClick(std::function<void()> action);
    RadialButton& SetText(const std::optional<std::string>& text);
    RadialButton& SetTextColour(const Engine::Colour& colour); // nothing calls it
    // The currency's glyph, when it has one, goes before the text.
    RadialButton& SetQuantityTupleText(const std::string& text, const std::optional<std::string>& currencyID);
    RadialButton& SetEnabled(bool enabled);

    // State.
    bool IsActive() const { return _enabled; }
    // Hidden parts, no tap handlers, disabled.
    void DisableAllElements();
    // The plate shows exactly while `visible` and quantityVisible hold.
    void SetQuantityVisible(bool visible);
    // Sets quantityVisible and the backing's colour; the plate follows at its next refresh.
    void SetSelected(bool selected);
    void SetUpdate(std::function<void()> action) { _update = std::move(action); }
    void RemoveClickListeners();
    void SetProgressTimer(float value);
    void SetButtonActive(bool interactable); // the button stays visible
    void SetRadialMenu(RadialMenu* menu);    // nothing calls it

    // Attention: after `delay` seconds, `flashes` pulses of the button (or the text's red flash).
    void FlashButton(int flashes, float delay);
    void FlashTextRed(int flashes, float delay);
    void FlashQuantityRedOnClick();

    // Drags go to the dial.
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    Engine::Image* Backing() const { return _backing; }
    Engine::Image* MainImage() const { return _mainImage; }
    Engine::Text* MainImageText() const { return _mainImageText; }
    Engine::Text* QuantityText() const { return _qtText; }
    Engine::SceneObject* QuantityPlate() const;
    Engine::Image* ProgressTimer() const { return _progressTimer; }
    Engine::Image* VIPStars() const { return _vipStars; }

protected:
    void Awake() override { EnsureCreated(); }
    void Update() override;

private:
    friend class RadialMenu; // sets the dial it belongs to
    void EnsureCreated();
    Engine::Routine Flash(int flashes, float delay);
    Engine::Routine ScaleOver(Engine::Vec3 from, Engine::Vec3 to, float duration, float (*easing)(float));
    Engine::Routine FlashRed(int flashes, float delay);

    Engine::Button* _button = nullptr;
    Engine::Image* _backing = nullptr;
    Engine::Image* _mainImage = nullptr;
    Engine::Text* _mainImageText = nullptr;
    Engine::Handle<Engine::SceneObject> _quantityTuple;
    Engine::Image* _quantityTupleImage = nullptr;
    Engine::Text* _qtText = nullptr;
    Engine::Image* _vipStars = nullptr;
    Engine::Image* _progressTimer = nullptr;
    Engine::Handle<RadialMenu> _infiniteRadialMenu;
    bool _enabled = true;
    std::function<void()> _update;
    bool _qtButton = false; // nothing reads it
    bool _created = false;
};

} // namespace Quillmere
