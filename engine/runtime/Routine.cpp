/*
 * Connects co_await to the scheduler. A frame wait finds its RoutineTask through the promise and
 * records there what must happen before the scheduler resumes it. Nested routines bypass the
 * scheduler: control passes straight from parent to child and back, while both share one task
 * whose current handle follows the innermost frame.
 */
#include "engine/runtime/Routine.h"

#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

RoutineTask* TaskOf(Routine::Handle routine) {
    return routine.promise().task;
}

void Begin(Routine::Handle routine, RoutineWait wait) {
    if (RoutineTask* task = TaskOf(routine)) RoutineScheduler::Instance().BeginWait(*task, wait);
}

} // namespace

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (promise.parent) {
        // Without this the scheduler would next resume the finished child instead of the parent.
        if (promise.task) promise.task->current = promise.parent;
        return promise.parent;
    }
    // An outermost routine returns control to the scheduler's Resume, which sees it done and ends
    // the task.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.promise();
    promise.task = parent.promise().task;
    promise.parent = parent;
    if (promise.task) promise.task->current = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() const {
    // Left uncaught, the error is stored in the parent's promise in turn, and so climbs to the
    // outermost routine.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void NextFrame::await_suspend(Routine::Handle routine) const noexcept {
    Begin(routine, RoutineWait::NextFrame);
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const noexcept {
    Begin(routine, RoutineWait::Seconds);
    if (RoutineTask* task = TaskOf(routine)) task->until = Time::timeExact() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle routine) const noexcept {
    Begin(routine, RoutineWait::RealtimeSeconds);
    if (RoutineTask* task = TaskOf(routine)) task->until = Time::unscaledTimeExact() + seconds;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle routine) const noexcept {
    Begin(routine, RoutineWait::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
    Begin(routine, RoutineWait::Until);
    // Must follow Begin, which clears the predicate.
    if (RoutineTask* task = TaskOf(routine)) task->predicate = predicate;
}

bool RoutineId::Awaiter::await_ready() const noexcept {
    // Ended routines and id 0 are not found running, so awaiting them does not suspend.
    return !RoutineScheduler::Instance().IsRunning(id);
}

void RoutineId::Awaiter::await_suspend(Routine::Handle routine) const noexcept {
    if (RoutineTask* task = TaskOf(routine)) RoutineScheduler::Instance().BeginWaitFor(*task, id);
}

} // namespace Engine
