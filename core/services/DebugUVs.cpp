/*
 * Awake finds the mesh renderer and Start writes one log line per vertex that has a texture
 * coordinate, formatting through the two helpers.
 */
#include "core/services/DebugUVs.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"

namespace Quillmere {
namespace {

// Gives the fewest digits that read back as the same float. std::to_chars writes no terminating
// zero, so the string is built from the end pointer.
std::string Shortest(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string VectorText(Engine::Vec3 v) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buffer;
}

} // namespace

void DebugUVs::Awake() {
    _meshFilter = GetComponent<Engine::MeshRenderer>();
}

void DebugUVs::Start() {
    Engine::MeshRenderer* filter = _meshFilter.Get();
    if (!filter || !filter->GetMesh()) return;
    const Engine::Mesh& mesh = *filter->GetMesh();
    if (mesh.uv.size() < mesh.vertices.size()) {
        // Reading past the coordinates would be undefined; say so and log the pairs there are.
        Engine::Log::Warning("DebugUVs: the mesh has " + std::to_string(mesh.uv.size()) +
                             " texture coordinates for " + std::to_string(mesh.vertices.size()) +
                             " vertices");
    }
    // Both bounds are needed: 4 vertices with 3 coordinates log 3 lines after the warning.
    for (std::size_t i = 0; i < mesh.vertices.size() && i < mesh.uv.size(); ++i) {
        Engine::Log::Info("Vert: " + VectorText(mesh.vertices[i]) + ", UV: " + Shortest(mesh.uv[i].x) + ", " +
                          Shortest(mesh.uv[i].y));
    }
}

} // namespace Quillmere
