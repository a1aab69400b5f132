// Least form: a marker is a child object named by its icon id, 0.3 above its target, and is logged; the
// marker widget with its sprite, its tap and its hiding behind menus comes later, completing it in place.
#pragma once
// The attention markers over world objects, one per target.

#include <cstdint>
#include <map>
#include <optional>

#include "engine/base/Handle.h"
#include "engine/scene/SceneObject.h"
#include "ui/effects/AttentionMarkerType.h"

namespace Quillmere {

class AttentionMarkerManager {
public:
    static constexpr float MarkerHeight = 0.3f;

    // Logs "Marker <icon> on <object>". A target that already has a marker gets it replaced, with the
    // warning "ERROR: tried to add a attention marker to something that already had an attention marker".
    void CreateAttentionMarker(Engine::SceneObject& target, AttentionMarkerType type);
    // Removes and destroys the target's marker when it has one.
    void DestroyAttentionMarker(Engine::SceneObject& target);
    // The kind of the target's marker, none without one.
    std::optional<AttentionMarkerType> GetAttentionMarker(const Engine::SceneObject& target) const;

private:
    struct Marker {
        Engine::Handle<Engine::SceneObject> object;
        AttentionMarkerType type;
    };
    std::map<std::uint64_t, Marker> _markers; // by the target's instance id
};

} // namespace Quillmere
