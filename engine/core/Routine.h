#pragma once

#include <coroutine>
#include <memory>

#include "engine/core/RoutineWait.h"

namespace engine {

namespace detail {
// Shared by a routine and the routines nested in it: who runs next and what the innermost one waits for.
struct RoutineContext {
    std::coroutine_handle<> current;
    RoutineWait wait;
    bool failed = false;
};
}  // namespace detail

// A C++20 coroutine run by the engine on a Behaviour (Behaviour::StartRoutine) or stepped by hand.
//
//   Routine Blink() { for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; } }
//
// Inside, co_await NextFrame{}, EndOfFrame{}, WaitForSeconds{t}, WaitForSecondsRealtime{t}, a RoutineWait,
// or another Routine (which runs to its end first, starting at once). A body that throws is logged and ends.
// Owns its coroutine frame; move-only.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter;
    struct ChildAwaiter;
    struct FinalAwaiter;

    Routine() = default;
    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Runs the body (and any nested routine) up to its next wait or its end. False once it has ended,
    // including when it ends in this call. Never call it from inside the routine itself.
    bool Resume();
    // Ended, failed, or empty.
    bool IsDone() const;
    bool IsValid() const { return static_cast<bool>(m_handle); }
    // The wait reported by the innermost routine at the last Resume (Kind::None when it ended).
    RoutineWait CurrentWait() const;

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Release();

    Handle m_handle;
    std::unique_ptr<detail::RoutineContext> m_context;
};

struct Routine::WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
};

struct Routine::ChildAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

struct Routine::FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
};

struct Routine::promise_type {
    detail::RoutineContext* context = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
    WaitAwaiter await_transform(RoutineWait wait) noexcept { return {wait}; }
    ChildAwaiter await_transform(Routine&& child) noexcept { return {std::move(child)}; }
};

}  // namespace engine
