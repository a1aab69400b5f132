/*
 * Ties each AR component class to the name by which templates refer to it.
 */
#include "engine/device/ar/ARComponentTypes.h"

#include "engine/device/ar/ARAnchorManager.h"
#include "engine/device/ar/ARPlaneManager.h"
#include "engine/device/ar/ARPointCloudManager.h"
#include "engine/device/ar/ARRaycastManager.h"
#include "engine/device/ar/ARSession.h"
#include "engine/device/ar/ARSessionOrigin.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

// These strings must match the names written in templates; renaming a class leaves them valid,
// while changing a string breaks the templates that use it.
void ARComponentTypes::Register(ComponentRegistry& registry) {
    registry.Register<ARSession>("ARSession");
    registry.Register<ARSessionOrigin>("ARSessionOrigin");
    registry.Register<ARPlaneManager>("ARPlaneManager");
    registry.Register<ARRaycastManager>("ARRaycastManager");
    registry.Register<ARAnchorManager>("ARAnchorManager");
    registry.Register<ARPointCloudManager>("ARPointCloudManager");
}

} // namespace Engine
