#pragma once
// The headless rasteriser: fills the draw list's triangles with a depth test (nearer or equal wins),
// samples textures at the nearest texel and blends by alpha. Small and exact enough for captures and
// tests, not fast.

#include <vector>

#include "engine/render/IRasteriser.h"

namespace Engine {

class SoftwareRasteriser final : public IRasteriser {
public:
    void Draw(const DrawList& list, Texture& target) override;

private:
    std::vector<float> _depth;
};

} // namespace Engine
