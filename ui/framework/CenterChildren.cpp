/*
 * Lays the children out in two passes: the first sums their sizes and centres their anchors and
 * pivots, the second moves a running x and y from child to child. The sums must be complete first,
 * as both starting points derive from them.
 */
#include "ui/framework/CenterChildren.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Quillmere {

namespace {
// Null for a child with a plain transform; both passes skip it, so it takes no room.
Engine::RectTransform* RectOf(const Engine::SceneObject& object) {
    return dynamic_cast<Engine::RectTransform*>(&object.GetTransform());
}
} // namespace

void CenterChildren::RejigChildren() {
    const Engine::SceneObject& self = GetSceneObject();
    Engine::RectTransform& own = Engine::RectTransform::Ensure(GetSceneObject());
    const Engine::Vec2 size = own.GetSize();
    float sumWidth = 0.0f;
    float sumHeight = 0.0f;
    auto resize = [&] {
        if (resizeParent && vertical) own.SetSizeDelta({own.GetSizeDelta().x, sumHeight + 50.0f});
    };

    for (std::size_t i = 0; i < self.GetChildCount(); ++i) {
        Engine::RectTransform* child = RectOf(*self.GetChild(i));
        if (!child) continue;
        sumWidth += child->GetSizeDelta().x;
        sumHeight += child->GetSizeDelta().y;
        child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        child->SetPivot({0.5f, 0.5f});
    }
    resize();

    // With a width of 300, a space of 10 and children 100 and 60 wide, x starts at 150 - 80 = 70
    // and the children land at 120 and 210.
    float x = size.x / 2.0f - sumWidth / 2.0f;
    float y = -sumHeight / 2.0f;
    for (std::size_t i = 0; i < self.GetChildCount(); ++i) {
        Engine::RectTransform* child = RectOf(*self.GetChild(i));
        if (!child) continue;
        const Engine::Vec2 childSize = child->GetSizeDelta();
        Engine::Vec3 position = child->GetLocalPosition();
        if (horizontal) {
            x += childSize.x / 2.0f;
            position.x = x;
            x += space + childSize.x / 2.0f;
        }
        if (vertical) {
            y += childSize.y / 2.0f;
            position.y = y;
            y += space + childSize.y / 2.0f;
        }
        child->SetLocalPosition(position);
    }
    resize();
}

} // namespace Quillmere
