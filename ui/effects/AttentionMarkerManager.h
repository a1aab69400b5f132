#pragma once
// The attention markers over world objects, one per target, on the marker canvas: it makes them, keys
// them by target, and every frame places them and shows them only while nothing covers the screen, the
// camera is near and the player has touched it lately.

#include <cstdint>
#include <optional>
#include <vector>

// Complete, as the containers that inject the manager need them.
#include "core/content/AssetManager.h"
#include "economy/deliveries/DeliveryEffect.h"
#include "engine/base/Handle.h"
#include "engine/di/Optional.h"
#include "engine/scene/Component.h"
#include "interaction/camera/NonARCameraManager.h"
#include "interaction/radial/RadialMenuManager.h"
#include "ui/effects/AttentionMarker.h"
#include "ui/effects/AttentionMarkerType.h"
#include "ui/framework/MainMenu.h"
#include "world/managers/ObjectCreationManager.h"

namespace Engine {
class Camera;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class AttentionMarkerManager : public Engine::Component {
public:
    static constexpr float FadeDistance = 3.0f; // world units: the farthest camera distance that shows
    static constexpr float IdleSeconds = 5.0f;  // camera left alone longer than this hides the markers
    static constexpr float ParkedY = -10000.0f; // a new marker waits off screen until its first frame

    // Injected. A frame does nothing while a menu source or the camera manager is missing; without the
    // object-creation manager (the world on its own) markers are only recorded.
    void Initialise(Engine::Optional<ObjectCreationManager> objectCreationManager,
                    Engine::Optional<AssetManager> assetManager,
                    Engine::Optional<RadialMenuManager> radialMenuManager,
                    Engine::Optional<NonARCameraManager> cameraManager, Engine::Optional<MainMenu> mainMenu,
                    Engine::Optional<DeliveryEffect> deliveryEffect);

    // Markers. Creating logs "Marker <icon> on <object>"; a target that already has a marker gets it
    // replaced, with the warning "ERROR: tried to add a attention marker to something that already had
    // an attention marker".
    void CreateAttentionMarker(Engine::SceneObject& target, AttentionMarkerType type);
    void DestroyAttentionMarker(Engine::SceneObject& target);
    void DestroyAttentionMarker(AttentionMarker& attentionMarker);
    void DestroyAllAttentionMarkers();
    // The kind of the target's marker, none without one.
    std::optional<AttentionMarkerType> GetAttentionMarker(const Engine::SceneObject& target) const;
    AttentionMarker* GetAttentionMarkerForTarget(const Engine::SceneObject& target) const;
    std::size_t MarkerCount() const { return _attentionMarkers.size(); }

    // One frame: places every marker and asks it for its state. Without a main camera the frame is
    // skipped, with one warning "Null camera" until a camera is back.
    void OnFrame();

protected:
    void Awake() override;
    void Update() override { OnFrame(); }

private:
    struct Entry {
        std::uint64_t targetId;
        AttentionMarkerType type;
        Engine::Handle<AttentionMarker> marker;
        Engine::Handle<Engine::SceneObject> target;
    };
    std::vector<Entry>::iterator Find(std::uint64_t targetId);
    std::vector<Entry>::const_iterator Find(std::uint64_t targetId) const;
    bool Covered() const;
    bool Ready() const;
    Engine::Camera* Camera();

    ObjectCreationManager* _objectCreationManager = nullptr;
    AssetManager* _assetManager = nullptr;
    RadialMenuManager* _radialMenuManager = nullptr;
    MainMenu* _mainMenu = nullptr;
    Engine::Handle<NonARCameraManager> _cameraManager; // scene components: may be destroyed
    Engine::Handle<DeliveryEffect> _deliveryEffect;
    std::vector<Entry> _attentionMarkers; // in creation order
    Engine::Handle<Engine::Camera> _camera;
    bool _cameraWarned = false;
};

} // namespace Quillmere
