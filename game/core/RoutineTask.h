#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/TaskRunner.h"

namespace game {

// One resumable routine wrapped in a task that can be started later, paused, stopped, chained to a
// follow-up and given an action for its normal end. Held by std::shared_ptr; a running task keeps itself
// alive until it ends. The routine is stepped from the frame's routine phase, so a real-time Delay runs
// also at time scale 0. Main thread only.
class RoutineTask : public std::enable_shared_from_this<RoutineTask> {
public:
    using FinishedHandler = std::function<void(bool)>;

    // A task over `routine`, started at once when autoStart is true.
    static std::shared_ptr<RoutineTask> Create(engine::Routine routine, bool autoStart = true);
    // Ends `seconds` of real time after the runner's first step; started at once.
    static std::shared_ptr<RoutineTask> Delay(float seconds);
    // Ends after `frames` end-of-frame waits; started at once.
    static std::shared_ptr<RoutineTask> Delay(int frames);
    // Runs `action` once, after a real-time wait of 0.
    static std::shared_ptr<RoutineTask> Run(std::function<void()> action);
    static std::shared_ptr<RoutineTask> Run(std::function<void()> action, const engine::Object& owner);

    // Sets endAction (replacing any earlier one); returns this task.
    std::shared_ptr<RoutineTask> EndWith(std::function<void()> action);
    // The same, but the action is skipped when `owner` is destroyed by the time the task ends.
    std::shared_ptr<RoutineTask> EndWith(std::function<void()> action, const engine::Object& owner);
    // A new task over `routine`, not started, stored as next (replacing any earlier one); returns it.
    std::shared_ptr<RoutineTask> ContinueWith(engine::Routine routine);

    // Starts a task made with autoStart false; a task is never started twice, nor after a Stop.
    void Start();
    void Pause() { task->Paused = true; }
    void Unpause() { task->Paused = false; }
    // Takes effect at the task's next resume: no follow-up, no Finished, no end action.
    void Stop();
    bool Paused() const { return task->Paused; }
    bool Running() const { return task->Running; }

    // Raised with false when the task ends normally, after next was started and before endAction.
    engine::Event<bool> Finished;

    // One step that yields a wait of `time` seconds of real time; the next step ends it.
    static engine::Routine WaitForSecondsRealtime(float time);
    // Yields the end-of-frame wait `frames` times; 0 or fewer end at the first step.
    static engine::Routine WaitForFrames(int frames);

    std::shared_ptr<TaskState> task;
    std::shared_ptr<RoutineTask> next;
    std::function<void()> endAction;

    struct Key {
        explicit Key() = default;
    };
    RoutineTask(Key, engine::Routine routine);

private:
    void TaskFinished(bool stoppedByRequest);

    engine::Handle<engine::Object> m_endActionOwner;
    bool m_endActionBound = false;
    bool m_started = false;
};

}  // namespace game
