#pragma once
// A labelled button built from code that reports its id when clicked; lists of them are laid out by
// UIPanel and UIScroller.

#include <memory>
#include <string>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/di/PlaceholderFactory.h"
#include "engine/scene/Component.h"
#include "ui/framework/Vec2Int.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace Engine

namespace Quillmere {

class UIButton : public Engine::Component {
public:
    static constexpr const char* TextPath = "Text";
    static constexpr const char* FloatingImagePath = "FloatingImage";

    using OnUIButtonClickedHandler = Engine::Event<const std::string&>;

    // From the template "UIButton". Null sprites keep the template's.
    class Factory : public Engine::PlaceholderFactory<UIButton> {
    public:
        UIButton* Create(const std::string& buttonID, const std::string& text,
                         std::shared_ptr<const Engine::Sprite> upSprite,
                         std::shared_ptr<const Engine::Sprite> pressedSprite, Vec2Int size);
    };

    void Initialise();

    OnUIButtonClickedHandler OnUIButtonClicked;
    // Raises OnUIButtonClicked with the id; nobody listening is logged.
    void HandleButtonClick();
    void RemoveAllListeners() { OnUIButtonClicked.Clear(); }

    const std::string& ButtonID() const { return _buttonID; }
    void SetButtonID(std::string buttonID) { _buttonID = std::move(buttonID); }
    const std::string& Text() const { return _buttonText; }
    void SetText(const std::string& text);
    Vec2Int ButtonSize() const { return _buttonSize; }
    void SetButtonSize(Vec2Int size);
    void SetButtonPosition(float x, float y);
    // Anchors and pivot at (x, y) as well as the position.
    void SetButtonAnchorPosition(float x, float y);

    // The parent's image, tinted by ActivateButtonImage when there is no floating image.
    void SetHighlightImage();
    Engine::Image* HighlightImage() const { return _highlightImage; }
    Engine::Colour HighlightColour{0.4764151f, 1.0f, 0.5637338f, 1.0f};
    void ActivateButtonImage(bool on);
    void SetButtonBackgroundOn(float alpha);

    Engine::RectTransform* RectTransform() const { return _rectTransform; }
    Engine::Text* ButtonText() const { return _text; }
    Engine::Image* ButtonImage() const { return _floatingImage; }
    Engine::Button* Button() const { return _button; }

private:
    std::string _buttonID;
    std::string _buttonText;
    Vec2Int _buttonSize;
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Text* _text = nullptr;
    Engine::Image* _floatingImage = nullptr;
    Engine::Image* _highlightImage = nullptr;
    Engine::Button* _button = nullptr;
    Engine::Subscription _click;
};

} // namespace Quillmere
