/*
 * Drives the subject's animator with the clips of its controller's first layer. SetupAnimator
 * fills the clip lists; the setters then switch between routines that replay a state and a
 * disabled animator that holds a pose. The routines share the clip index, the state hash and the
 * frame location, which Loop keeps writing back as it plays. AnimationPlayingIndex and
 * ShouldSetFrameLocation stop all routines before they switch.
 */
#include "interaction/modelcapture/AnimationController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneObject.h"

namespace Quillmere::ModelCapture {

void AnimationController::SetupAnimator() {
    _animator = GetSceneObject().GetComponentInChildren<Engine::Animator>(true);
    Engine::Animator* animator = _animator.Get();
    if (!animator) {
        SetEnabled(false);
        return;
    }
    // Both lists start with the entry for no clip and skip the same states, so one index fits
    // both.
    _animationClips = {Clip{}};
    AnimationClipNames = {"None"};
    if (const auto& controller = animator->GetController(); controller && !controller->GetLayers().empty()) {
        for (const auto& state : controller->GetLayers().front().states) {
            if (!state.clip) continue;
            _animationClips.push_back({state.hash, state.clip->GetLength()});
            AnimationClipNames.push_back(state.clip->GetName());
        }
    }
    animator->SetEnabled(false);
}

void AnimationController::Update() {
    Engine::Time::SetTimeScale(TimeScale);
}

void AnimationController::AnimationPlayingIndex(int index) {
    Engine::Animator* animator = _animator.Get();
    // Choosing the current index again does not restart its clip.
    if (!animator || index == _animationIndex) return;
    if (index < 0 || static_cast<std::size_t>(index) >= _animationClips.size()) {
        Engine::Log::Warning("AnimationController: no clip " + std::to_string(index) + " of " +
                             std::to_string(_animationClips.size() - 1));
        return;
    }
    StopAllRoutines();
    _animationIndex = index;
    if (index == 0) {
        animator->SetEnabled(false);
        return;
    }
    animator->SetEnabled(true);
    _clipHash = _animationClips[static_cast<std::size_t>(index)].stateHash;
    StartRoutine(Loop());
}

void AnimationController::FrameLocation(float normalizedTime) {
    _frameLocation = normalizedTime;
    StartRoutine(ShowFrame(normalizedTime));
}

void AnimationController::ShouldSetFrameLocation(bool specificFrame) {
    Engine::Animator* animator = _animator.Get();
    if (!animator || specificFrame == _specificFrame) return;
    StopAllRoutines();
    _specificFrame = specificFrame;
    if (specificFrame) {
        animator->SetEnabled(false);
        return;
    }
    animator->SetEnabled(true);
    StartRoutine(PlayRestThenLoop());
}

void AnimationController::GreenScreenColor(Engine::Colour colour) {
    _greenScreenColor = colour;
    // The colour is kept even without a main camera, since ModelCaptureInput reads it from here
    // for each capture.
    if (Engine::Camera* main = Engine::Camera::GetMain()) main->SetBackgroundColour(colour);
}

Engine::Routine AnimationController::Loop() {
    const float length = _animationClips[static_cast<std::size_t>(_animationIndex)].length;
    while (true) {
        // Restarting the state by hand repeats clips that do not loop by themselves.
        if (Engine::Animator* animator = _animator.Get()) animator->Play(_clipHash, 0, 0.0f);
        float played = 0.0f;
        // The body runs before the test, so even a clip of length 0 waits a frame per round
        // instead of spinning forever.
        do {
            co_await Engine::NextFrame{};
            played += Engine::Time::deltaTime();
            if (Engine::Animator* animator = _animator.Get())
                _frameLocation = animator->GetCurrentStateInfo(0).normalizedTime;
        } while (played < length);
    }
}

Engine::Routine AnimationController::PlayRestThenLoop() {
    const float length = _animationClips[static_cast<std::size_t>(_animationIndex)].length;
    if (Engine::Animator* animator = _animator.Get()) animator->Play(_clipHash, 0, _frameLocation);
    // Waits for the rest of the clip only: 2 seconds long and resumed at 0.25, it plays 1.5 more
    // seconds before Loop starts it from 0.
    co_await Engine::WaitForSeconds{length * (1.0f - _frameLocation)};
    co_await Loop();
}

Engine::Routine AnimationController::ShowFrame(float normalizedTime) {
    Engine::Animator* animator = _animator.Get();
    if (!animator) co_return;
    // The animator has to be enabled to take up the pose. It is disabled again only at the end of
    // the frame, once the pose has been applied; disabling it at once would leave the old pose.
    animator->SetEnabled(true);
    animator->Play(_clipHash, 0, normalizedTime);
    co_await Engine::WaitForEndOfFrame{};
    if (Engine::Animator* frozen = _animator.Get()) frozen->SetEnabled(false);
}

} // namespace Quillmere::ModelCapture
