#pragma once
// The window the game is played in: resizable, portrait and phone-like by default, presented with
// vertical sync. It keeps the Screen at its drawable size, feeds its events to the input queue and the
// application state (SdlEventMapper) and draws every frame at the frame loop's render step. Needs a
// window session (SdlSession::Mode::Window).

#include <chrono>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/window/SdlEventMapper.h"

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

class FrameRenderer;
class TtfFont;

class GameWindow {
public:
    static constexpr int kDefaultWidth = 540; // points; half the default screen
    static constexpr int kDefaultHeight = 960;
    static constexpr float kMaxFrameSeconds = 1.0f / 3.0f; // longer stalls count as this much

    GameWindow(const std::string& title, std::shared_ptr<TtfFont> font);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False when the window or its renderer could not be made (logged).
    bool IsOpen() const { return _renderer != nullptr; }
    SDL_Renderer* GetRenderer() const { return _renderer; }
    // What draws each frame (for its sprite-glyph source); only while the window is open.
    FrameRenderer& GetFrameRenderer() const { return *_frameRenderer; }

    // Frame work. PumpEvents handles what has arrived; while the window is minimised it waits for
    // events instead of spinning. It returns the real seconds since the previous call.
    float PumpEvents();
    // Shows the frame drawn at the render step. Without vertical sync it then waits out the rest of the
    // frame's time, or less when work is posted for the main thread.
    void Present();

private:
    static constexpr std::chrono::steady_clock::duration kFrameTime =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / 60.0));

    void UpdateSize();

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _vsync = false;
    std::unique_ptr<FrameRenderer> _frameRenderer;
    SdlEventMapper _mapper;
    Subscription _draw;
    std::chrono::steady_clock::time_point _frameStart; // of the frame PumpEvents began
};

} // namespace Engine
