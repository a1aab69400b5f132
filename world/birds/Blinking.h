#pragma once
// A bird's eyelids: steps through the frames of the lid texture (stacked vertically, frame 0 open,
// frame 7 shut) to blink now and then, or to close and open the eyes on request.

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Renderer;
}

namespace Quillmere {

class Blinking : public Engine::Component {
public:
    static constexpr int LID_FRAME_COUNT = 8;

    float _closingDuration = 0.15f; // seconds
    float _closedDuration = 0.05f;
    float _openingDuration = 0.15f;

    // Blinking. Each of these first stops whatever the lids were doing. Continuous blinking waits a
    // random time in [minWait, maxWait] seconds before each blink; a single blink goes back to it.
    void BlinkContinuous(float minWait, float maxWait);
    void Blink();
    // Opening goes back to continuous blinking; closed eyes stay closed until opened.
    void OpenEyes(float duration);
    void CloseEyes(float duration);

    // Frames: a share of the way shut, or a frame index; both stay within the texture's frames.
    void SetNewFrame(float percent);
    void SetNewFrame(int frameIndex);
    int LidIndex() const { return _lidIndex; }

protected:
    void Awake() override;
    void Start() override { BlinkContinuous(2.0f, 6.0f); }

private:
    Engine::Routine Close(float duration);
    Engine::Routine Open(float duration);
    Engine::Routine BlinkOnce();
    Engine::Routine ContinuousBlinking();
    Engine::Routine BlinkThenContinue();
    Engine::Routine OpenThenContinue(float duration);

    Engine::Renderer* _lidRenderer = nullptr;
    int _lidIndex = 0;
    float _minWait = 3.0f; // seconds
    float _maxWait = 6.0f;
};

} // namespace Quillmere
