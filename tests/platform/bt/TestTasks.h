#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "platform/bt/SharedVariable.h"
#include "platform/bt/Task.h"
#include "platform/bt/TaskFields.h"

namespace bttest {

// "<task name>.<callback>" for every callback of a RecordAction, in order.
std::vector<std::string>& Calls();

// Answers Running for its first `runningTicks` updates of a run, then `result`.
class RecordAction final : public platform::Action {
public:
    platform::TaskStatus result = platform::TaskStatus::Failure;
    int runningTicks = 0;

    static void Fields(platform::TaskFields<RecordAction>& fields) {
        fields.Add("result", &RecordAction::result).Add("runningTicks", &RecordAction::runningTicks);
    }
    // The authored fields are read after this, so a task without "result" succeeds.
    void OnReset() override { result = platform::TaskStatus::Success; }
    void OnStart() override;
    platform::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    int m_updates = 0;
};

class FlagIsSet final : public platform::Conditional {
public:
    platform::SharedBool flag;

    static void Fields(platform::TaskFields<FlagIsSet>& fields) { fields.Add("flag", &FlagIsSet::flag); }
    platform::TaskStatus OnUpdate() override {
        return flag.Value() ? platform::TaskStatus::Success : platform::TaskStatus::Failure;
    }
};

// A variable type of the game's own: a handle to a game object.
class SharedTestObject final : public platform::SharedValue<engine::Handle<engine::GameObject>> {};

// Writes the name of the object in `target` (empty: none) into `seen`.
class ReadTarget final : public platform::Action {
public:
    SharedTestObject target;
    platform::SharedString seen;
    platform::SharedInt number;

    static void Fields(platform::TaskFields<ReadTarget>& fields) {
        fields.Add("target", &ReadTarget::target)
            .Add("seen", &ReadTarget::seen)
            .Add("number", &ReadTarget::number);
    }
    platform::TaskStatus OnUpdate() override;
};

class Throws final : public platform::Action {
public:
    platform::TaskStatus OnUpdate() override;
};

class AnswersInactive final : public platform::Action {
public:
    platform::TaskStatus OnUpdate() override { return platform::TaskStatus::Inactive; }
};

void RegisterTestTasks();

}  // namespace bttest
