#pragma once
// Gives the canvas on its object the scene's main camera, late in the ordered start, once the camera
// controller has made it.

#include "core/services/IStartable.h"
#include "engine/scene/Component.h"

namespace Quillmere {

class PrioritizedStartManager;

class AcquireMainCameraForCanvas : public Engine::Component, public IStartable {
public:
    // Injected: registers for the last group of the ordered start.
    void Initialised(PrioritizedStartManager& startManager);
    static auto InjectedMethod() { return &AcquireMainCameraForCanvas::Initialised; }

    // Finishes at once; without a canvas or a main camera nothing changes.
    Engine::Routine DoPrioritizedStart() override;
};

} // namespace Quillmere
