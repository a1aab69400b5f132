#pragma once
// Developer overlay lines in world space. While the debug switch is on, Collect gathers this frame's
// lines: it raises OnDrawOverlay, whose handlers draw lines and wire meshes in the current overlay
// colour. The window backend calls Collect once per frame and draws GetLines over the scene; nothing
// is collected while the switch is off. Main thread only.

#include <vector>

#include "engine/base/Colour.h"
#include "engine/base/Event.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vec3.h"

namespace Engine {

struct Mesh;

class DebugDraw {
public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Colour colour;
    };

    // The debug switch; off by default.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // The colour new lines take; callers that change it restore it after drawing.
    static Colour GetColour();
    static void SetColour(Colour colour);

    // Drawing, from OnDrawOverlay handlers.
    static void DrawLine(Vec3 from, Vec3 to);
    // Every triangle edge of the mesh, placed by position, rotation and scale.
    static void DrawWireMesh(const Mesh& mesh, Vec3 position, Quaternion rotation, Vec3 scale);

    // Per frame: drops the last frame's lines and, while enabled, gathers this frame's.
    static void Collect();
    static const std::vector<Line>& GetLines();

    // Tests: switch off, white, no lines.
    static void Reset();

    static inline Event<> OnDrawOverlay;
};

} // namespace Engine
