#pragma once
// Draws a mesh as a flat shape in the material's "_Color" (the headless picture does not light or
// texture meshes). Until it has a mesh, the window draws its object as a shaded placeholder of the
// primitive shape and colour given here (by default a box in a colour taken from the object's name).

#include <memory>
#include <optional>

#include "engine/base/Colour.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    enum class Primitive { Box, Sphere };

    const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The placeholder drawn while there is no mesh.
    Primitive GetPrimitive() const { return _primitive; }
    void SetPrimitive(Primitive primitive) { _primitive = primitive; }
    const std::optional<Colour>& GetPrimitiveColour() const { return _primitiveColour; }
    void SetPrimitiveColour(std::optional<Colour> colour) { _primitiveColour = colour; }

    Bounds GetBounds() const override;
    void AppendDrawItems(const Camera& camera, DrawList& list) const override;

private:
    std::shared_ptr<const Mesh> _mesh;
    Primitive _primitive = Primitive::Box;
    std::optional<Colour> _primitiveColour;
};

} // namespace Engine
