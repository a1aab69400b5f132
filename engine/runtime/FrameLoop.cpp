/*
 * RunFrame advances the clock, then mixes direct calls into the dispatcher, queue and schedulers
 * with RunStage, which runs the handlers registered for a stage. Registrations sit in one shared
 * list; a stage walks a copy of it, and ending a registration both marks it and removes it. Scaled
 * time not yet used by fixed steps is carried from frame to frame. The order of the calls matters,
 * since later steps work on what earlier ones left.
 */
#include "engine/runtime/FrameLoop.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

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

struct Registration {
    FrameStage stage;
    std::function<void()> run;
    std::function<void()> reset;
    // Needed besides removal from the list, because a copy taken before the removal still holds
    // the registration.
    bool ended = false;
};

double fixedRemainder = 0.0; // scaled seconds not yet covered by a fixed step
// A count rather than a flag, so that a nested RunFrame does not make IsInFrame false for the
// outer one when it returns.
int framesRunning = 0;

// Registration order; shared so that a handler may end any registration, its own included. Never
// destroyed: module state that registered may end its registration during static destruction.
std::vector<std::shared_ptr<Registration>>& Registrations() {
    static auto* registrations = new std::vector<std::shared_ptr<Registration>>();
    return *registrations;
}

// Lowers the count on every way out of the frame, including an exception.
struct InFrame {
    InFrame() { ++framesRunning; }
    ~InFrame() { --framesRunning; }
};

const char* StageName(FrameStage stage) {
    switch (stage) {
    case FrameStage::Input:
        return "input";
    case FrameStage::UIInput:
        return "UI input";
    case FrameStage::SceneLoads:
        return "scene-load";
    case FrameStage::FixedStep:
        return "fixed-step";
    case FrameStage::Update:
        return "update";
    case FrameStage::Animators:
        return "animator";
    case FrameStage::Tweens:
        return "tween";
    case FrameStage::LateUpdate:
        return "late-update";
    case FrameStage::UILayout:
        return "UI layout";
    case FrameStage::Render:
        return "render";
    }
    return "frame";
}

// Keeps an exception from leaving the handler; `what` names the culprit in the log, as in "A tween
// handler failed".
template <class Call> void Guarded(const char* what, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error(std::string("A ") + what + " handler failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("A ") + what + " handler failed with an unknown exception");
    }
}

// The handlers registered at `stage`, then its public event (if any).
void RunStage(FrameStage stage, Event<>* event = nullptr) {
    // A copy, so that handlers can add or end registrations without disturbing this loop. Its
    // shared pointers also keep a handler's function alive when the handler ends its own
    // registration.
    std::vector<std::shared_ptr<Registration>> now = Registrations();
    for (const auto& registration : now) {
        if (registration->stage == stage && !registration->ended)
            Guarded(StageName(stage), registration->run);
    }
    // Guarded apart from the handlers, so the event is still raised after one of them has failed.
    if (event) Guarded(StageName(stage), [event] { event->Raise(); });
}

} // namespace

bool FrameLoop::IsInFrame() {
    return framesRunning > 0;
}

Subscription FrameLoop::Register(FrameStage stage, std::function<void()> run, std::function<void()> reset) {
    auto registration = std::make_shared<Registration>(Registration{stage, std::move(run), std::move(reset)});
    Registrations().push_back(registration);
    // Held weakly, so the subscription does not keep the registration alive, and ending it once
    // the registration is gone does nothing.
    std::weak_ptr<Registration> weak = registration;
    return Subscription([weak](bool) {
        auto ending = weak.lock();
        if (!ending) return;
        ending->ended = true;
        std::erase(Registrations(), ending);
    });
}

void FrameLoop::RunFrame(float unscaledDeltaSeconds) {
    InFrame inFrame;
    // Comes before any callback, so that the queue and all stages see this frame's time.
    Time::BeginFrame(unscaledDeltaSeconds);
    MainThreadQueue::Main().Drain();
    Input::Instance().BeginFrame();
    RunStage(FrameStage::Input);
    RunStage(FrameStage::UIInput);
    RunStage(FrameStage::SceneLoads);
    ComponentDispatch::RunStarts();

    fixedRemainder += Time::deltaTime();
    double step = Time::fixedDeltaTime();
    // The slack lets a step run when rounding leaves the sum a hair short. With a step of 0.02 and
    // 0.05 accumulated, two steps run and 0.01 waits for the next frame.
    while (fixedRemainder + 1e-7 >= step) {
        fixedRemainder -= step;
        Time::BeginFixedStep();
        ComponentDispatch::RunFixedStep();
        RunStage(FrameStage::FixedStep, &OnFixedStepped);
    }
    // Reached once per frame, even when no step was due.
    Time::EndFixedSteps();
    // A step taken on the slack can leave a tiny negative remainder, which is dropped here.
    if (fixedRemainder < 0.0) fixedRemainder = 0.0;

    ComponentDispatch::RunUpdate();
    RunStage(FrameStage::Update, &OnUpdated);
    RunStage(FrameStage::Animators);
    RunStage(FrameStage::Tweens);
    // Replies that came in during the frame's work are handled in this frame, before the routines
    // waiting for them resume; the drain before layout catches the reply to a request sent meanwhile.
    MainThreadQueue::Main().Drain();
    RoutineScheduler::Instance().ResumeAfterUpdate();
    DelayedCall::RunDue();
    ComponentDispatch::RunLateUpdate();
    RunStage(FrameStage::LateUpdate, &OnLateUpdated);
    MainThreadQueue::Main().Drain(); // laid out and drawn in this frame
    RunStage(FrameStage::UILayout);
    RunStage(FrameStage::Render, &OnRender);
    RoutineScheduler::Instance().ResumeAtEndOfFrame();
    ComponentDispatch::RunDeferredDestruction();
    SceneRegistry::Instance().FreeUnloadedScenes();
}

void FrameLoop::Reset() {
    // Routines, delayed calls, time and input are cleared before the registered resets run, so
    // those find them already reset.
    RoutineScheduler::Instance().Reset();
    DelayedCall::CancelAll();
    fixedRemainder = 0.0;
    Time::Reset();
    Input::Instance().Reset();
    // A copy again, because a reset may end its registration or make a new one; one made here is
    // not reset in this pass.
    std::vector<std::shared_ptr<Registration>> now = Registrations();
    for (const auto& registration : now) {
        if (registration->reset && !registration->ended) Guarded("reset", registration->reset);
    }
}

} // namespace Engine
