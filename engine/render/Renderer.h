#pragma once
// Base of the components that draw something: a material shared with other renderers until this one
// asks for its own copy, a sorting order, and the triangles it adds to a camera's draw list.

#include <memory>

#include "engine/physics/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

class Renderer : public Component {
public:
    // Materials. GetMaterial gives this renderer its own copy of the shared material on first use
    // (named "<name> (Instance)"), so changes to it touch no other renderer; GetSharedMaterial and
    // SetSharedMaterial work on the shared one.
    const std::shared_ptr<Material>& GetSharedMaterial() const { return _shared; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { _own = std::move(material); }
    // What draws: the own copy when there is one, else the shared material (may be null).
    const Material* GetDrawnMaterial() const { return _own ? _own.get() : _shared.get(); }

    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // World-space bounds of what is drawn.
    virtual Bounds GetBounds() const = 0;
    // Adds this renderer's triangles, projected through `camera`; nothing for what lies behind it.
    virtual void AppendDrawItems(const Camera& camera, DrawList& list) const = 0;

protected:
    // Projects local points of this object through the camera into `item`; false when one lies
    // closer than the near plane (the item is then dropped rather than clipped).
    bool ProjectTriangles(const Camera& camera, const std::vector<Vec3>& localPoints,
                          const std::vector<Vec2>& uvs, DrawItem& item) const;

private:
    std::shared_ptr<Material> _shared;
    std::shared_ptr<Material> _own;
    int _sortingOrder = 0;
};

} // namespace Engine
