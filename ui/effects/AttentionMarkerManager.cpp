/*
 * Keeps a list that pairs target objects with their markers, and each frame places the markers and
 * decides whether they show. Creation adds an entry and asks for the icon's sprite, which may come
 * later. OnFrame waits for the menus, the delivery effect, the camera manager and a main camera.
 * Targets and markers are held by handles, so either may vanish between frames, and OnFrame then
 * drops the entry.
 */
#include "ui/effects/AttentionMarkerManager.h"

#include <algorithm>

#include "core/content/AssetManager.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/framework/MainMenu.h"
#include "world/managers/ObjectCreationManager.h"

namespace Quillmere {

void AttentionMarkerManager::Initialise(Engine::Optional<ObjectCreationManager> objectCreationManager,
                                        Engine::Optional<AssetManager> assetManager,
                                        Engine::Optional<RadialMenuManager> radialMenuManager,
                                        Engine::Optional<NonARCameraManager> cameraManager,
                                        Engine::Optional<MainMenu> mainMenu,
                                        Engine::Optional<DeliveryEffect> deliveryEffect) {
    _objectCreationManager = objectCreationManager.Get();
    _assetManager = assetManager.Get();
    _radialMenuManager = radialMenuManager.Get();
    _cameraManager = Engine::Handle<NonARCameraManager>(cameraManager.Get());
    _mainMenu = mainMenu.Get();
    _deliveryEffect = Engine::Handle<DeliveryEffect>(deliveryEffect.Get());
}

void AttentionMarkerManager::Awake() {
    _camera = Engine::Handle<Engine::Camera>(Engine::Camera::GetMain());
}

std::vector<AttentionMarkerManager::Entry>::iterator AttentionMarkerManager::Find(std::uint64_t targetId) {
    return std::find_if(_attentionMarkers.begin(), _attentionMarkers.end(),
                        [targetId](const Entry& entry) { return entry.targetId == targetId; });
}

std::vector<AttentionMarkerManager::Entry>::const_iterator
AttentionMarkerManager::Find(std::uint64_t targetId) const {
    return std::find_if(_attentionMarkers.begin(), _attentionMarkers.end(),
                        [targetId](const Entry& entry) { return entry.targetId == targetId; });
}

// A target keeps at most one entry: a second call for it destroys the first marker and goes on to
// build the new one.
void AttentionMarkerManager::CreateAttentionMarker(Engine::SceneObject& target, AttentionMarkerType type) {
    if (Find(target.GetInstanceId()) != _attentionMarkers.end()) {
        DestroyAttentionMarker(target);
        Engine::Log::Warning(
            "ERROR: tried to add a attention marker to something that already had an attention marker");
    }
    const std::string icon = AttentionMarkerIcon(type);
    Engine::Log::Info("#UI#" + AttentionMarkerName(type) + "attention marker created!");
    Engine::Log::Info("Marker " + icon + " on " + target.GetName());
    Entry entry{target.GetInstanceId(), type, {}, Engine::Handle<Engine::SceneObject>(&target)};
    auto* canvas = _objectCreationManager ? dynamic_cast<Engine::RectTransform*>(&GetTransform()) : nullptr;
    if (canvas) {
        AttentionMarker* marker = _objectCreationManager->CreateAttentionMarker(
            *canvas, target.GetTransform(), nullptr, Engine::Colour::Black(), 0.5f);
        // A new marker starts in state_on, so it is moved to ParkedY until OnFrame places it over
        // the target.
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(&marker->GetTransform())) {
            rect->SetLocalPosition({0.0f, ParkedY, 0.0f});
        }
        entry.marker = Engine::Handle<AttentionMarker>(marker);
    }
    // Added even when no marker was built; GetAttentionMarker then reports the type until OnFrame
    // drops the entry.
    _attentionMarkers.push_back(entry);
    if (!entry.marker || !_assetManager) return;
    // The sprite may arrive after the marker is gone, so the callback holds a handle rather than
    // the pointer.
    _assetManager->GetSpriteByIDAsync(icon,
                                      [marker = entry.marker](std::shared_ptr<const Engine::Sprite> sprite) {
                                          if (AttentionMarker* live = marker.Get())
                                              live->SetSprite(std::move(sprite));
                                      });
}

void AttentionMarkerManager::DestroyAttentionMarker(Engine::SceneObject& target) {
    auto it = Find(target.GetInstanceId());
    if (it == _attentionMarkers.end()) return;
    if (AttentionMarker* marker = it->marker.Get()) Engine::SceneObject::Destroy(&marker->GetSceneObject());
    _attentionMarkers.erase(it);
}

// Destroys the marker even when no entry holds it. OnFrame calls this inside its loop, so it must
// remove no entry but the marker's own.
void AttentionMarkerManager::DestroyAttentionMarker(AttentionMarker& attentionMarker) {
    auto it =
        std::find_if(_attentionMarkers.begin(), _attentionMarkers.end(),
                     [&attentionMarker](const Entry& entry) { return entry.marker == &attentionMarker; });
    if (it != _attentionMarkers.end()) _attentionMarkers.erase(it);
    Engine::SceneObject::Destroy(&attentionMarker.GetSceneObject());
}

void AttentionMarkerManager::DestroyAllAttentionMarkers() {
    for (const Entry& entry : _attentionMarkers) {
        if (AttentionMarker* marker = entry.marker.Get())
            Engine::SceneObject::Destroy(&marker->GetSceneObject());
    }
    _attentionMarkers.clear();
}

std::optional<AttentionMarkerType>
AttentionMarkerManager::GetAttentionMarker(const Engine::SceneObject& target) const {
    auto it = Find(target.GetInstanceId());
    if (it == _attentionMarkers.end()) return std::nullopt;
    return it->type;
}

// Null means either no entry or an entry whose marker is gone; in the second case
// GetAttentionMarker still gives the type.
AttentionMarker*
AttentionMarkerManager::GetAttentionMarkerForTarget(const Engine::SceneObject& target) const {
    auto it = Find(target.GetInstanceId());
    return it == _attentionMarkers.end() ? nullptr : it->marker.Get();
}

// Covered and OnFrame use these four without a test, so this has to pass first.
bool AttentionMarkerManager::Ready() const {
    return _mainMenu && _radialMenuManager && _deliveryEffect && _cameraManager;
}

bool AttentionMarkerManager::Covered() const {
    return _radialMenuManager->CurrentMenu() != nullptr || _mainMenu->ActiveMenu() != nullptr ||
           _deliveryEffect->IsShowing();
}

// A lost camera is looked up again on each call. Success clears the warning flag, so a later loss
// is logged again.
Engine::Camera* AttentionMarkerManager::Camera() {
    if (!_camera) _camera = Engine::Handle<Engine::Camera>(Engine::Camera::GetMain());
    if (_camera) {
        _cameraWarned = false;
        return _camera.Get();
    }
    // Once per loss: the frame is skipped until a main camera is back.
    if (!_cameraWarned) Engine::Log::Warning("Null camera");
    _cameraWarned = true;
    return nullptr;
}

void AttentionMarkerManager::OnFrame() {
    if (!Ready()) return;
    Engine::Camera* camera = Camera();
    if (!camera) return;
    const float idle = _cameraManager->timeSinceCameraMoved;
    const bool covered = Covered();
    const Engine::Vec3 cameraPosition = camera->GetTransform().GetPosition();
    // Runs backwards because entries may be erased on the way: with three entries, erasing index 1
    // shifts just index 2, which is already done. Testing i before the decrement ends the loop at
    // zero, before the unsigned index could be used wrapped.
    for (std::size_t i = _attentionMarkers.size(); i-- > 0;) {
        AttentionMarker* marker = _attentionMarkers[i].marker.Get();
        if (!marker) {
            Engine::Log::Warning("Null Marker");
            _attentionMarkers.erase(_attentionMarkers.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Engine::SceneObject* target = _attentionMarkers[i].target.Get();
        if (!target || target->IsDestroyed()) {
            DestroyAttentionMarker(*marker);
            continue;
        }
        marker->UpdatePosition(*camera);
        const float distance = Engine::Vec3::Distance(target->GetTransform().GetPosition(), cameraPosition);
        // Both limits are inclusive, and the first is an upper one: a camera still for longer than
        // IdleSeconds hides the markers.
        const bool show = !covered && idle <= IdleSeconds && distance <= FadeDistance;
        // Covering hides at once, while uncovering fades back in. A fresh marker is settled at
        // once too: one created too far away goes from state_on to state_off without a fade.
        bool instant = covered;
        if (marker->Fresh) {
            marker->Fresh = false;
            instant = true;
        }
        // Asked again each frame, which the state table relies on. A marker covered while fading
        // in has no row to state_off, so the request is ignored until the fade ends in
        // state_faded_in, and the next repeat hides it.
        marker->EnableMarker(show, instant);
    }
}

} // namespace Quillmere
