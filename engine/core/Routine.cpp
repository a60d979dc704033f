/*
 * Runs a routine and those nested in it as one chain sharing a RoutineContext. Resume continues
 * the context's current coroutine; a wait records itself there and hands control back to Resume's
 * caller, a child takes over from its parent, and its end passes control back. An exception in any
 * of them ends the whole chain.
 */
#include "engine/core/Routine.h"

#include <cassert>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void Routine::WaitAwaiter::await_suspend(Handle self) noexcept {
    detail::RoutineContext* context = self.promise().context;
    context->wait = wait;
    context->current = self;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& promise = child.m_handle.promise();
    // The child joins the parent's context before it runs, so its waits show up in the outermost
    // routine's CurrentWait. Returning its handle starts it without deepening the call stack.
    promise.context = parent.promise().context;
    promise.continuation = parent;
    promise.context->current = child.m_handle;
    return child.m_handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
    promise_type& promise = self.promise();
    // The outermost routine has no continuation, and after a failure the parent must stay
    // suspended; both cases return to Resume's caller.
    if (promise.continuation && promise.context != nullptr && !promise.context->failed) {
        promise.context->current = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("A routine threw and was ended: {}", e.what());
    } catch (...) {
        Log::Error("A routine threw an unknown exception and was ended");
    }
    // Final suspension comes next, where this flag keeps the parent from being resumed.
    if (context != nullptr) context->failed = true;
}

Routine::Routine(Routine&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_context(std::move(other.m_context)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Release();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_context = std::move(other.m_context);
    }
    return *this;
}

Routine::~Routine() {
    Release();
}

void Routine::Release() {
    // The frame goes before the context its promise points to. Destroying it also destroys a child
    // being awaited, which lives in the frame.
    if (m_handle) m_handle.destroy();
    m_handle = nullptr;
    m_context.reset();
}

bool Routine::Resume() {
    if (IsDone()) return false;
    // Made on the first Resume, so a routine that is only awaited never gets its own. Being on the
    // heap, it keeps its address when the Routine is moved.
    if (m_context == nullptr) {
        m_context = std::make_unique<detail::RoutineContext>();
        m_handle.promise().context = m_context.get();
        m_context->current = m_handle;
    }
    m_context->wait = RoutineWait{};
    m_context->current.resume();
    return !IsDone();
}

bool Routine::IsDone() const {
    // The failed flag is needed because a parent whose child threw stays suspended, and its handle
    // never reports done.
    return !m_handle || m_handle.done() || (m_context != nullptr && m_context->failed);
}

RoutineWait Routine::CurrentWait() const {
    return m_context != nullptr ? m_context->wait : RoutineWait{};
}

}  // namespace engine
