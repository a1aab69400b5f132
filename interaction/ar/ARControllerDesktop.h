// Least form: it keeps the scene's main camera (none headless); the virtual-floor world controller and the
// photo camera come later, completing it in place.
#pragma once
// The camera side of the non-AR mode.

#include <string>

#include "core/ports/IARController.h"

namespace Quillmere {

class ARControllerDesktop : public IARController {
public:
    void GenerateARController(Engine::Camera* mainCamera) override;
    std::string ControllerTypeName() const override { return "ARControllerDesktop"; }
    Engine::Camera* GetCamera() const { return _camera; }

private:
    Engine::Camera* _camera = nullptr;
};

} // namespace Quillmere
