#pragma once
// Draws a mesh as a flat shape in the material's "_Color" (the headless picture does not light or
// texture meshes).

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    Bounds GetBounds() const override;
    void AppendDrawItems(const Camera& camera, DrawList& list) const override;

private:
    std::shared_ptr<const Mesh> _mesh;
};

} // namespace Engine
