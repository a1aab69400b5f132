/*
 * Manages a renderer's shared and private materials, and turns local points into the screen
 * vertices of a draw item.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _shared = std::move(material);
    // A private copy takes precedence when drawing, so an old one would hide the new shared
    // material.
    _own.reset();
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!_own) {
        _own = _shared ? std::make_shared<Material>(*_shared) : std::make_shared<Material>();
        _own->SetName(_own->GetName() + " (Instance)");
    }
    return _own;
}

bool Renderer::ProjectTriangles(const Camera& camera, const std::vector<Vec3>& localPoints,
                                const std::vector<Vec2>& uvs, DrawItem& item) const {
    const Transform& transform = GetTransform();
    item.vertices.reserve(localPoints.size());
    for (std::size_t i = 0; i < localPoints.size(); ++i) {
        Vec3 screen = camera.WorldToScreenPoint(transform.TransformPoint(localPoints[i]));
        // On false the item is left partly filled, without depth or sorting order, so the caller
        // must discard it.
        if (screen.z < camera.GetNearClipPlane()) return false;
        item.vertices.push_back({screen, i < uvs.size() ? uvs[i] : Vec2{}});
    }
    item.depth = camera.WorldToViewportPoint(transform.GetPosition()).z;
    item.sortingOrder = _sortingOrder;
    return true;
}

} // namespace Engine
