/*
 * Registers with the ordered start and, when its turn comes, points the canvas at the main camera.
 */
#include "ui/framework/AcquireMainCameraForCanvas.h"

#include "core/services/PrioritizedStartManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace Quillmere {

void AcquireMainCameraForCanvas::Initialised(PrioritizedStartManager& startManager) {
    // Waiting for this group matters because the camera is looked up only once.
    startManager.RegisterForInitWithPriority(*this, StartOrder::SoLast);
}

Engine::Routine AcquireMainCameraForCanvas::DoPrioritizedStart() {
    auto* canvas = GetComponent<Engine::Canvas>();
    Engine::Camera* camera = Engine::Camera::GetMain();
    if (canvas && camera) canvas->SetWorldCamera(camera);
    return {};
}

} // namespace Quillmere
