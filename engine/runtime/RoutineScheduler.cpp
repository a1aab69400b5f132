#include "engine/runtime/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/runtime/RoutineHost.h"
#include "engine/runtime/Time.h"

namespace Engine {
namespace {

// Waits are compared with a little slack so that a wait ending exactly on a frame's time is not
// pushed to the next frame by rounding in the accumulated clock.
constexpr double kTimeSlack = 1e-6;

void LogFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

} // namespace

RoutineScheduler& RoutineScheduler::Instance() {
    // Never destroyed, so that hosts that outlive static destruction can still stop their routines.
    static auto* scheduler = new RoutineScheduler();
    return *scheduler;
}

RoutineId RoutineScheduler::Start(RoutineHost* host, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    if (handle.done()) {
        handle.destroy();
        return {};
    }
    auto owned = std::make_unique<RoutineTask>();
    RoutineTask& task = *owned;
    task.id = _nextId++;
    task.host = host;
    task.outer = handle;
    task.current = handle;
    handle.promise().task = &task;
    if (host) ++host->_routineCount;
    _byId.emplace(task.id, &task);
    _tasks.push_back(std::move(owned));
    std::uint64_t id = task.id;
    Resume(task);
    CompactIfMostlyEnded();
    return {id};
}

void RoutineScheduler::Stop(std::uint64_t id) {
    auto found = _byId.find(id);
    if (found == _byId.end()) return;
    RoutineTask& task = *found->second;
    if (task.running)
        Detach(task); // its frame goes when it next suspends
    else
        End(task);
    _waitersOf.erase(id); // its waiters go on at their next frame, as it did not return into them
    CompactIfMostlyEnded();
}

void RoutineScheduler::StopAll(RoutineHost* host) {
    if (host && host->_routineCount == 0) return; // most hosts run nothing when they go
    std::vector<std::uint64_t> ids;
    for (const auto& task : _tasks) {
        if (task->host == host && !task->stopped) ids.push_back(task->id);
    }
    for (std::uint64_t id : ids)
        Stop(id);
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    return _byId.contains(id);
}

bool RoutineScheduler::IsRunningOn(std::uint64_t id, const RoutineHost* host) const {
    auto found = _byId.find(id);
    return found != _byId.end() && found->second->host == host;
}

void RoutineScheduler::BeginWait(RoutineTask& task, RoutineWait wait) {
    task.wait = wait;
    task.waitFrame = Time::frameCount();
    task.waitEndOfFrame = _endOfFramePhases;
    task.predicate = nullptr;
    task.awaited = 0;
}

void RoutineScheduler::BeginWaitFor(RoutineTask& task, std::uint64_t awaited) {
    BeginWait(task, RoutineWait::Routine);
    task.awaited = awaited;
    _waitersOf[awaited].push_back(task.id);
}

bool RoutineScheduler::IsDue(const RoutineTask& task, std::int64_t frame) const {
    bool laterFrame = task.waitFrame < frame;
    switch (task.wait) {
    case RoutineWait::NextFrame:
        return laterFrame;
    case RoutineWait::Seconds:
        return laterFrame && Time::timeExact() + kTimeSlack >= task.until;
    case RoutineWait::RealtimeSeconds:
        return laterFrame && Time::unscaledTimeExact() + kTimeSlack >= task.until;
    case RoutineWait::Until:
        return laterFrame && (!task.predicate || task.predicate());
    case RoutineWait::Routine:
        return !IsRunning(task.awaited);
    case RoutineWait::EndOfFrame:
    case RoutineWait::None:
        return false;
    }
    return false;
}

void RoutineScheduler::ResumeAfterUpdate() {
    std::int64_t frame = Time::frameCount();
    ++_busy;
    std::size_t count = _tasks.size(); // routines started during this phase wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.stopped || task.running) continue;
        bool due = false;
        try {
            due = IsDue(task, frame);
        } catch (...) {
            LogFailure(std::current_exception()); // a throwing predicate ends its routine
            End(task);
            continue;
        }
        if (due) Resume(task);
    }
    --_busy;
    Compact();
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    std::int64_t phase = ++_endOfFramePhases;
    ++_busy;
    std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.stopped || task.running || task.wait != RoutineWait::EndOfFrame) continue;
        if (task.waitEndOfFrame < phase) Resume(task);
    }
    --_busy;
    Compact();
}

void RoutineScheduler::Resume(RoutineTask& task) {
    if (task.stopped || task.running) return;
    ++_busy;
    task.running = true;
    task.wait = RoutineWait::None;
    task.predicate = nullptr;
    task.current.resume();
    task.running = false;
    bool finished = task.outer.done();
    if (finished && task.outer.promise().error) LogFailure(task.outer.promise().error);
    if (finished || task.stopped) {
        std::uint64_t id = task.id;
        End(task);
        // Routines waiting for this one go on at once, as if it had returned into them.
        if (finished) WakeWaitersOf(id);
    }
    --_busy;
}

void RoutineScheduler::WakeWaitersOf(std::uint64_t id) {
    auto found = _waitersOf.find(id);
    if (found == _waitersOf.end()) return;
    const std::vector<std::uint64_t> waiters = std::move(found->second);
    _waitersOf.erase(found);
    for (std::uint64_t waiterId : waiters) {
        auto waiter = _byId.find(waiterId);
        if (waiter == _byId.end()) continue;
        RoutineTask& task = *waiter->second;
        if (!task.running && task.wait == RoutineWait::Routine && task.awaited == id) Resume(task);
    }
}

void RoutineScheduler::Detach(RoutineTask& task) {
    if (task.stopped) return;
    task.stopped = true;
    _byId.erase(task.id);
    if (task.host) --task.host->_routineCount;
    task.host = nullptr;
}

void RoutineScheduler::End(RoutineTask& task) {
    Detach(task);
    if (task.ended) return;
    task.ended = true;
    ++_endedTasks;
    task.predicate = nullptr;
    // Destroying the outer frame destroys the nested routines it holds.
    Routine::Handle outer = std::exchange(task.outer, {});
    task.current = {};
    if (outer) outer.destroy();
}

void RoutineScheduler::Compact() {
    if (_busy > 0 || _endedTasks == 0) return;
    std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& task) { return task->ended; });
    _endedTasks = 0;
}

void RoutineScheduler::CompactIfMostlyEnded() {
    if (_endedTasks * 2 > _tasks.size()) Compact();
}

void RoutineScheduler::Reset() {
    ++_busy; // a frame going may start routines; keep the indices still
    for (std::size_t i = 0; i < _tasks.size(); ++i) {
        if (!_tasks[i]->running) End(*_tasks[i]);
    }
    --_busy;
    Compact();
    _waitersOf.clear();
    _endOfFramePhases = 0;
}

} // namespace Engine
