#pragma once
// Turns a draw list into pixels. The headless build uses SoftwareRasteriser; the window backend
// plugs in its own through RenderPipeline::SetRasteriser.

#include "engine/render/DrawList.h"

namespace Engine {

class Texture;

class IRasteriser {
public:
    virtual ~IRasteriser() = default;
    // Draws `list` into `target`, which has the list's size.
    virtual void Draw(const DrawList& list, Texture& target) = 0;
};

} // namespace Engine
