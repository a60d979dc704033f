/*
 * Runs each task inside an outer routine on one shared host, which steps the task's own routine
 * and passes on its waits. Callers steer a task through the flags of the shared TaskState.
 */
#include "game/core/TaskRunner.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

namespace {

class TaskRunnerHost final : public engine::Behaviour {};

engine::Handle<TaskRunnerHost> g_host;

TaskRunnerHost& Host() {
    if (!g_host) {
        engine::GameObject* object = engine::GameObject::Create("TaskRunner");
        engine::Object::DontDestroyOnLoad(object);
        g_host = object->AddComponent<TaskRunnerHost>();
    }
    return *g_host;
}

engine::Routine RunTask(std::shared_ptr<TaskState> state, std::function<void(bool)> onEnd) {
    // Start returns before the task's first step, and clearing Running during this frame ends the
    // task without any step.
    co_await engine::NextFrame{};
    while (state->Running) {
        if (state->Paused) {
            co_await engine::NextFrame{};
            continue;
        }
        if (!state->routine.Resume()) {
            state->Running = false;
            break;
        }
        // The flags are not looked at during this wait, so a pause or stop takes effect once it
        // ends.
        co_await state->routine.CurrentWait();
    }
    onEnd(state->stoppedByRequest);
}

}  // namespace

void TaskRunner::Start(std::shared_ptr<TaskState> state, std::function<void(bool stoppedByRequest)> onEnd) {
    state->Running = true;
    (void)Host().StartRoutine(RunTask(std::move(state), std::move(onEnd)));
}

}  // namespace game
