#pragma once
// A screen overlay that dims and blocks the whole screen but one rectangle, so that a tutorial can
// force the next tap onto one control: four dimming strips around the open rectangle and a fifth image
// over it that never catches touches. It prepares itself when the scene starts; nothing activates it.

#include <array>

#include "engine/base/Rect.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Quillmere {

class TutorialBlocker : public Engine::Component {
public:
    static constexpr float FADE_ALPHA = 0.6f; // the dimmed opacity
    static constexpr float FADE_TIME = 0.4f;  // seconds
    // The five images, found by name among the children when the component starts.
    static constexpr std::array<const char*, 5> ImageNames = {"LeftBlocker", "TopBlocker", "RightBlocker",
                                                              "BotBlocker", "MidBlocker"};
    enum Part { Left, Top, Right, Bot, Mid };

    void Initialise() {}

    // `nonBlockedRect` is in world units (screen pixels on an overlay canvas); its position is taken as
    // the centre of the open area. The delayed form waits `delay` seconds of game time first.
    void ActivateBlockerForRect(Engine::Rect nonBlockedRect, float delay);
    void BlockAllButRect(Engine::Rect nonBlockedRect);
    // Clears the overlay at once (transparent, empty, no touches caught), or fades it out.
    void ResetBlocker(bool instant);

    // The parts, for tests.
    Engine::Image* Image(Part part) const { return _images[part]; }
    Engine::RectTransform* Rect(Part part) const { return _rects[part]; }

protected:
    void Start() override;

private:
    void FindImages();
    Engine::Routine BlockAllButRectWithDelay(Engine::Rect nonBlockedRect, float delay);
    Engine::Routine FadeIn();
    Engine::Routine FadeOut();
    float CurrentAlpha() const;
    void SetAlpha(float alpha);
    void SetSidesCatchTouches(bool catchTouches);
    void ClearSizes();

    std::array<Engine::Image*, 5> _images{};
    std::array<Engine::RectTransform*, 5> _rects{};
    Engine::RoutineId _fadeIn;
    Engine::RoutineId _fadeOut;
    bool _found = false;
};

} // namespace Quillmere
