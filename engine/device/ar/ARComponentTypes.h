#pragma once
// Registers the AR tracking's scene components with a component registry, so that templates can name
// them: "ARSession", "ARSessionOrigin", "ARPlaneManager", "ARRaycastManager", "ARAnchorManager",
// "ARPointCloudManager" (none has properties).

namespace Engine {

class ComponentRegistry;

class ARComponentTypes {
public:
    static void Register(ComponentRegistry& registry);
};

} // namespace Engine
