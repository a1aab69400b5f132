#include "ui/effects/AttentionMarkerManager.h"

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"

namespace Quillmere {

void AttentionMarkerManager::CreateAttentionMarker(Engine::SceneObject& target, AttentionMarkerType type) {
    if (GetAttentionMarker(target)) {
        Engine::Log::Warning(
            "ERROR: tried to add a attention marker to something that already had an attention marker");
        DestroyAttentionMarker(target);
    }
    const std::string icon = AttentionMarkerIcon(type);
    Engine::SceneObject* marker = Engine::SceneObject::Create(icon, &target);
    marker->GetTransform().SetLocalPosition({0.0f, MarkerHeight, 0.0f});
    marker->GetTransform().SetLocalScale({0.12f, 0.12f, 0.12f});
    auto* renderer = marker->AddComponent<Engine::MeshRenderer>();
    renderer->SetPrimitive(Engine::MeshRenderer::Primitive::Sphere);
    _markers[target.GetInstanceId()] = {Engine::Handle<Engine::SceneObject>(marker), type};
    Engine::Log::Info("Marker " + icon + " on " + target.GetName());
}

void AttentionMarkerManager::DestroyAttentionMarker(Engine::SceneObject& target) {
    auto it = _markers.find(target.GetInstanceId());
    if (it == _markers.end()) return;
    if (Engine::SceneObject* marker = it->second.object.Get()) Engine::SceneObject::Destroy(marker);
    _markers.erase(it);
}

std::optional<AttentionMarkerType>
AttentionMarkerManager::GetAttentionMarker(const Engine::SceneObject& target) const {
    auto it = _markers.find(target.GetInstanceId());
    if (it == _markers.end() || !it->second.object) return std::nullopt;
    return it->second.type;
}

} // namespace Quillmere
