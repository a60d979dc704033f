/*
 * Behaviour-tree tasks whose effects a test can read back: callbacks go into one process-wide call
 * list, and results into shared variables. RegisterTestTasks makes the types known by name to the
 * two registries. Nothing here empties the list, so it keeps growing across runs.
 */
#include "tests/platform/bt/TestTasks.h"

#include <stdexcept>

#include "platform/bt/SharedVariableRegistry.h"
#include "platform/bt/TaskRegistry.h"

namespace bttest {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

void RecordAction::OnStart() {
    m_updates = 0;
    Calls().push_back(name() + ".OnStart");
}

platform::TaskStatus RecordAction::OnUpdate() {
    Calls().push_back(name() + ".OnUpdate");
    // Compares the count before the increment: with runningTicks 2 the updates see 0, 1, 2 and
    // answer Running, Running, result; with 0 the first update answers result.
    return m_updates++ < runningTicks ? platform::TaskStatus::Running : result;
}

void RecordAction::OnEnd() {
    Calls().push_back(name() + ".OnEnd");
}

platform::TaskStatus ReadTarget::OnUpdate() {
    const engine::GameObject* object = target.Value().Get();
    seen.SetValue(object != nullptr ? object->name() : "");
    number.SetValue(number.Value() + 1);
    return platform::TaskStatus::Success;
}

platform::TaskStatus Throws::OnUpdate() {
    throw std::runtime_error("out of cheese");
}

void RegisterTestTasks() {
    platform::TaskRegistry& tasks = platform::TaskRegistry::Get();
    tasks.Register<RecordAction>("RecordAction");
    tasks.Register<FlagIsSet>("FlagIsSet");
    tasks.Register<ReadTarget>("ReadTarget");
    tasks.Register<Throws>("Throws");
    tasks.Register<AnswersInactive>("AnswersInactive");
    platform::SharedVariableRegistry::Get().Register<SharedTestObject>("SharedTestObject");
}

}  // namespace bttest
