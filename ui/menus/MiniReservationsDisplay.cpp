#include "ui/menus/MiniReservationsDisplay.h"

#include "engine/scene/SceneObject.h"
#include "ui/hud/MiniDisplayMenuButton.h"

namespace Quillmere {

MiniDisplayMenuButton* MiniReservationsDisplay::Button() const {
    return GetSceneObject().GetComponentInChildren<MiniDisplayMenuButton>(true);
}

std::size_t MiniReservationsDisplay::WaitingCount() const {
    const Engine::SceneObject* content = GetSceneObject().FindChild(ContentPath);
    if (!content) return 0;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < content->GetChildCount(); ++i)
        if (content->GetChild(i)->IsActiveSelf()) ++rows;
    return rows;
}

void MiniReservationsDisplay::UpdateScrollViewArrows() {
    MiniDisplayMenuButton* button = Button();
    if (!button || !GetSceneObject().IsActiveInHierarchy()) return;
    if (button->open || WaitingCount() < 2)
        button->StopFlashing();
    else
        button->StartFlashing();
}

} // namespace Quillmere
