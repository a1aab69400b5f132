/*
 * Opens an SDL window with a renderer, registers drawing at the frame loop's render stage and
 * paces the frames. A frame runs PumpEvents, then the loop, whose render stage draws, then
 * Present; the time PumpEvents records serves both as the base of the next delta and of Present's
 * wait. Every size change goes through UpdateSize, so the event mapper and the Screen work from
 * the same drawable size.
 */
#include "engine/window/GameWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/window/FrameRenderer.h"

namespace Engine {

GameWindow::GameWindow(const std::string& title, std::shared_ptr<TtfFont> font)
    : _mapper(Input::Instance().GetQueue()) {
    int width = kDefaultWidth, height = kDefaultHeight;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h * 9 / 10) {
        // With 900 usable points the height becomes 810 and the width 810 * 540 / 960 = 455,
        // rounded down.
        height = usable.h * 9 / 10; // keep the phone's shape on a short display
        width = height * kDefaultWidth / kDefaultHeight;
    }
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        Log::Error(std::string("The window could not be opened: ") + SDL_GetError());
        return;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!_renderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        Log::Error(std::string("The window has no renderer: ") + SDL_GetError());
        return;
    }
    // The software renderer reports the vertical sync it was asked for but never waits for it.
    SDL_RendererInfo info;
    _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
             (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // No surface is passed, so even the software fallback draws through SDL only.
    _frameRenderer = std::make_unique<FrameRenderer>(_renderer, std::move(font));
    _draw = FrameLoop::Register(FrameStage::Render, [this] { _frameRenderer->DrawFrame(); });
    UpdateSize();
    _frameStart = std::chrono::steady_clock::now();
}

GameWindow::~GameWindow() {
    // The order matters: the callback uses the frame renderer, which in turn needs the SDL
    // renderer alive, so each goes before what it depends on.
    _draw = {};
    _frameRenderer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

void GameWindow::UpdateSize() {
    int width = 0, height = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(_window, &width, &height);
    SDL_GetRendererOutputSize(_renderer, &drawableWidth, &drawableHeight);
    // An empty output keeps the previous size instead of giving the Screen a zero dimension.
    if (drawableWidth <= 0 || drawableHeight <= 0) return;
    _mapper.SetWindowSize(width, height, drawableWidth, drawableHeight);
    Screen::SetSize(drawableWidth, drawableHeight);
}

float GameWindow::PumpEvents() {
    SDL_Event event;
    auto handle = [&] {
        _mapper.Handle(event);
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
    };
    while (SDL_PollEvent(&event))
        handle();
    while (Application::IsPaused() && !Application::IsQuitRequested()) {
        // The timeout rechecks both conditions at least four times a second, even when no event
        // arrives.
        if (SDL_WaitEventTimeout(&event, 250)) handle();
    }
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - _frameStart).count();
    _frameStart = now;
    // Time spent paused is part of the measured interval, so the cap also keeps a long minimise
    // from reaching the game as one huge step.
    return std::min(seconds, kMaxFrameSeconds);
}

void GameWindow::Present() {
    SDL_RenderPresent(_renderer);
    // Without vertical sync, keep to about 60 frames a second rather than spin, but start the next
    // frame as soon as work is posted for the main thread (an HTTP reply need not wait out the frame).
    if (!_vsync) MainThreadQueue::Main().WaitForWork(_frameStart + kFrameTime);
}

} // namespace Engine
