#include "engine/runtime/FrameLoop.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/runtime/DelayedCall.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentDispatch.h"
#include "engine/scene/SceneRegistry.h"

namespace Engine {
namespace {

double fixedRemainder = 0.0; // scaled seconds not yet covered by a fixed step
int framesRunning = 0;

struct InFrame {
    InFrame() { ++framesRunning; }
    ~InFrame() { --framesRunning; }
};

void RaiseGuarded(Event<>& event, const char* phase) {
    try {
        event.Raise();
    } catch (const std::exception& e) {
        Log::Error(std::string("A ") + phase + " handler failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("A ") + phase + " handler failed with an unknown exception");
    }
}

} // namespace

bool FrameLoop::IsInFrame() {
    return framesRunning > 0;
}

void FrameLoop::RunFrame(float unscaledDeltaSeconds) {
    InFrame inFrame;
    Time::BeginFrame(unscaledDeltaSeconds);
    MainThreadQueue::Main().Drain();
    Input::Instance().BeginFrame();
    RaiseGuarded(OnFrameStarted, "frame-start");
    ComponentDispatch::RunStarts();

    fixedRemainder += Time::deltaTime();
    double step = Time::fixedDeltaTime();
    while (fixedRemainder + 1e-7 >= step) {
        fixedRemainder -= step;
        Time::BeginFixedStep();
        ComponentDispatch::RunFixedStep();
        RaiseGuarded(OnFixedStepped, "fixed-step");
    }
    Time::EndFixedSteps();
    if (fixedRemainder < 0.0) fixedRemainder = 0.0;

    ComponentDispatch::RunUpdate();
    RaiseGuarded(OnUpdated, "update");
    RoutineScheduler::Instance().ResumeAfterUpdate();
    DelayedCall::RunDue();
    ComponentDispatch::RunLateUpdate();
    RaiseGuarded(OnLateUpdated, "late-update");
    RaiseGuarded(OnRender, "render");
    RoutineScheduler::Instance().ResumeAtEndOfFrame();
    ComponentDispatch::RunDeferredDestruction();
    SceneRegistry::Instance().FreeUnloadedScenes();
}

void FrameLoop::Reset() {
    RoutineScheduler::Instance().Reset();
    DelayedCall::CancelAll();
    fixedRemainder = 0.0;
    Time::Reset();
    Input::Instance().Reset();
}

} // namespace Engine
