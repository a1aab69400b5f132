#pragma once
// Rendering a camera: collect its draw list, then rasterise it into the camera's target texture or the
// screen buffer. The rasteriser is replaceable; the default is the software one.

#include <memory>

#include "engine/render/IRasteriser.h"

namespace Engine {

class Camera;
class Texture;

class RenderPipeline {
public:
    static void Render(const Camera& camera);

    static void SetRasteriser(std::shared_ptr<IRasteriser> rasteriser); // null restores the software one
    static IRasteriser& GetRasteriser();

    // The picture of the screen, kept at the screen's size; what cameras without a target draw into.
    static Texture& GetScreenBuffer();
};

} // namespace Engine
