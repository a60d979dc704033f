/*
 * Turns a node's Begin, Step and End into the game's OnStart, OnUpdate and OnEnd, with exceptions
 * caught and logged so that they do not escape the tick. The owning tree must be set before the
 * first run, since gameObject() and the error messages go through it.
 */
#include "platform/bt/Task.h"

#include <exception>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/bt/BehaviorTree.h"

namespace platform {

namespace {

// Runs one of the task's callbacks; false when it threw (logged).
bool Guarded(const Task& task, const char* callback, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("Behaviour tree '{}': task '{}' {} threw: {}; counted as Failure",
                           task.tree().gameObject().name(), task.name(), callback, e.what());
    } catch (...) {
        engine::Log::Error("Behaviour tree '{}': task '{}' {} threw; counted as Failure",
                           task.tree().gameObject().name(), task.name(), callback);
    }
    return false;
}

}  // namespace

engine::GameObject& Task::gameObject() const {
    return m_tree->gameObject();
}

void Task::Begin() {
    // Set anew on each start, so one failed start does not spoil the next run. Begin cannot return
    // a status; the Step that follows turns the flag into Failure.
    m_failedToStart = !Guarded(*this, "OnStart", [this] { OnStart(); });
}

TaskStatus Task::Step() {
    if (m_failedToStart) return TaskStatus::Failure;
    TaskStatus result = TaskStatus::Failure;
    if (!Guarded(*this, "OnUpdate", [&] { result = OnUpdate(); })) return TaskStatus::Failure;
    // A parent such as Parallel would take Inactive for a child that has not finished.
    if (result == TaskStatus::Inactive) {
        engine::Log::Error("Behaviour tree '{}': task '{}' OnUpdate returned Inactive; counted as Failure",
                           tree().gameObject().name(), name());
        return TaskStatus::Failure;
    }
    return result;
}

void Task::End() {
    Guarded(*this, "OnEnd", [this] { OnEnd(); });
}

}  // namespace platform
