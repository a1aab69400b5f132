#include "interaction/ar/ARControllerDesktop.h"

namespace Quillmere {

void ARControllerDesktop::GenerateARController(Engine::Camera* mainCamera) {
    _camera = mainCamera;
}

} // namespace Quillmere
