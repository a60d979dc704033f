#pragma once

#include <optional>

#include "platform/bt/BtNode.h"

namespace engine {
class GameObject;
}

namespace platform {

class BehaviorTree;

// The base of the game's tasks. Derive from Action or Conditional, register the class by name
// (TaskRegistry), and declare its authored fields in `static void Fields(TaskFields<T>&)`.
//
// Order: OnReset once when the tree builds the task (set field defaults there), then the authored fields are
// read; then, in a tick that reaches the task: OnStart when it is not running, OnUpdate, and OnEnd when
// OnUpdate ended it (Success or Failure) or when the tree aborts it. An exception thrown by OnStart, OnUpdate
// or OnEnd is logged and counts as Failure; one thrown by OnReset is logged and leaves the task out of the
// tree.
class Task : public BtNode {
public:
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}
    virtual void OnReset() {}

    // The tree that owns the task, and the tree's object.
    BehaviorTree& tree() const { return *m_tree; }
    engine::GameObject& gameObject() const;

private:
    friend class TaskBuilderAccess;
    void Begin() final;
    TaskStatus Step() final;
    void End() final;

    BehaviorTree* m_tree = nullptr;  // the owner, which outlives its tasks
    bool m_failedToStart = false;
};

// A task that does something.
class Action : public Task {};

// A task that tests something and answers Success or Failure; a reactive composite runs it again while a
// later child is running.
class Conditional : public Task {
public:
    std::optional<bool> Guard() final { return Run() == TaskStatus::Success; }
};

// How the tree builder gives a task its owner.
class TaskBuilderAccess {
public:
    static void SetTree(Task& task, BehaviorTree& tree) { task.m_tree = &tree; }
};

}  // namespace platform
