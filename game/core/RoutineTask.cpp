/*
 * Wraps a routine in a shared task that TaskRunner steps and reports back on. Create builds the
 * task, Start hands its state to the runner, and the runner's callback leads to TaskFinished,
 * which starts the follow-up and runs the end action. Stop and Start communicate through the flags
 * in the shared TaskState.
 */
#include "game/core/RoutineTask.h"

namespace game {

RoutineTask::RoutineTask(Key, engine::Routine routine) : task(std::make_shared<TaskState>()) {
    task->routine = std::move(routine);
}

std::shared_ptr<RoutineTask> RoutineTask::Create(engine::Routine routine, bool autoStart) {
    auto created = std::make_shared<RoutineTask>(Key(), std::move(routine));
    if (autoStart) created->Start();
    return created;
}

std::shared_ptr<RoutineTask> RoutineTask::Delay(float seconds) {
    return Create(WaitForSecondsRealtime(seconds));
}

std::shared_ptr<RoutineTask> RoutineTask::Delay(int frames) {
    return Create(WaitForFrames(frames));
}

std::shared_ptr<RoutineTask> RoutineTask::Run(std::function<void()> action) {
    auto created = Create(WaitForSecondsRealtime(0.0f), false);
    // The action is set before Start, so it is in place however soon the runner finishes the task.
    created->EndWith(std::move(action));
    created->Start();
    return created;
}

std::shared_ptr<RoutineTask> RoutineTask::Run(std::function<void()> action, const engine::Object& owner) {
    auto created = Create(WaitForSecondsRealtime(0.0f), false);
    created->EndWith(std::move(action), owner);
    created->Start();
    return created;
}

std::shared_ptr<RoutineTask> RoutineTask::EndWith(std::function<void()> action) {
    endAction = std::move(action);
    // Clears the binding of an earlier EndWith, whose owner would otherwise still decide whether
    // this action runs.
    m_endActionBound = false;
    m_endActionOwner.Reset();
    return shared_from_this();
}

std::shared_ptr<RoutineTask> RoutineTask::EndWith(std::function<void()> action, const engine::Object& owner) {
    endAction = std::move(action);
    m_endActionBound = true;
    m_endActionOwner = engine::Handle<engine::Object>(const_cast<engine::Object*>(&owner));
    return shared_from_this();
}

std::shared_ptr<RoutineTask> RoutineTask::ContinueWith(engine::Routine routine) {
    // Only TaskFinished starts `next`, so a follow-up added after this task has ended waits for an
    // explicit Start.
    next = Create(std::move(routine), false);
    return next;
}

void RoutineTask::Start() {
    if (m_started || task->stoppedByRequest) return;
    m_started = true;
    // The callback holds a strong reference, so the task survives a caller that drops the returned
    // pointer.
    TaskRunner::Start(
        task, [self = shared_from_this()](bool stoppedByRequest) { self->TaskFinished(stoppedByRequest); });
}

void RoutineTask::Stop() {
    // Start checks this flag too, so a task stopped before its start never runs.
    task->stoppedByRequest = true;
    task->Running = false;
}

void RoutineTask::TaskFinished(bool stoppedByRequest) {
    if (stoppedByRequest) return;
    if (next != nullptr) next->Start();
    Finished.Raise(false);
    // An action bound to an owner that is gone by now is skipped: it would call into a destroyed object.
    if (endAction && (!m_endActionBound || m_endActionOwner)) endAction();
}

engine::Routine RoutineTask::WaitForSecondsRealtime(float time) {
    co_await engine::WaitForSecondsRealtime{time};
}

engine::Routine RoutineTask::WaitForFrames(int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::EndOfFrame{};
}

}  // namespace game
