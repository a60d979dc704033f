/*
 * Runs routines in steps: each resume runs one up to its next wait, and Schedule turns that wait
 * into a frame number and, for timed waits, a time. The two passes per frame go through the shared
 * list and resume what is due. Routines can start and stop others, or themselves, while a pass is
 * running, so finished states stay in the list until the outermost pass ends.
 */
#include "engine/core/detail/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/detail/Access.h"

namespace engine::detail {

namespace {
// Tolerance of the seconds waits against float deltas summed in double.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler* instance = new RoutineScheduler();
    return *instance;
}

// Runs the routine up to its first wait before returning, so the handle may already belong to a
// finished routine.
RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (owner.IsDestroyPending()) {
        Log::Error("A routine of {} on '{}' was not started: the object is being destroyed",
                   owner.type().name(), owner.gameObject().name());
        return {};
    }
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("A routine of {} on '{}' was not started: the object is inactive", owner.type().name(),
                   owner.gameObject().name());
        return {};
    }
    if (routine.IsDone()) return {};
    auto state = std::make_shared<RoutineState>();
    state->routine = std::move(routine);
    state->owner = &owner;
    ++BehaviourAccess::RoutineCount(owner);
    // Listed and counted before the first resume, so that a StopAllOf from inside the routine
    // finds it.
    m_states.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

// A routine's frame must not be destroyed while it is executing. Stops that arrive meanwhile only
// set stopRequested, and the routine is finished here once control is back.
void RoutineScheduler::Resume(RoutineState& state) {
    state.resuming = true;
    const bool alive = state.routine.Resume();
    state.resuming = false;
    if (!alive || state.stopRequested) {
        Finish(state);
    } else {
        Schedule(state);
    }
}

void RoutineScheduler::Schedule(RoutineState& state) {
    const FrameClock& clock = Runtime::Get().clock();
    state.wait = state.routine.CurrentWait();
    // The earliest frame for the next resume, also for timed waits: a wait of 0 seconds still
    // lasts until the next frame.
    state.readyFrame = clock.frameCount() + 1;
    switch (state.wait.kind) {
        case RoutineWait::Kind::EndOfFrame:
            // Asked for in the Update of frame 10, the wait ends in frame 10; asked for in that
            // frame's end pass, it ends in frame 11.
            state.readyFrame = m_inEndOfFrame ? clock.frameCount() + 1 : clock.frameCount();
            break;
        case RoutineWait::Kind::Seconds:
            state.until = clock.time() + state.wait.seconds;
            break;
        case RoutineWait::Kind::SecondsRealtime:
            state.until = clock.unscaledTime() + state.wait.seconds;
            break;
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            break;
    }
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.finished) return;
    // The state is settled before the frame goes, so a Stop from one of those destructors returns
    // at once.
    state.finished = true;
    if (state.owner != nullptr) --BehaviourAccess::RoutineCount(*state.owner);
    state.owner = nullptr;
    // Destroying the frame runs the destructors of its locals, which may start or stop routines.
    Routine ended = std::move(state.routine);
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.finished) return;
    if (state.resuming) {
        state.stopRequested = true;
    } else {
        Finish(state);
    }
}

void RoutineScheduler::StopAllOf(Behaviour& owner) {
    if (BehaviourAccess::RoutineCount(owner) == 0) return;
    // Only routines present at the call are stopped. The index and the shared pointer copy stay
    // valid if a destructor starts a routine and the list grows.
    const std::size_t count = m_states.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = m_states[i];
        if (state->finished || state->owner != &owner) continue;
        if (state->resuming) {
            // The routine ends after this call, perhaps when the owner is already freed. It is
            // detached and uncounted now, so that Finish does not touch the owner.
            state->stopRequested = true;
            --BehaviourAccess::RoutineCount(owner);
            state->owner = nullptr;
        } else {
            Finish(*state);
        }
    }
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    const FrameClock& clock = Runtime::Get().clock();
    ++m_passDepth;
    // Routines started during the pass lie beyond this count and have already had their first
    // step.
    const std::size_t count = m_states.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = m_states[i];
        if (state->finished || state->resuming || clock.frameCount() < state->readyFrame) continue;
        const bool waitsForEnd = state->wait.kind == RoutineWait::Kind::EndOfFrame;
        if (waitsForEnd != endOfFrame) continue;
        // With until at 1.0 and the clock at 0.9999995, the tolerance gives 1.0000005 and the
        // routine resumes in this frame.
        if (state->wait.kind == RoutineWait::Kind::Seconds && clock.time() + kTimeEpsilon < state->until)
            continue;
        if (state->wait.kind == RoutineWait::Kind::SecondsRealtime &&
            clock.unscaledTime() + kTimeEpsilon < state->until) {
            continue;
        }
        Resume(*state);
    }
    --m_passDepth;
    // Erasing shifts the indices, so a nested pass leaves it to the outermost one.
    if (m_passDepth == 0) std::erase_if(m_states, [](const auto& state) { return state->finished; });
}

void RoutineScheduler::ResumeFrame() {
    ResumeDue(false);
}

void RoutineScheduler::ResumeEndOfFrame() {
    m_inEndOfFrame = true;
    ResumeDue(true);
    m_inEndOfFrame = false;
}

void RoutineScheduler::Clear() {
    for (const auto& state : m_states) {
        // Dropped first, so that Finish does not reach into the behaviours.
        state->owner = nullptr;
        if (!state->resuming) Finish(*state);
    }
    m_states.clear();
}

}  // namespace engine::detail

namespace engine {

void RoutineHandle::Stop() {
    if (auto state = m_state.lock()) detail::RoutineScheduler::Get().Stop(*state);
}

bool RoutineHandle::IsRunning() const {
    auto state = m_state.lock();
    // A routine that was stopped while executing counts as ended, although its frame still exists.
    return state != nullptr && !state->finished && !state->stopRequested;
}

}  // namespace engine
