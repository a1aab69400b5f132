#pragma once
// An item shown as an icon with its count: the icon loaded by the item's id, the count as a plain
// number or as "quantity/denominator", hidden below a minimum, flashed in a colour and pulsed in scale.

#include <functional>
#include <optional>

#include "core/content/AssetManager.h"
#include "core/data/QuantityTuple.h"
#include "engine/base/Colour.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "shared/extensions/Easing.h"
#include "world/entities/IDestroyable.h"

namespace Engine {
class Button;
class Image;
class Mask;
class Outline;
class RectTransform;
class Shadow;
class Sprite;
class Text;
class Transform;
} // namespace Engine

namespace Quillmere {

class QuantityTupleUI : public Engine::Component, public IDestroyable {
public:
    static constexpr const char* ImagePath = "Image";
    static constexpr const char* TextName = "Text"; // searched at any depth
    static constexpr float PulseMaxScale = 1.5f;
    static constexpr float PulseDuration = 1.5f;
    static constexpr int Pulses = 4;

    // From the template "QuantityTuple", under the parent keeping the template's local placement.
    class Factory : public Engine::PlaceholderFactory<QuantityTupleUI> {
    public:
        QuantityTupleUI* Create(Engine::Transform& parent, const QuantityTuple& quantityTuple);
        QuantityTupleUI* Create(Engine::Transform& parent, const QuantityTuple& quantityTuple,
                                int denominator);
    };

    void Initialize(AssetManager& assetManager);

    // The item. Setting it rewrites the count and asks for the icon; "_XP" sizes the widget 100 by 100.
    const QuantityTuple& GetQuantityTuple() const { return _quantityTuple; }
    void SetQuantityTuple(const QuantityTuple& quantityTuple);
    void UpdateQuantity(int quant);
    // The count reads "quantity/denominator" until SetNonFractional, whatever the minimum.
    void SetFractionalQuantity(int denominator);
    void SetNonFractional();
    // Below it the count is the empty text.
    int MinViewableQuantity() const { return _minViewableQuantity; }
    void SetMinViewableQuantity(int minimum);
    // The count's resting colour; setting it also colours the count.
    Engine::Colour TextColour() const { return _baseTextColour; }
    void SetTextColour(Engine::Colour colour);

    // Effects. A new flash or pulse replaces the running one.
    void FlashText(Engine::Colour colour, float duration);
    // Pulses the whole widget to 1.5 and back, 4 times over 1.5 s; a restart keeps the first rest scale.
    void ScaleText();

    // Taps, through the template's button.
    std::function<void()> OnTap;
    void OnButtonTapped();

    // Stops every routine, raises OnDestroying once, destroys the object.
    void Destroy() override;

    // Plain accessors, each reading or writing one part.
    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    void SetRectTransform(Engine::RectTransform* rectTransform) { _rectTransform = rectTransform; }
    Engine::Text* QuantityText() const { return _quantityText; }
    Engine::Image* Icon() const { return _image; }
    bool QuantityVisible() const;
    void SetQuantityVisible(bool visible);
    bool ImageVisible() const;
    void SetImageVisible(bool visible);
    bool ShadowVisible() const;
    void SetShadowVisible(bool visible);
    bool ImageOutlineVisible() const;
    void SetImageOutlineVisible(bool visible);
    bool TextOutlineVisible() const;
    void SetTextOutlineVisible(bool visible);
    bool BackgroundVisible() const;
    void SetBackgroundVisible(bool visible);
    std::shared_ptr<const Engine::Sprite> Background() const;
    void SetBackground(std::shared_ptr<const Engine::Sprite> sprite);
    Engine::Colour BackgroundColor() const;
    void SetBackgroundColor(Engine::Colour colour);
    bool MaskEnabled() const;
    void SetMaskEnabled(bool enabled);
    bool Tappable() const;
    void SetTappable(bool tappable);

protected:
    void Awake() override { EnsureCreated(); }
    // The creation step: finds the parts. Subclasses run theirs after the base's.
    virtual void OnCreated();
    void EnsureCreated();
    AssetManager* Assets() const { return _assetManager; }

private:
    void WriteCount();
    Engine::Routine Flash(Engine::Colour colour, float duration);
    Engine::Routine BlendColour(Engine::Colour from, Engine::Colour to, float length,
                                Easing::Function easing);
    Engine::Routine Pulse(float restScale);

    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Image* _background = nullptr;
    Engine::Image* _image = nullptr;
    Engine::Text* _quantityText = nullptr;
    float _textOutlineWidth = 0.0f;
    Engine::Outline* _imageOutline = nullptr;
    Engine::Shadow* _imageShadow = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Mask* _backgroundMask = nullptr;
    Engine::Subscription _tap;
    QuantityTuple _quantityTuple;
    std::optional<int> _denominator;
    Engine::RoutineId _flash, _pulse;
    std::optional<float> _pulseRestScale; // the scale a running pulse returns to
    Engine::Colour _baseTextColour;
    int _minViewableQuantity = 0;
    AssetManager* _assetManager = nullptr;
    bool _created = false;
    bool _destroying = false;
};

} // namespace Quillmere
