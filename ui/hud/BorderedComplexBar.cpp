/*
 * Adds outlines to the segmented bar: the border images are collected once at creation, then
 * recoloured on every change of the counts.
 */
#include "ui/hud/BorderedComplexBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ChildReference.h"
#include "engine/ui/Image.h"

namespace Quillmere {

void BorderedComplexBar::OnCreated() {
    // Tested before the base call, which sets the flag itself; tested after it, this would return
    // every time and no border would be collected.
    if (IsCreated()) return;
    ComplexProgressBar::OnCreated();
    Engine::SceneObject* borders = Engine::ChildReference::Resolve(GetSceneObject(), BordersTransform,
                                                                   "BorderedComplexBar.BordersTransform");
    if (borders) CollectImages(*borders, _boarderImages);
}

void BorderedComplexBar::SetDiscreteFill(int fill, int max, float currentProgress) {
    ComplexProgressBar::SetDiscreteFill(fill, max, currentProgress);
    for (std::size_t index = 0; index < _boarderImages.size(); ++index) {
        if (Engine::Image* border = _boarderImages[index].Get())
            border->SetColour(static_cast<int>(index) < fill + max ? grey : Engine::Colour::Clear());
    }
}

} // namespace Quillmere
