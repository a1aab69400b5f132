/*
 * Turns the scroll position into the opacity of two shade images. Awake looks up the parts and
 * subscribes to the scroll view, OnEnable sets the opacities shown before the first scroll event,
 * and each event then updates them. Without the FadeIn image neither shade is touched.
 */
#include "ui/framework/HandleScrollRect.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "shared/extensions/SceneObjectExtension.h"

namespace Quillmere {

using Tarnwick::Extensions::SceneObjectExtension;

void HandleScrollRect::Awake() {
    Engine::SceneObject& self = GetSceneObject();
    _scrollRect = self.GetComponent<Engine::ScrollRect>();
    if (_scrollRect)
        _valueChanged = _scrollRect->OnValueChanged.SubscribeScoped(
            [this](Engine::Vec2 value) { ScrollRectCallBack(value); });
    _fadeIn = SceneObjectExtension::SearchForNamedChild<Engine::Image>(GetTransform(), FadeInPath, false);
    _fadeOut = SceneObjectExtension::SearchForNamedChild<Engine::Image>(GetTransform(), FadeOutPath, false);
}

void HandleScrollRect::OnEnable() {
    if (!_fadeIn) return;
    _fadeIn->SetAlpha(FadesEnabled ? 1.0f : 0.0f);
    if (_fadeOut) _fadeOut->SetAlpha(0.0f);
}

void HandleScrollRect::ScrollRectCallBack(Engine::Vec2 value) {
    if (!_fadeIn || !FadesEnabled) return;
    // The position along the scrolling axis; at 0.25 FadeIn gets 0.5 and FadeOut 1.5.
    const float p = _scrollRect && _scrollRect->GetVertical() ? value.y : value.x;
    // Above 1 draws fully opaque.
    _fadeIn->SetAlpha(2.0f * p);
    if (_fadeOut) _fadeOut->SetAlpha(2.0f * (1.0f - p));
}

} // namespace Quillmere
