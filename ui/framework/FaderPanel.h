#pragma once
// A full-screen black overlay made at run time to fade the screen to black or out of black, or to
// black and back with a callback at the darkest moment. At most one overlay exists; a new fade
// replaces it at once, and the callbacks of the replaced one never run. The overlay survives scene
// loads, so a fade can cover one.

#include <functional>

#include "engine/base/Handle.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Quillmere {

class FaderPanel : public Engine::Component {
public:
    using Action = std::function<void()>;

    // dir 1 fades clear to black, -1 black to clear, over `time` seconds after `delay`; `onDone` runs at
    // the end. The overlay stays at its last alpha. A time of 0 or less ends at once.
    static void FadePanel(int dir, Action onDone, float time, float delay);
    // To black over half of `time`, `onMid`, back to clear over the other half, then the overlay goes.
    static void FadePanelOutIn(Action onMid, float time);
    static void Cleanup();
    static bool IsTransitionPanelOff();

    // The overlay's image, while it exists.
    static Engine::Image* Renderer() { return _transRenderer.Get(); }

protected:
    void OnDestroy() override;

private:
    static FaderPanel& MakeOverlay(int dir);
    static void SetAlpha(float alpha);
    bool IsCurrent() const;
    Engine::Routine Fade(int dir, Action onDone, float time, float delay);
    Engine::Routine FadeOutIn(Action onMid, float time);

    static Engine::Handle<Engine::SceneObject> _transCanvas;
    static Engine::Handle<Engine::SceneObject> _transPanel;
    static Engine::Handle<Engine::Image> _transRenderer;
};

} // namespace Quillmere
