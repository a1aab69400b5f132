// The model-capture tool: shows one subject of the game in front of a green background and saves
// pictures of it with the background made transparent, into "imageCaptures" of the data folder.
//   model-capture --subject ID [--data-dir DIR] [--headless --frames N] [--capture]
// In the window, drag with the left button to orbit, turn the wheel to zoom and press Space to save a
// picture. --capture presses Space once the subject shows and ends when the picture is written;
// headless runs N frames (at least until the capture) of 1/60 s each. Exit codes: 0 done, 1 the scene
// or the picture failed, 2 a bad command line (an unsafe subject id among them).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/data/GameConstants.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/io/AppFolders.h"
#include "engine/io/Files.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/ui/FontAsset.h"
#include "engine/window/GameWindow.h"
#include "engine/window/SdlSession.h"
#include "engine/window/TtfFont.h"
#include "engine/window/TtfFontMetrics.h"
#include "interaction/modelcapture/ModelCaptureInput.h"
#include "interaction/modelcapture/ModelCaptureManager.h"
#include "interaction/modelcapture/SubjectIdentifier.h"
#include "tools/model-capture/ModelCaptureOptions.h"
#include "tools/model-capture/ModelCaptureTool.h"

namespace {

using Quillmere::ModelCapture::ModelCaptureOptions;
using Quillmere::ModelCapture::ModelCaptureTool;

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr std::int64_t kMostCaptureFrames = 60 * 60; // a minute of frames for the subject to show

// --capture: Space down once the subject shows, up the frame after; done once the picture is written.
class CaptureDriver {
public:
    CaptureDriver(ModelCaptureTool& tool, bool capture) : _tool(tool), _done(!capture) {}

    void BeforeFrame() {
        if (_done) return;
        auto& queue = Engine::Input::Instance().GetQueue();
        if (!_pressed && _tool.Subject().IsLoaded()) {
            queue.KeyDown(Engine::KeyCode::Space);
            _pressed = true;
        } else if (_pressed && !_released) {
            queue.KeyUp(Engine::KeyCode::Space);
            _released = true;
        }
    }
    void AfterFrame() {
        if (_released && _tool.Input().IsCaptureAllowed() && !_tool.Captures().ModelCaptures().empty())
            _done = true;
    }
    bool IsDone() const { return _done; }
    // 0 when every picture asked for is on the disk, else 1 with the reason on stderr.
    int Result() const {
        if (!_done) {
            std::fputs("model-capture: the subject did not show in time; no picture taken\n", stderr);
            return 1;
        }
        for (const auto& capture : _tool.Captures().ModelCaptures()) {
            const auto path = Quillmere::GameConstants::GetModelCaptureSavePath(capture.ToString() + ".png");
            if (!Engine::Files::Exists(path)) {
                std::fprintf(stderr, "model-capture: the picture %s was not written\n",
                             path.string().c_str());
                return 1;
            }
        }
        return 0;
    }

private:
    ModelCaptureTool& _tool;
    bool _done;
    bool _pressed = false;
    bool _released = false;
};

int RunHeadless(ModelCaptureTool& tool, const ModelCaptureOptions& options) {
    CaptureDriver driver(tool, options.capture);
    const std::int64_t frames = options.frames.value_or(options.capture ? 0 : 1);
    for (std::int64_t frame = 0; frame < frames || !driver.IsDone(); ++frame) {
        if (frame >= std::max(frames, kMostCaptureFrames)) break;
        driver.BeforeFrame();
        Engine::FrameLoop::RunFrame(kFrameSeconds);
        driver.AfterFrame();
    }
    return driver.Result();
}

int RunWindow(ModelCaptureTool& tool, const ModelCaptureOptions& options) {
    Engine::SdlSession session(Engine::SdlSession::Mode::Window);
    if (!session.IsReady()) {
        std::fprintf(stderr, "model-capture: %s\nmodel-capture: with no display, run with --headless\n",
                     session.GetError().c_str());
        return 1;
    }
    auto font = std::make_shared<Engine::TtfFont>();
    if (!font->IsValid()) {
        std::fputs("model-capture: the built-in font is missing (install fonts-liberation2)\n", stderr);
        return 1;
    }
    Engine::TtfFontMetrics::InstallDefault(font);
    int code = 0;
    {
        Engine::GameWindow window("Model capture", font);
        if (!window.IsOpen()) return 1;
        CaptureDriver driver(tool, options.capture);
        while (!Engine::Application::IsQuitRequested()) {
            const float seconds = window.PumpEvents();
            if (Engine::Application::IsQuitRequested()) break;
            driver.BeforeFrame();
            Engine::FrameLoop::RunFrame(seconds);
            driver.AfterFrame();
            window.Present();
            if (options.capture && driver.IsDone()) break;
        }
        if (options.capture) code = driver.Result();
    }
    Engine::FontAsset::SetDefault(nullptr);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    ModelCaptureOptions options;
    if (int code = ModelCaptureOptions::Parse(argc, argv, options); code != 0) return code < 0 ? 0 : code;
    if (!options.dataDir.empty()) Engine::AppFolders::SetPersistentDataPath(options.dataDir);
    // The bundles the build packed hold the species' materials.
    if (Engine::Files::Exists(ROOSTEL_BUNDLES_DIR))
        Engine::AppFolders::SetStreamingAssetsPath(ROOSTEL_BUNDLES_DIR);

    ModelCaptureTool tool(Engine::AppFolders::ResourcesPath().parent_path());
    if (!tool.Start(options.subject)) return 1;
    return options.headless ? RunHeadless(tool, options) : RunWindow(tool, options);
}
