/*
 * Keeps the switch, the current colour and the gathered lines in one static object that the
 * methods share through State(). Collect empties the list before it raises the event, handlers
 * append through DrawLine, and GetLines hands out the live list, not a copy.
 */
#include "engine/render/DebugDraw.h"

#include <cstddef>

#include "engine/render/Mesh.h"

namespace Engine {
namespace {

struct DebugDrawState {
    bool enabled = false;
    Colour colour = Colour::White();
    std::vector<DebugDraw::Line> lines;
};

// Built on first use, so a call during another file's static initialisation still finds it ready.
DebugDrawState& State() {
    static DebugDrawState state;
    return state;
}

} // namespace

bool DebugDraw::IsEnabled() {
    return State().enabled;
}
void DebugDraw::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
Colour DebugDraw::GetColour() {
    return State().colour;
}
void DebugDraw::SetColour(Colour colour) {
    State().colour = colour;
}

void DebugDraw::DrawLine(Vec3 from, Vec3 to) {
    DebugDrawState& state = State();
    if (state.enabled) state.lines.push_back({from, to, state.colour});
}

void DebugDraw::DrawWireMesh(const Mesh& mesh, Vec3 position, Quaternion rotation, Vec3 scale) {
    auto place = [&](int index) { return position + rotation * Vec3::Scale(mesh.vertices[index], scale); };
    const auto count = static_cast<int>(mesh.vertices.size());
    // An incomplete last triple is left out: 7 indices give the triangles at 0 and 3.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue; // a broken triangle
        DrawLine(place(a), place(b));
        DrawLine(place(b), place(c));
        DrawLine(place(c), place(a));
    }
}

void DebugDraw::Collect() {
    // Cleared before the switch is tested, so switching off leaves no old lines behind.
    State().lines.clear();
    if (State().enabled) OnDrawOverlay.Raise();
}

const std::vector<DebugDraw::Line>& DebugDraw::GetLines() {
    return State().lines;
}

void DebugDraw::Reset() {
    State() = DebugDrawState{};
}

} // namespace Engine
