#include "world/birds/Blinking.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Quillmere {

void Blinking::Awake() {
    _lidRenderer = GetComponent<Engine::SkinnedMeshRenderer>();
}

void Blinking::BlinkContinuous(float minWait, float maxWait) {
    StopAllRoutines();
    _minWait = minWait;
    _maxWait = maxWait;
    StartRoutine(ContinuousBlinking());
}

void Blinking::Blink() {
    StopAllRoutines();
    StartRoutine(BlinkThenContinue());
}

void Blinking::OpenEyes(float duration) {
    StopAllRoutines();
    StartRoutine(OpenThenContinue(duration));
}

void Blinking::CloseEyes(float duration) {
    StopAllRoutines();
    StartRoutine(Close(duration));
}

// A percent of 1 would be the frame past the last, which the texture wraps round to an open lid.
void Blinking::SetNewFrame(float percent) {
    SetNewFrame(static_cast<int>(std::floor(std::clamp(percent, 0.0f, 1.0f) * LID_FRAME_COUNT)));
}

void Blinking::SetNewFrame(int frameIndex) {
    _lidIndex = std::clamp(frameIndex, 0, LID_FRAME_COUNT - 1);
    if (_lidRenderer) {
        _lidRenderer->GetMaterial()->SetTextureOffset(
            Engine::Material::MainTextureProperty,
            {0.0f, static_cast<float>(_lidIndex) / static_cast<float>(LID_FRAME_COUNT)});
    }
}

// From the current frame; the first wait shows the current frame again.
Engine::Routine Blinking::Close(float duration) {
    for (int i = _lidIndex; i < LID_FRAME_COUNT; ++i) {
        co_await Engine::WaitForSeconds{duration / LID_FRAME_COUNT};
        SetNewFrame(i);
    }
}

Engine::Routine Blinking::Open(float duration) {
    for (int i = _lidIndex; i >= 0; --i) {
        co_await Engine::WaitForSeconds{duration / LID_FRAME_COUNT};
        SetNewFrame(i);
    }
}

Engine::Routine Blinking::BlinkOnce() {
    co_await Close(_closingDuration);
    co_await Engine::WaitForSeconds{_closedDuration};
    co_await Open(_openingDuration);
}

Engine::Routine Blinking::ContinuousBlinking() {
    // Until a call stops the routines.
    for (;;) {
        co_await Engine::WaitForSeconds{Engine::Random::Range(_minWait, _maxWait)};
        co_await BlinkOnce();
    }
}

// A single blink returns to blinking now and then, so that the bird does not stare for good.
Engine::Routine Blinking::BlinkThenContinue() {
    co_await BlinkOnce();
    co_await ContinuousBlinking();
}

Engine::Routine Blinking::OpenThenContinue(float duration) {
    co_await Open(duration);
    co_await ContinuousBlinking();
}

} // namespace Quillmere
