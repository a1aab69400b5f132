#pragma once
// The renderer of a rigged model. Headless, it draws its mesh in the bind pose like a MeshRenderer;
// it is its own type so that code can find the skinned parts of a model (eyelids, bodies) by type.

#include "engine/render/MeshRenderer.h"

namespace Engine {

class SkinnedMeshRenderer final : public MeshRenderer {};

} // namespace Engine
