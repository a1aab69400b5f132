#pragma once
// A software surface with an SDL renderer on it: frames drawn here need no window and no video driver,
// so screenshots work on machines without a display. Read it back with Screenshot.

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

class OffscreenTarget {
public:
    // Sizes must be positive (std::invalid_argument "Off-screen size must be positive").
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // False when SDL could not make the surface or its renderer (logged).
    bool IsValid() const { return _renderer != nullptr; }
    SDL_Renderer* GetRenderer() const { return _renderer; }
    // What the renderer draws into; for FrameRenderer's own fills.
    SDL_Surface* GetSurface() const { return _surface; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }

private:
    int _width;
    int _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace Engine
