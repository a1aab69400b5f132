#pragma once
// A texture that a camera renders into. One render texture may be the active one: ReadPixels reads
// from it. The active one is held weakly, so a released texture is never read.

#include <memory>

#include "engine/render/Texture.h"

namespace Engine {

class RenderTexture : public Texture {
public:
    // depthBits is kept for the window backend (0, 16, 24 or 32); the software rasteriser always keeps depth.
    RenderTexture(int width, int height, int depthBits = 24)
        : Texture(width, height), _depthBits(depthBits) {}

    int GetDepthBits() const { return _depthBits; }

    static std::shared_ptr<RenderTexture> GetActive() { return s_active.lock(); }
    static void SetActive(const std::shared_ptr<RenderTexture>& texture) { s_active = texture; }

private:
    int _depthBits;
    static inline std::weak_ptr<RenderTexture> s_active;
};

} // namespace Engine
