/*
 * Draws the camera's cast volume by stretching the object's own mesh. Start looks up the
 * components, OnEnable subscribes to the overlay event and OnDisable drops that subscription, so
 * drawing follows the enabled state.
 */
#include "core/services/DebugBoxCast.h"

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"

namespace Quillmere {

void DebugBoxCast::Start() {
    _camera = GetComponent<Engine::Camera>();
    _meshFilter = GetComponent<Engine::MeshRenderer>();
}

void DebugBoxCast::OnEnable() {
    _overlay = Engine::DebugDraw::OnDrawOverlay.SubscribeScoped([this] { OnDrawEditorOverlay(); });
}

void DebugBoxCast::OnDisable() {
    _overlay = {};
}

void DebugBoxCast::OnDrawEditorOverlay() {
    if (!IsActiveAndEnabled()) return;
    Engine::MeshRenderer* filter = _meshFilter.Get();
    if (!filter || !filter->GetMesh()) return;

    const Engine::Transform& transform = GetTransform();
    const float depth = CameraCastMaxDistance - CameraCastMinDistance;
    // With the defaults the depth is 1.5 - 0.075 = 1.425, so the centre lies 0.075 + 0.7125 =
    // 0.7875 ahead.
    const Engine::Vec3 centre =
        transform.GetPosition() + transform.Forward() * (CameraCastMinDistance + depth * 0.5f);
    const Engine::Vec3 scale{CameraCastSize.x, CameraCastSize.y, depth};

    // The draw colour is shared, so it is put back for whatever draws next.
    const Engine::Colour remembered = Engine::DebugDraw::GetColour();
    Engine::DebugDraw::SetColour(Colour);
    Engine::DebugDraw::DrawWireMesh(*filter->GetMesh(), centre, transform.GetRotation(), scale);
    Engine::DebugDraw::SetColour(remembered);
}

} // namespace Quillmere
