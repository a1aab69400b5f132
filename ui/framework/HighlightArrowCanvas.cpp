/*
 * Builds the canvas, makes sure it has a RectTransform, and sets the anchors before the position
 * that goes with them.
 */
#include "ui/framework/HighlightArrowCanvas.h"

#include "engine/ui/RectTransform.h"

namespace Quillmere {

HighlightArrowCanvas* HighlightArrowCanvas::Factory::Create() {
    HighlightArrowCanvas* canvas = Build();
    Engine::RectTransform& rect = Engine::RectTransform::Ensure(canvas->GetSceneObject());
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetLocalPosition({0.0f, 0.0f, 0.0f});
    return canvas;
}

} // namespace Quillmere
