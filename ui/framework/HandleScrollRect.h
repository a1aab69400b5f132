#pragma once
// Fades a scroll view's two edge shades with its position: the shade at the start grows as the view
// leaves the start, the one at the end as it leaves the end.

#include "engine/base/Event.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEventHandlers.h"

namespace Engine {
class Image;
class ScrollRect;
} // namespace Engine

namespace Quillmere {

class HandleScrollRect : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IEndDragHandler {
public:
    static constexpr const char* FadeInPath = "Viewport/FadeIn";
    static constexpr const char* FadeOutPath = "Viewport/FadeOut";

    bool FadesEnabled = true; // editor field

    void ScrollRectCallBack(Engine::Vec2 value);
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnEndDrag(Engine::PointerEventData&) override {}

    Engine::Image* FadeIn() const { return _fadeIn; }
    Engine::Image* FadeOut() const { return _fadeOut; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::ScrollRect* _scrollRect = nullptr;
    Engine::Image* _fadeIn = nullptr;
    Engine::Image* _fadeOut = nullptr;
    Engine::Subscription _valueChanged;
};

} // namespace Quillmere
