#pragma once
// The virtual floor of the non-AR mode, on the main scene's object "DesktopFloorPlane"; its first child
// is where the tree stands.

#include "engine/scene/Component.h"

namespace Quillmere {

class DesktopFloorPlane : public Engine::Component {
public:
    static constexpr const char* ObjectName = "DesktopFloorPlane";

    // The first child, none when the floor has no children.
    Engine::SceneObject* AttachPoint() const { return GetSceneObject().GetChild(0); }
};

} // namespace Quillmere
