#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {
class Behaviour;
}

namespace engine::detail {

struct RoutineState {
    Routine routine;
    // Valid while the routine runs: a behaviour stops its routines before it is freed.
    Behaviour* owner = nullptr;
    RoutineWait wait;
    std::int64_t readyFrame = 0;
    double until = 0.0;
    bool resuming = false;
    bool stopRequested = false;
    bool finished = false;
};

// Runs the routines started on behaviours: once per frame after Update, and at the end of the frame for
// EndOfFrame waits, in the order they were started.
class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Behaviour& owner, Routine routine);
    void ResumeFrame();
    void ResumeEndOfFrame();
    void Stop(RoutineState& state);
    void StopAllOf(Behaviour& owner);
    void Clear();

private:
    RoutineScheduler() = default;
    void Resume(RoutineState& state);
    void Schedule(RoutineState& state);
    void Finish(RoutineState& state);
    void ResumeDue(bool endOfFrame);

    std::vector<std::shared_ptr<RoutineState>> m_states;
    bool m_inEndOfFrame = false;
    int m_passDepth = 0;
};

}  // namespace engine::detail
