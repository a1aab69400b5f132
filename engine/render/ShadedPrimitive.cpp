/*
 * Turns an object's box in the world into flat, shaded screen polygons that stand in for a mesh.
 * VolumeOf finds the box, Project fits a unit box or sphere into it, drops the faces turned away
 * and projects the rest, and AppendTo cuts those into triangles for a draw list. The unit shapes
 * span -1 to 1, are wound counter-clockwise from outside and are built once, then shared by later
 * calls. Culling and shading both rely on that winding.
 */
#include "engine/render/ShadedPrimitive.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"

namespace Engine {
namespace {

using Polygon = std::vector<Vec3>;

// Twice the polygon's area along its normal; the normal follows the counter-clockwise winding.
Vec3 AreaNormal(const Polygon& points) {
    // Newell's method: each edge adds its share to the three components, so no single corner has
    // to be picked for a cross product. The square (-1,-1), (1,-1), (1,1), (-1,1) at z = 0 gives z
    // = 4 + 0 + 4 + 0 = 8, twice its area of 4, pointing towards +z.
    Vec3 n;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[i + 1 < points.size() ? i + 1 : 0]; // no division: it runs for every face
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// The mean of the corners, which lies in the plane of a flat face. The polygon must not be empty,
// as the sum is divided by its size.
Vec3 Centroid(const Polygon& points) {
    Vec3 sum;
    for (const Vec3& p : points)
        sum += p;
    return sum / static_cast<float>(points.size());
}

// Winds a face of a shape around the origin counter-clockwise as seen from outside.
Polygon Outward(Polygon face) {
    // On a convex shape around the origin, the centroid of a face lies on its outer side, so a
    // negative dot product means that the normal points inwards. The box face at x = -1 is built
    // with normal (8, 0, 0) and centroid (-1, 0, 0), giving -8, and is reversed.
    if (Vec3::Dot(AreaNormal(face), Centroid(face)) < 0.0f) std::reverse(face.begin(), face.end());
    return face;
}

// The faces of the cube from -1 to 1.
const std::vector<Polygon>& UnitBox() {
    static const std::vector<Polygon> faces = [] {
        std::vector<Polygon> all;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : {-1.0f, 1.0f}) {
                Polygon face;
                for (const auto& corner : corners) {
                    float p[3];
                    p[axis] = side;
                    // The other two axes follow in cyclic order: for axis 1 the side goes to y and
                    // the corner's values to z and x.
                    p[(axis + 1) % 3] = corner[0];
                    p[(axis + 2) % 3] = corner[1];
                    face.push_back({p[0], p[1], p[2]});
                }
                all.push_back(Outward(std::move(face)));
            }
        }
        return all;
    }();
    return faces;
}

// The faces of a polyhedron around the ball of radius 1: rings of quads, triangles at the poles on
// the y axis.
const std::vector<Polygon>& UnitSphere() {
    static const std::vector<Polygon> faces = [] {
        constexpr float pi = std::numbers::pi_v<float>;
        // Ring 0 is the pole at y = 1, ring 4 the equator and ring 8 the pole at y = -1.
        auto point = [&](int ring, int segment) {
            float theta = pi * static_cast<float>(ring) / ShadedPrimitive::kSphereRings;
            float phi = 2.0f * pi * static_cast<float>(segment) / ShadedPrimitive::kSphereSegments;
            return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        };
        std::vector<Polygon> all;
        for (int ring = 0; ring < ShadedPrimitive::kSphereRings; ++ring) {
            for (int segment = 0; segment < ShadedPrimitive::kSphereSegments; ++segment) {
                Polygon face;
                // At a pole the two corners of a quad fall together, so one is left out and the
                // face becomes a triangle. With 8 rings of 16 segments this makes 128 faces, 32 of
                // them triangles.
                if (ring > 0) face.push_back(point(ring, segment));
                face.push_back(point(ring + 1, segment));
                if (ring + 1 < ShadedPrimitive::kSphereRings) face.push_back(point(ring + 1, segment + 1));
                face.push_back(point(ring, segment + 1));
                all.push_back(Outward(std::move(face)));
            }
        }
        return all;
    }();
    return faces;
}

// A shape's faces as indices into its distinct corners (the same bits), so that a corner that several
// faces share is placed in the world and projected once.
struct IndexedShape {
    std::vector<Vec3> corners;
    std::vector<std::vector<std::size_t>> faces;
};

IndexedShape Indexed(const std::vector<Polygon>& polygons) {
    IndexedShape shape;
    for (const Polygon& polygon : polygons) {
        std::vector<std::size_t>& face = shape.faces.emplace_back();
        for (const Vec3& p : polygon) {
            // Comparing bits treats 0.0 and -0.0 as different. That merely keeps an extra corner,
            // which costs one more projection and does not change the shape.
            auto same = [&p](const Vec3& q) { return std::memcmp(&p, &q, sizeof(Vec3)) == 0; };
            auto found = std::find_if(shape.corners.begin(), shape.corners.end(), same);
            // When nothing matches, found is the end, so the index equals the current size, which
            // is where the next line puts the new corner. It has to be taken before push_back,
            // which may invalidate found.
            face.push_back(static_cast<std::size_t>(found - shape.corners.begin()));
            if (found == shape.corners.end()) shape.corners.push_back(p);
        }
    }
    return shape;
}

// The first call builds both shapes, whichever one is asked for.
const IndexedShape& UnitShape(MeshRenderer::Primitive primitive) {
    static const IndexedShape box = Indexed(UnitBox());
    static const IndexedShape sphere = Indexed(UnitSphere());
    return primitive == MeshRenderer::Primitive::Sphere ? sphere : box;
}

} // namespace

ShadedPrimitive::Volume ShadedPrimitive::VolumeOf(const SceneObject& object) {
    const Transform& t = object.GetTransform();
    // The first enabled collider in the order of GetComponents decides the volume; later ones are
    // not looked at.
    for (Collider* collider : object.GetComponents<Collider>()) {
        if (!collider->IsEnabled()) continue;
        if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
            Vec3 h = box->GetSize() * 0.5f;
            return {t.TransformPoint(box->GetCenter()),
                    {t.TransformVector({h.x, 0, 0}), t.TransformVector({0, h.y, 0}),
                     t.TransformVector({0, 0, h.z})}};
        }
        // World bounds are aligned to the world axes, so the half-edges are too, and the object's
        // rotation is not applied again.
        Bounds bounds = collider->GetBounds();
        Vec3 e = bounds.extents;
        return {bounds.center, {Vec3{e.x, 0, 0}, Vec3{0, e.y, 0}, Vec3{0, 0, e.z}}};
    }
    return {
        t.GetPosition(),
        {t.TransformVector({0.5f, 0, 0}), t.TransformVector({0, 0.5f, 0}), t.TransformVector({0, 0, 0.5f})}};
}

ShadedPrimitive::View::View(const Camera& camera)
    : projection(camera.GetProjection()), eye(camera.GetTransform().GetPosition()),
      forward(camera.GetTransform().Forward()), orthographic(camera.IsOrthographic()),
      nearClip(camera.GetNearClipPlane()) {}

std::optional<ShadedPrimitive> ShadedPrimitive::Project(const Camera& camera, const Volume& volume,
                                                        MeshRenderer::Primitive primitive) {
    return Project(View(camera), volume, primitive);
}

std::optional<ShadedPrimitive> ShadedPrimitive::Project(const View& view, const Volume& volume,
                                                        MeshRenderer::Primitive primitive) {
    // Maps the unit shape into the volume: (1, 1, 1) lands on the centre plus all three
    // half-edges.
    auto toWorld = [&](Vec3 p) {
        return volume.center + volume.halfAxes[0] * p.x + volume.halfAxes[1] * p.y + volume.halfAxes[2] * p.z;
    };
    const Camera::Projection& projection = view.projection;
    // The three bits of the counter choose the signs, so corner 5 is (1, -1, 1). The box also
    // encloses the sphere, so passing this test covers both shapes, though a sphere can be dropped
    // when just a corner of its box is too near.
    for (int corner = 0; corner < 8; ++corner) {
        Vec3 p{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        if (projection.ToScreen(toWorld(p)).z < view.nearClip) return std::nullopt;
    }
    ShadedPrimitive shape;
    Vec3 centre = projection.ToScreen(volume.center);
    shape._depth = centre.z;
    shape._screenCentre = centre.XY();

    // A mirroring transform turns the windings inside out.
    const auto& a = volume.halfAxes;
    // The triple product is negative when an odd number of axes is mirrored. Half-edges (-1,0,0),
    // (0,1,0), (0,0,1) give -1, and the factor turns the face normals outwards again.
    const float outward = Vec3::Dot(a[0], Vec3::Cross(a[1], a[2])) < 0.0f ? -1.0f : 1.0f;
    const Vec3 light = kTowardsLight.Normalized();
    const IndexedShape& unit = UnitShape(primitive);
    std::vector<Vec3> corners;
    corners.reserve(unit.corners.size());
    for (const Vec3& p : unit.corners)
        corners.push_back(toWorld(p));
    // Filled on demand, so a corner is projected once at most, and one that belongs to hidden
    // faces alone is not projected.
    std::vector<std::optional<Vec2>> onScreen(corners.size());
    Polygon world; // one buffer for every face: a sphere has a hundred
    for (const std::vector<std::size_t>& indices : unit.faces) {
        world.clear();
        for (std::size_t i : indices)
            world.push_back(corners[i]);
        Vec3 normal = AreaNormal(world) * outward;
        // Orthographic rays all run along forward, while perspective ones spread from the eye, so
        // there the direction depends on the face.
        Vec3 towards = view.orthographic ? view.forward : Centroid(world) - view.eye;
        // Turned away, or seen edge-on (within rounding, so that no sliver of a side shows).
        if (Vec3::Dot(normal, towards) >= -1e-4f * normal.Magnitude() * towards.Magnitude()) continue;
        Face face;
        // Faces without area never get here, since their zero normal met the test above as 0 >= 0,
        // so there is a direction to normalise. A face at 60 degrees to the light gets 0.45 + 0.55
        // * 0.5 = 0.725, and one turned away from it stays at 0.45.
        face.shade = kAmbient + (1.0f - kAmbient) * std::max(0.0f, Vec3::Dot(normal.Normalized(), light));
        face.points.reserve(indices.size());
        for (std::size_t i : indices) {
            if (!onScreen[i]) onScreen[i] = projection.ToScreen(corners[i]).XY();
            face.points.push_back(*onScreen[i]);
        }
        shape._faces.push_back(std::move(face));
    }
    return shape;
}

Colour ShadedPrimitive::ColourForName(std::string_view name) {
    // std::hash promises equal results only within one run of the program, so the colours must not
    // be stored or compared between runs.
    std::size_t hash = std::hash<std::string_view>{}(name);
    // Hue runs from 0 to just under 6, one unit for each sixth of the colour wheel. A remainder of
    // 90 gives hue 1.5 and x = 0.5, hence (0.5, 1, 0), which the last line maps to (0.55, 0.85,
    // 0.25).
    float hue = static_cast<float>(hash % 360) / 60.0f;
    float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    Colour rgb = hue < 1   ? Colour{1, x, 0}
                 : hue < 2 ? Colour{x, 1, 0}
                 : hue < 3 ? Colour{0, 1, x}
                 : hue < 4 ? Colour{0, x, 1}
                 : hue < 5 ? Colour{x, 0, 1}
                           : Colour{1, 0, x};
    return {0.25f + 0.6f * rgb.r, 0.25f + 0.6f * rgb.g, 0.25f + 0.6f * rgb.b, 1.0f};
}

void ShadedPrimitive::AppendTo(DrawList& list, Colour colour, int sortingOrder) const {
    for (const Face& face : _faces) {
        DrawItem item;
        item.colour = {colour.r * face.shade, colour.g * face.shade, colour.b * face.shade, colour.a};
        item.sortingOrder = sortingOrder;
        item.depth = _depth;
        // A fan from the first point, valid because the faces are convex: a quad becomes 0, 1, 2
        // and 0, 2, 3. Writing i + 1 < size also avoids unsigned wrap-around for an empty face.
        for (std::size_t i = 1; i + 1 < face.points.size(); ++i) {
            for (const Vec2 p : {face.points[0], face.points[i], face.points[i + 1]})
                item.vertices.push_back({{p.x, p.y, _depth}, {}});
        }
        list.items.push_back(std::move(item));
    }
}

} // namespace Engine
