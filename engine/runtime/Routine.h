#pragma once
// A routine: a C++20 coroutine that runs across frames. It runs at once up to its first wait when a
// host starts it, and is resumed by the frame loop when its wait is over:
//   co_await NextFrame{};                  the next frame, after Update
//   co_await WaitForSeconds{s};            s seconds of scaled game time (at least one frame)
//   co_await WaitForSecondsRealtime{s};    s seconds of unscaled time (at least one frame)
//   co_await WaitForEndOfFrame{};          the end of this frame, after LateUpdate
//   co_await WaitUntil{predicate};         until the predicate holds, checked each frame after Update
//   co_await OtherRoutine();               runs that routine to its end, as part of this one
//   co_await host.StartRoutine(Other());   waits for a separately started routine to end; stopping
//                                          this one does not stop that one
// An exception escaping a routine ends it (and the routines awaiting it as part of themselves) and is
// logged; an exception from a nested routine reaches the awaiting routine first, which may catch it.
// A routine made from a lambda reads its captures through the lambda object, which must therefore
// outlive the routine; member functions and parameters taken by value have no such trap. As with any
// wait, a raw pointer held across one may dangle: hold a Handle.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Engine {

struct RoutineTask;

// Names a routine started on a host; 0 names none. Awaiting an id waits until that routine has ended.
struct RoutineId {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;

    struct Awaiter;
    Awaiter operator co_await() const;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineTask* task = nullptr;                // the started routine this frame belongs to
        std::coroutine_handle<promise_type> parent; // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }

    // Awaiting a routine from another runs it at once, to its end, as part of the awaiting routine.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() const& noexcept { return {_handle}; }
    NestedAwaiter operator co_await() const&& noexcept { return {_handle}; }

    // The scheduler takes the coroutine over when the routine is started.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) std::exchange(_handle, {}).destroy();
    }
    Handle _handle;
};

// Wait for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Wait for a number of seconds of scaled game time; at least one frame.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Wait for a number of seconds of unscaled time; at least one frame.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Wait for the end of the current frame (after LateUpdate); from the end-of-frame phase itself, the
// end of the next frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

// Wait until the predicate holds: no wait when it holds already, else checked each frame after Update.
// A predicate that throws ends the routine like an exception inside it.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

struct RoutineId::Awaiter {
    std::uint64_t id;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle routine) const noexcept;
    void await_resume() const noexcept {}
};

inline RoutineId::Awaiter RoutineId::operator co_await() const {
    return {value};
}

} // namespace Engine
