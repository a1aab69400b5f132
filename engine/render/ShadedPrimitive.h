#pragma once
// A placeholder shape as a camera sees it: a box, or a sphere approximated by a polyhedron, filling an
// oriented box in the world. Only the faces turned towards the camera are kept (back faces culled; the
// shape is convex, so the kept faces never overlap), each flat-shaded by one fixed directional light.
// Drawing several shapes far to near by GetDepth paints the nearer ones over the farther ones.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

class SceneObject;
struct DrawList;

class ShadedPrimitive {
public:
    // A box in the world: its centre and its three half-edges (each local axis times half the size).
    struct Volume {
        Vec3 center;
        std::array<Vec3, 3> halfAxes;
    };
    struct Face {
        std::vector<Vec2> points; // screen pixels from the lower-left corner, convex, in order around
        float shade = 1.0f; // what the colour is multiplied by: kAmbient (unlit) to 1 (facing the light)
    };

    // The light shines from above, a little from the left and from the front (-z, where the camera
    // of a scene usually stands): a top face is the brightest, then the front, then the left side.
    static constexpr Vec3 kTowardsLight{-0.35f, 1.0f, -0.55f}; // not normalised
    static constexpr float kAmbient = 0.45f;
    static constexpr int kSphereSegments = 16; // around the up axis
    static constexpr int kSphereRings = 8;     // from pole to pole

    // The box that a placeholder of `object` fills: its enabled box collider's box (turned with the
    // object); else the world bounds of another enabled collider; else the unit cube of its transform
    // (the scale is the size, the rotation turns it).
    static Volume VolumeOf(const SceneObject& object);

    // What projecting reads of a camera, taken once for a frame's many shapes: walking the camera's
    // hierarchy for each shape cost more than its faces.
    struct View {
        explicit View(const Camera& camera);
        Camera::Projection projection;
        Vec3 eye;
        Vec3 forward;
        bool orthographic;
        float nearClip;
    };

    // Nothing when a corner of the volume lies closer than the camera's near plane: the shape is
    // dropped, not clipped.
    static std::optional<ShadedPrimitive> Project(const Camera& camera, const Volume& volume,
                                                  MeshRenderer::Primitive primitive);
    static std::optional<ShadedPrimitive> Project(const View& view, const Volume& volume,
                                                  MeshRenderer::Primitive primitive);

    // A steady colour per name, so that a placeholder keeps its colour from frame to frame.
    static Colour ColourForName(std::string_view name);
    // The faces as flat-shaded triangles at the centre's depth, for a rasteriser.
    void AppendTo(DrawList& list, Colour colour, int sortingOrder) const;

    // The centre's distance in front of the camera along its forward axis, and its screen point.
    float GetDepth() const { return _depth; }
    Vec2 GetScreenCentre() const { return _screenCentre; }
    const std::vector<Face>& GetFaces() const { return _faces; }

private:
    float _depth = 0.0f;
    Vec2 _screenCentre;
    std::vector<Face> _faces;
};

} // namespace Engine
