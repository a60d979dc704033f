/*
 * Builds behavior trees from JSON, ticks them by hand and checks both the status of each tick and
 * the order of task calls. Test tasks append OnStart, OnUpdate and OnEnd entries to the shared
 * list behind bttest::Calls(), which SetUp empties before each test. Build() turns text into an
 * asset and gives it to a tree in the test world; Tick() then starts, resumes or aborts tasks. Two
 * tables cover the results of the built-in nodes and the handling of wrong content.
 */
#include "platform/bt/BehaviorTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/Blueprint.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "platform/bt/BehaviorTreeAsset.h"
#include "platform/bt/BehaviorTreeRegistration.h"
#include "tests/platform/bt/TestTasks.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::BehaviorTree;
using platform::BehaviorTreeAsset;
using platform::TaskStatus;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string ReadData(const char* file) {
    // Found relative to this source file, so the working directory does not matter. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "data" / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BehaviorTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Runs before every test in the process, so registering the same tasks again has to be
        // harmless.
        bttest::RegisterTestTasks();
        bttest::Calls().clear();
    }

    BehaviorTree& Build(const std::string& json) {
        BehaviorTree& tree = world.Spawn<BehaviorTree>("Tree");
        // The second argument names the source, and problem reports begin with it.
        tree.SetTree(BehaviorTreeAsset::FromText(json, "test tree"));
        return tree;
    }
    BehaviorTree& BuildFile(const char* file) { return Build(ReadData(file)); }

    test::TestWorld world;
};

TEST_F(BehaviorTreeTest, AdvancesOnlyWhenTicked) {
    BehaviorTree& tree = BuildFile("BranchTree.json");
    // World steps must leave the tree alone, since only Tick() advances it.
    world.Steps(10);
    EXPECT_THAT(bttest::Calls(), IsEmpty());

    EXPECT_EQ(tree.Tick(), TaskStatus::Success);
    EXPECT_THAT(bttest::Calls(), ElementsAre("A.OnStart", "A.OnUpdate", "A.OnEnd"));

    world.Steps(10);
    // Still the three calls of the one tick.
    EXPECT_EQ(bttest::Calls().size(), 3u);
}

TEST_F(BehaviorTreeTest, ConditionalChoosesTheBranchAtEachTick) {
    BehaviorTree& tree = BuildFile("BranchTree.json");
    tree.Tick();
    // The first tick took branch A because the file sets flag to true. A completed tree starts a
    // new pass at the next tick, so the condition is read again each time.
    ASSERT_TRUE(tree.SetVariableValue<platform::SharedBool>("flag", false));
    tree.Tick();
    tree.SetVariableValue<platform::SharedBool>("flag", true);
    tree.Tick();
    EXPECT_THAT(bttest::Calls(), ElementsAre("A.OnStart", "A.OnUpdate", "A.OnEnd", "B.OnStart", "B.OnUpdate",
                                             "B.OnEnd", "A.OnStart", "A.OnUpdate", "A.OnEnd"));
}

TEST_F(BehaviorTreeTest, ReactiveSelectorAbortsARunningLowerBranchWhenItsConditionPasses) {
    BehaviorTree& tree = BuildFile("ReactiveTree.json");
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    tree.SetVariableValue<platform::SharedBool>("flag", true);
    EXPECT_EQ(tree.Tick(), TaskStatus::Success);
    // The aborted Patrol gets its OnEnd before Alarm starts, so two branches never overlap. Patrol
    // has no third OnUpdate in the tick that aborts it.
    EXPECT_THAT(bttest::Calls(),
                ElementsAre("Patrol.OnStart", "Patrol.OnUpdate", "Patrol.OnUpdate", "Patrol.OnEnd",
                            "Alarm.OnStart", "Alarm.OnUpdate", "Alarm.OnEnd"));
}

TEST_F(BehaviorTreeTest, PlainSelectorKeepsARunningBranchAfterTheConditionFlips) {
    std::string json = ReadData("ReactiveTree.json");
    // 16 is the length of the text being replaced. If the file no longer holds that exact text,
    // find returns npos and replace throws, so the test cannot silently run the reactive tree.
    json.replace(json.find("\"reactive\": true"), 16, "\"reactive\": false");
    BehaviorTree& tree = Build(json);
    tree.Tick();
    tree.SetVariableValue<platform::SharedBool>("flag", true);
    // The condition passes now, but without reactive the selector goes straight back to the
    // running child and does not look at earlier ones.
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    EXPECT_THAT(bttest::Calls(), ElementsAre("Patrol.OnStart", "Patrol.OnUpdate", "Patrol.OnUpdate"));
}

TEST_F(BehaviorTreeTest, ReactiveSequenceFailsAndAbortsItsRunningChildWhenTheConditionStopsPassing) {
    // With 100 running ticks, Work cannot finish by itself here, so its OnEnd can come only from
    // the abort.
    BehaviorTree& tree = Build(R"({"variables": [{"name": "flag", "type": "SharedBool", "value": true}],
        "root": {"type": "Sequence", "reactive": true, "children": [
            {"type": "FlagIsSet", "fields": {"flag": {"shared": "flag"}}},
            {"type": "RecordAction", "name": "Work", "fields": {"runningTicks": 100}}]}})");
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    tree.SetVariableValue<platform::SharedBool>("flag", false);
    EXPECT_EQ(tree.Tick(), TaskStatus::Failure);
    // A single OnUpdate shows that the condition is checked before the running child is resumed.
    EXPECT_THAT(bttest::Calls(), ElementsAre("Work.OnStart", "Work.OnUpdate", "Work.OnEnd"));
}

TEST_F(BehaviorTreeTest, RunningTaskStartsOnceAndEndsInTheTickItFinishes) {
    // Two ticks of Running, then the result on the third, where 1 stands for Failure. That makes
    // three updates between one start and one end.
    BehaviorTree& tree = Build(
        R"({"root": {"type": "RecordAction", "name": "T", "fields": {"runningTicks": 2, "result": 1}}})");
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    EXPECT_EQ(tree.Tick(), TaskStatus::Failure);
    EXPECT_THAT(bttest::Calls(),
                ElementsAre("T.OnStart", "T.OnUpdate", "T.OnUpdate", "T.OnUpdate", "T.OnEnd"));
    tree.Tick();
    // The first pass made five calls, so index 5 is the first call of the next pass.
    EXPECT_EQ(bttest::Calls()[5], "T.OnStart");
}

TEST_F(BehaviorTreeTest, ParallelFailureAbortsItsRunningChildren) {
    BehaviorTree& tree = Build(R"({"root": {"type": "Parallel", "children": [
        {"type": "RecordAction", "name": "Long", "fields": {"runningTicks": 5}},
        {"type": "RecordAction", "name": "Fails", "fields": {"result": 1}}]}})");
    EXPECT_EQ(tree.Tick(), TaskStatus::Failure);
    // Long comes first and gets its update before Fails ends the node. Its OnEnd follows that of
    // Fails, because it is aborted only once the failure is known.
    EXPECT_THAT(bttest::Calls(), ElementsAre("Long.OnStart", "Long.OnUpdate", "Fails.OnStart",
                                             "Fails.OnUpdate", "Fails.OnEnd", "Long.OnEnd"));
}

TEST_F(BehaviorTreeTest, RepeaterRunsItsChildOncePerTick) {
    BehaviorTree& tree = Build(
        R"({"root": {"type": "Repeater", "count": 2, "child": {"type": "RecordAction", "name": "R"}}})");
    // The child has already succeeded, yet the repeater answers Running and leaves the second run
    // to the next tick. A repeater without a count would otherwise never return.
    EXPECT_EQ(tree.Tick(), TaskStatus::Running);
    EXPECT_THAT(bttest::Calls(), ElementsAre("R.OnStart", "R.OnUpdate", "R.OnEnd"));
    EXPECT_EQ(tree.Tick(), TaskStatus::Success);
    // Two runs of three calls each.
    EXPECT_EQ(bttest::Calls().size(), 6u);
}

TEST_F(BehaviorTreeTest, EndedPassIsKeptUntilRestartWhenRestartWhenCompleteIsOff) {
    BehaviorTree& tree = Build(R"({"root": {"type": "RecordAction", "name": "Once"}})");
    tree.restartWhenComplete = false;
    EXPECT_EQ(tree.Tick(), TaskStatus::Success);
    // Answers with the kept result and runs no task, so the count stays at three.
    EXPECT_EQ(tree.Tick(), TaskStatus::Success);
    EXPECT_EQ(bttest::Calls().size(), 3u);
    tree.Restart();
    tree.Tick();
    // The restart allows one more pass of three calls.
    EXPECT_EQ(bttest::Calls().size(), 6u);
}

TEST_F(BehaviorTreeTest, DestroyingTheTreeEndsItsRunningTask) {
    BehaviorTree& tree =
        Build(R"({"root": {"type": "RecordAction", "name": "Long", "fields": {"runningTicks": 100}}})");
    tree.Tick();
    // Destruction takes effect during the step that follows, so the step is needed before looking
    // at the calls. The tree must not be used after it.
    engine::Object::Destroy(&tree.gameObject());
    world.Step();
    EXPECT_THAT(bttest::Calls(), ElementsAre("Long.OnStart", "Long.OnUpdate", "Long.OnEnd"));
}

// Results of the built-in nodes over successive ticks. S, F: tasks answering Success and Failure at once;
// R(n): Running for n ticks, then Success.
struct NodeCase {
    // Used as the test name, so it must be unique and without spaces.
    const char* label;
    // JSON of the root node alone; the test wraps it into a whole tree.
    std::string root;
    // One status per tick, which also sets how many ticks the test makes.
    std::vector<TaskStatus> results;
};

// In this field 2 stands for Success and 1 for Failure.
std::string S() {
    return R"({"type": "RecordAction", "fields": {"result": 2}})";
}
std::string F() {
    return R"({"type": "RecordAction", "fields": {"result": 1}})";
}
// No result is given, so the task ends with its default, Success. R(2) answers Running, Running,
// Success.
std::string R(int ticks) {
    return R"({"type": "RecordAction", "fields": {"runningTicks": )" + std::to_string(ticks) + "}}";
}
// Writes a node with a list of children. The extra text goes in after the list and must bring its
// own leading comma, as in ', "count": 3'.
std::string Node(const std::string& type, const std::vector<std::string>& children,
                 const std::string& extra = "") {
    std::string list;
    for (const std::string& child : children)
        list += (list.empty() ? "" : ",") + child;
    return R"({"type": ")" + type + R"(", "children": [)" + list + "]" + extra + "}";
}
// Like Node(), but for nodes that take a single child instead of a list.
std::string Decorated(const std::string& type, const std::string& child, const std::string& extra = "") {
    return R"({"type": ")" + type + R"(", "child": )" + child + extra + "}";
}

class BuiltInNodeResults : public BehaviorTreeTest, public ::testing::WithParamInterface<NodeCase> {};

TEST_P(BuiltInNodeResults, AnswerTheirResultsTickByTick) {
    BehaviorTree& tree = Build(R"({"root": )" + GetParam().root + "}");
    std::vector<TaskStatus> results;
    // The tick count comes from the expected list, so a node that repeats for ever still ends the
    // test.
    for (std::size_t i = 0; i < GetParam().results.size(); ++i)
        results.push_back(tree.Tick());
    EXPECT_EQ(results, GetParam().results);
}

// Short names keep each row of the table on one line.
constexpr TaskStatus kS = TaskStatus::Success;
constexpr TaskStatus kF = TaskStatus::Failure;
constexpr TaskStatus kR = TaskStatus::Running;

// In SequenceResumesItsRunningChild the first tick passes S and stops at R(1), giving Running. The
// second resumes R(1), which succeeds, and goes on to F, giving Failure. A repeater ignores a
// failing child unless endOnFailure is set. Empty nodes answer as if no child had objected:
// Success for a sequence, Failure for a selector.
INSTANTIATE_TEST_SUITE_P(
    Table, BuiltInNodeResults,
    ::testing::Values(
        NodeCase{"SequenceStopsAtAFailure", Node("Sequence", {S(), F(), S()}), {kF}},
        NodeCase{"SequenceOfSuccesses", Node("Sequence", {S(), S()}), {kS}},
        NodeCase{"EmptySequence", Node("Sequence", {}), {kS}},
        NodeCase{"SequenceResumesItsRunningChild", Node("Sequence", {S(), R(1), F()}), {kR, kF}},
        NodeCase{"SelectorStopsAtASuccess", Node("Selector", {F(), S(), F()}), {kS}},
        NodeCase{"SelectorOfFailures", Node("Selector", {F(), F()}), {kF}},
        NodeCase{"EmptySelector", Node("Selector", {}), {kF}},
        NodeCase{"InverterOfSuccess", Decorated("Inverter", S()), {kF}},
        NodeCase{"InverterOfFailure", Decorated("Inverter", F()), {kS}},
        NodeCase{"InverterPassesRunning", Decorated("Inverter", R(1)), {kR, kF}},
        NodeCase{"ParallelWaitsForAll", Node("Parallel", {S(), R(2)}), {kR, kR, kS}},
        NodeCase{"ParallelFailsAtOnce", Node("Parallel", {R(5), F()}), {kF}},
        NodeCase{"RepeaterCounts", Decorated("Repeater", S(), R"(, "count": 3)"), {kR, kR, kS}},
        NodeCase{"RepeaterForEver", Decorated("Repeater", F()), {kR, kR, kR, kR}},
        NodeCase{"RepeaterEndsOnFailure", Decorated("Repeater", F(), R"(, "endOnFailure": true)"), {kF}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BehaviorTreeTest, BoundFieldsReadAndWriteTheTreeVariables) {
    engine::GameObject& player = world.Spawn("Player");
    BehaviorTree& tree = world.Spawn<BehaviorTree>("Tree");
    tree.SetVariableValue<platform::SharedInt>("Count", 40);  // set before the tree is built: kept
    // Only Count is declared. Owner and Seen come into being through the fields that are bound to
    // them.
    tree.SetTree(
        BehaviorTreeAsset::FromText(R"({"variables": [{"name": "Count", "type": "SharedInt", "value": 5}],
        "root": {"type": "ReadTarget", "fields": {"target": {"shared": "Owner"}, "seen": {"shared": "Seen"},
                                                  "number": {"shared": "Count"}}}})",
                                    "test tree"));
    // Set after binding, so the task has to read the variable at each tick and not keep a copy
    // from the build.
    tree.SetVariableValue<bttest::SharedTestObject>("Owner", &player);
    tree.Tick();
    EXPECT_EQ(tree.GetVariable<platform::SharedString>("Seen")->Value(), "Player");
    // The task adds one to the number: 40 becomes 41. Had the file's value won, this would be 6.
    EXPECT_EQ(tree.GetVariable<platform::SharedInt>("Count")->Value(), 41);

    engine::Object::Destroy(&player);
    world.Step();
    tree.Tick();
    // The variable still refers to the destroyed object, which the task must treat as no object
    // and clear the name.
    EXPECT_EQ(tree.GetVariable<platform::SharedString>("Seen")->Value(), "");
}

TEST_F(BehaviorTreeTest, LiteralFieldKeepsItsOwnValue) {
    BehaviorTree& tree = Build(R"({"root": {"type": "ReadTarget", "fields": {"number": 7, "seen": "x"}}})");
    tree.Tick();
    EXPECT_EQ(tree.GetVariable<platform::SharedInt>("number"), nullptr);
    // A literal stays inside the task's own field and adds no variable to the tree.
    EXPECT_EQ(tree.variables().count(), 0);
}

TEST_F(BehaviorTreeTest, SettingAVariableAsAnotherClassIsRefused) {
    BehaviorTree& tree = BuildFile("BranchTree.json");
    EXPECT_FALSE(tree.SetVariableValue<platform::SharedInt>("flag", 3));
    EXPECT_THAT(world.log().Errors(),
                ElementsAre(HasSubstr("variable 'flag' is a SharedBool, not a SharedInt")));
    // The refused call must leave the old value and class in place.
    EXPECT_TRUE(tree.GetVariable<platform::SharedBool>("flag")->Value());
}

TEST_F(BehaviorTreeTest, TreeWithoutNodesReportsOnceAndStaysInactive) {
    BehaviorTree& tree = world.Spawn<BehaviorTree>("Empty");
    EXPECT_EQ(tree.Tick(), TaskStatus::Inactive);
    EXPECT_EQ(tree.Tick(), TaskStatus::Inactive);
    // Exactly one report for two ticks, so a tree ticked every frame does not flood the log.
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("'Empty': ticked without nodes (no tree set)")));
}

TEST_F(BehaviorTreeTest, TreeNamedInABlueprintIsLoadedFromContent) {
    const char* old = std::getenv("SURVIVAL_CONTENT_DIR");
    // Copied because the setenv call below may invalidate the pointer from getenv. After that, old
    // is only compared with null.
    const std::string saved = old != nullptr ? old : "";
    setenv("SURVIVAL_CONTENT_DIR", (std::filesystem::path(__FILE__).parent_path() / "data").c_str(), 1);
    // Drops what was loaded before, so that BranchTree comes from the test's data directory.
    engine::Resources::UnloadAll();
    // The blueprint names its component by text, which needs the type to be registered first.
    platform::RegisterBehaviorTreeTypes();
    engine::JsonReader reader("test blueprint");
    const auto blueprint = engine::Blueprint::FromJson(engine::Json::parse(
                                                           R"({"name": "Flow",
                "components": [{"type": "BehaviorTree", "fields": {"tree": "BranchTree"}}]})"),
                                                       reader);
    ASSERT_TRUE(blueprint);
    engine::GameObject* flow = blueprint->Instantiate();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->GetComponent<BehaviorTree>()->Tick(), TaskStatus::Success);
    EXPECT_THAT(bttest::Calls(), ElementsAre("A.OnStart", "A.OnUpdate", "A.OnEnd"));
    // A variable that was unset has to be unset again, since an empty value is not the same as
    // none.
    if (old != nullptr) {
        setenv("SURVIVAL_CONTENT_DIR", saved.c_str(), 1);
    } else {
        unsetenv("SURVIVAL_CONTENT_DIR");
    }
    // Later tests should not find content cached from this directory.
    engine::Resources::UnloadAll();
}

TEST_F(BehaviorTreeTest, TreeFileWithoutRootIsRefused) {
    // The null result is what a caller has to check, and the report starts with the source name
    // given here.
    EXPECT_EQ(BehaviorTreeAsset::FromText(R"({"variables": []})", "Trees/Broken"), nullptr);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("Trees/Broken: the tree has no \"root\"")));
}

// Outside input that is wrong, or a task that misbehaves: reported, and the tree goes on without it.
struct BadCase {
    const char* label;
    std::string tree;
    // Part of the one report expected, whether it is an error or a warning.
    const char* message;
    // Shows what the tree does once the bad part is dropped or replaced by a default.
    TaskStatus firstTick;
};

class BadTreeContent : public BehaviorTreeTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTreeContent, IsReportedAndTheRestRuns) {
    BehaviorTree& tree = Build(GetParam().tree);
    EXPECT_EQ(tree.Tick(), GetParam().firstTick);
    std::vector<std::string> problems = world.log().Errors();
    for (const std::string& warning : world.log().Warnings())
        problems.push_back(warning);
    // Both severities go into one list, so a second report of either kind fails the case.
    EXPECT_THAT(problems, ElementsAre(HasSubstr(GetParam().message)));
}

// The first status tells how each problem is handled. The unknown task Fly is left out, so the
// selector reaches S and succeeds. Children that are not a list leave an empty sequence, which
// succeeds. An inverter without a child fails. A count of -2 repeats for ever and so answers
// Running. A bad field is skipped and the task runs with its default.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTreeContent,
    ::testing::Values(
        BadCase{"UnknownTaskType",
                R"({"root": {"type": "Selector", "children": [{"type": "Fly"}, )" + S() + "]}}",
                "test tree: root.children[0] (Fly): no task type 'Fly' is registered", kS},
        BadCase{"NodeWithoutType",
                R"({"root": {"type": "Sequence", "children": [{"name": "x"}, )" + F() + "]}}",
                "field 'root.children[0]': the node has no \"type\" text", kF},
        BadCase{"ChildrenNotAList", R"({"root": {"type": "Sequence", "children": 3}})",
                "expected a list of nodes", kS},
        BadCase{"DecoratorWithoutChild", R"({"root": {"type": "Inverter"}})", "the node needs a \"child\"",
                kF},
        BadCase{"NegativeRepeatCount", R"({"root": )" + Decorated("Repeater", S(), R"(, "count": -2)") + "}",
                "a count of -2 is below 0; repeating for ever", kR},
        BadCase{"UnknownField", R"({"root": {"type": "RecordAction", "fields": {"speed": 3}}})",
                "field 'fields.speed': task type 'RecordAction' has no such field", kS},
        BadCase{"FieldOfTheWrongKind",
                R"({"root": {"type": "RecordAction", "fields": {"runningTicks": "two"}}})",
                "field 'fields.runningTicks'", kS},
        BadCase{"ObjectGivenAsAValue", R"({"root": {"type": "ReadTarget", "fields": {"target": "Player"}}})",
                "a SharedTestObject cannot be given as a value", kS},
        BadCase{"VariableBoundAsAnotherClass",
                R"({"variables": [{"name": "Seen", "type": "SharedInt"}],
                    "root": {"type": "ReadTarget", "fields": {"seen": {"shared": "Seen"}}}})",
                "variable 'Seen' is a SharedInt, not a SharedString", kS},
        BadCase{"UnknownVariableType",
                R"({"variables": [{"name": "v", "type": "SharedVector"}], "root": )" + S() + "}",
                "no shared variable type 'SharedVector' is registered", kS},
        BadCase{"TaskThatThrows", R"({"root": {"type": "Throws", "name": "Cheese"}})",
                "task 'Cheese' OnUpdate threw: out of cheese; counted as Failure", kF},
        BadCase{"TaskThatAnswersInactive", R"({"root": {"type": "AnswersInactive"}})",
                "OnUpdate returned Inactive; counted as Failure", kF}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
