/*
 * Draws one camera through a replaceable rasteriser which, like the screen picture, lives in a
 * function-local static created on first use.
 */
#include "engine/render/RenderPipeline.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/SoftwareRasteriser.h"

namespace Engine {
namespace {
std::shared_ptr<IRasteriser>& Current() {
    static std::shared_ptr<IRasteriser> rasteriser = std::make_shared<SoftwareRasteriser>();
    return rasteriser;
}
} // namespace

void RenderPipeline::SetRasteriser(std::shared_ptr<IRasteriser> rasteriser) {
    Current() = rasteriser ? std::move(rasteriser) : std::make_shared<SoftwareRasteriser>();
}

// The reference may dangle after the next SetRasteriser, which drops this class's share in the old
// object.
IRasteriser& RenderPipeline::GetRasteriser() {
    return *Current();
}

Texture& RenderPipeline::GetScreenBuffer() {
    static Texture screen;
    // A size change assigns into the same object, so references to it stay valid, but the old
    // picture and name are lost.
    if (screen.GetWidth() != Screen::GetWidth() || screen.GetHeight() != Screen::GetHeight()) {
        screen = Texture(Screen::GetWidth(), Screen::GetHeight());
        screen.SetName("Screen");
    }
    return screen;
}

void RenderPipeline::Render(const Camera& camera) {
    // A picture a camera takes shows the objects without art as the window shows them.
    DrawList list = DrawList::Collect(camera, true);
    Texture& target = camera.GetTargetTexture() ? *camera.GetTargetTexture() : GetScreenBuffer();
    GetRasteriser().Draw(list, target);
    target.Apply();
}

} // namespace Engine
