#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"

namespace game {

// What the task runner keeps for one task: the task's routine and its three flags.
struct TaskState {
    engine::Routine routine;
    bool Running = false;
    bool Paused = false;
    bool stoppedByRequest = false;
};

// Runs task states on one host component that lives for the run (made on first use, kept across scene
// loads, made again after the world is torn down). For a started state: sets Running, yields one frame,
// then while Running steps the task's routine once per resume (or yields a frame while Paused) and waits
// for what the routine yields; when the routine has no further step Running is cleared. At the end it
// calls `onEnd` with the stopped-by-request flag.
class TaskRunner {
public:
    static void Start(std::shared_ptr<TaskState> state, std::function<void(bool stoppedByRequest)> onEnd);
};

}  // namespace game
