#pragma once
// Off-screen drawing for window-backend tests: SDL without a video driver, the built-in font as the
// text layer's default, a small portrait screen and a software surface of its size, and helpers that
// build overlay canvases and read drawn pixels (counted from the lower-left, as the screen is).

#include <memory>
#include <string>

#include "engine/io/RgbaImage.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/FrameRenderer.h"
#include "engine/window/OffscreenTarget.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlSession.h"
#include "engine/window/TtfFont.h"
#include "engine/window/TtfFontMetrics.h"

namespace WindowTests {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

class WindowFixture : public TestSupport::FrameFixture {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 400;

    void SetUp() override {
        FrameFixture::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
        Engine::Application::Reset();
        session = std::make_unique<Engine::SdlSession>(Engine::SdlSession::Mode::Offscreen);
        ASSERT_TRUE(session->IsReady()) << session->GetError();
        font = std::make_shared<Engine::TtfFont>();
        ASSERT_TRUE(font->IsValid());
        Engine::TtfFontMetrics::InstallDefault(font);
        target = std::make_unique<Engine::OffscreenTarget>(kWidth, kHeight);
        ASSERT_TRUE(target->IsValid());
        renderer = std::make_unique<Engine::FrameRenderer>(target->GetRenderer(), font);
    }
    void TearDown() override {
        FrameFixture::TearDown();
        renderer.reset();
        target.reset();
        Engine::FontAsset::SetDefault(nullptr);
        font.reset();
        session.reset();
        Engine::Screen::Reset();
        Engine::Application::Reset();
    }

    // Lays the canvases out, draws a frame and reads it back.
    Engine::RgbaImage Draw() {
        Engine::Canvas::UpdateAll();
        renderer->DrawFrame();
        return Engine::Screenshot::Read(target->GetRenderer());
    }

    static Rgba At(const Engine::RgbaImage& image, int x, int y) {
        const std::uint8_t* p = image.pixels.data() + image.Offset(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    static Engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        auto* canvas = Engine::SceneObject::Create(name)->AddComponent<Engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        canvas->GetSceneObject().AddComponent<Engine::GraphicRaycaster>();
        return *canvas;
    }

    // A rectangle of `size` under `parent` whose lower-left corner sits at `lowerLeft` (screen pixels,
    // for a child of an overlay canvas).
    static Engine::RectTransform& MakeRect(const std::string& name, Engine::SceneObject& parent,
                                           Engine::Vec2 lowerLeft, Engine::Vec2 size) {
        auto& rect = Engine::RectTransform::Ensure(*Engine::SceneObject::Create(name, &parent));
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(lowerLeft);
        return rect;
    }

    static Engine::Image& MakeImage(const std::string& name, Engine::SceneObject& parent,
                                    Engine::Vec2 lowerLeft, Engine::Vec2 size, Engine::Colour colour) {
        auto* image = MakeRect(name, parent, lowerLeft, size).GetSceneObject().AddComponent<Engine::Image>();
        image->SetColour(colour);
        return *image;
    }

    std::unique_ptr<Engine::SdlSession> session;
    std::shared_ptr<Engine::TtfFont> font;
    std::unique_ptr<Engine::OffscreenTarget> target;
    std::unique_ptr<Engine::FrameRenderer> renderer;
};

} // namespace WindowTests
