/*
 * Turns JSON into controllers with ReadAnimatorController and checks both the result and what was
 * logged. One test reads a complete data file, which must log nothing, and another checks that
 * names are resolved whatever their order. The table then gives the reader one fault at a time: it
 * must log a single message that names the source and the place, and still return a controller
 * with the rest intact. Only a root that is not an object gives null.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Type = AnimatorControllerParameterType;

// The folder is taken from this source file's path as the compiler saw it, so the tests need the
// source tree at run time. A file that can't be opened leaves the text empty, and the parse gets
// nothing.
Json ReadDataFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "data" / name);
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

TEST(AnimatorControllerReader, ReadsTheExampleControllerWhole) {
    ScopedLogCapture log;
    const auto controller =
        ReadAnimatorController(ReadDataFile("Controllers/TestCharacter.json"), "TestCharacter");
    ASSERT_NE(controller, nullptr);
    // A returned controller is not proof of a clean read, because the reader logs bad content and
    // carries on. The empty log shows that nothing was dropped or replaced.
    EXPECT_THAT(log.Warnings(), IsEmpty());
    EXPECT_THAT(log.Errors(), IsEmpty());

    const auto& parameters = controller->parameters();
    ASSERT_EQ(parameters.size(), 5u);
    EXPECT_EQ(parameters[1].name, "RateOfFire");
    EXPECT_EQ(parameters[1].type, Type::Float);
    EXPECT_FLOAT_EQ(parameters[1].defaultFloat, 1.0f);
    EXPECT_EQ(parameters[4].type, Type::Trigger);
    // Parameters are looked up by the hash of their name and give an index into the list, or -1
    // when there is none. Layers are looked up by the name itself, with the same -1.
    EXPECT_EQ(controller->FindParameter(AnimatorController::StringToHash("Weapon")), 2);
    EXPECT_EQ(controller->FindParameter(AnimatorController::StringToHash("Missing")), -1);

    ASSERT_EQ(controller->layers().size(), 2u);
    EXPECT_EQ(controller->FindLayer("Upper"), 1);
    EXPECT_EQ(controller->FindLayer("Lower"), -1);
    const AnimatorControllerLayer& base = controller->layers()[0];
    ASSERT_EQ(base.states.size(), 3u);
    const AnimatorState& attack = base.states[2];
    EXPECT_EQ(attack.tagHash, AnimatorController::StringToHash("Attack"));
    // The full path joins the layer name and the state name with a dot before hashing, so equal
    // state names in two layers can have different hashes.
    EXPECT_EQ(attack.fullPathHash, AnimatorController::StringToHash("Base.Attack"));
    EXPECT_FALSE(attack.loop);
    // References are stored as indices: 1 is RateOfFire in the parameter list checked above.
    EXPECT_EQ(attack.speedParameter, 1);
    ASSERT_EQ(attack.events.size(), 3u);
    // The three events carry a whole number, a fraction and a text, so the argument has to keep
    // its type as well as its value.
    EXPECT_EQ(attack.events[0].argument, AnimationEventArgument(2));
    EXPECT_EQ(attack.events[1].argument, AnimationEventArgument(0.5f));
    EXPECT_EQ(attack.events[2].argument, AnimationEventArgument(std::string("done")));
    ASSERT_EQ(base.anyStateTransitions.size(), 1u);
    // An index into the states of the same layer; 2 is Attack.
    EXPECT_EQ(base.anyStateTransitions[0].destination, 2);
    EXPECT_EQ(base.anyStateTransitions[0].conditions.size(), 2u);
    const AnimatorState& walk = base.states[1];
    EXPECT_FLOAT_EQ(walk.rootVelocity.z, 1.5f);
    EXPECT_FLOAT_EQ(walk.rootAngularVelocity.y, 90.0f);
    EXPECT_TRUE(controller->layers()[1].ikPass);
    EXPECT_FLOAT_EQ(controller->layers()[1].defaultWeight, 0.0f);
}

TEST(AnimatorControllerReader, TransitionsMayNameStatesDeclaredLaterAndEventsAreSorted) {
    // State A refers to B before B is declared, so destinations can only be settled once the
    // layer's state names are known. The default state is B as well, which shows that it isn't
    // simply the first. The events are listed late before early, and must come out by time.
    const auto controller =
        ReadAnimatorController(Json::parse(R"({"layers": [{"name": "L", "defaultState": "B",
        "states": [{"name": "A", "events": [{"time": 0.9, "function": "Late"}, {"time": 0.1, "function": "Early"}],
                    "transitions": [{"to": "B"}]},
                   {"name": "B"}]}]})"),
                               "inline");
    ASSERT_NE(controller, nullptr);
    const AnimatorControllerLayer& layer = controller->layers()[0];
    // B is the second state, so both the default and the transition's destination are 1.
    EXPECT_EQ(layer.defaultState, 1);
    ASSERT_EQ(layer.states[0].transitions.size(), 1u);
    EXPECT_EQ(layer.states[0].transitions[0].destination, 1);
    EXPECT_EQ(layer.states[0].events[0].functionName, "Early");
}

// Bad content: each case names what the log must say (file and place included) and checks what was kept.
struct BadContent {
    const char* name;
    // Well-formed JSON with a single fault in its content; the test expects exactly one message
    // for it.
    const char* json;
    // Only a part of the logged text. The source name "bad.json" is checked separately for every
    // row.
    const char* message;
    // Called after the test has made sure that the controller is not null.
    std::function<bool(const AnimatorController&)> kept;
};

// Without this GoogleTest would print the bytes of the struct. It has to be in the same namespace
// as BadContent to be found.
void PrintTo(const BadContent& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorControllerReaderBadContent : public ::testing::TestWithParam<BadContent> {};

TEST_P(AnimatorControllerReaderBadContent, LogsThePlaceAndKeepsTheRest) {
    ScopedLogCapture log;
    const auto controller = ReadAnimatorController(Json::parse(GetParam().json), "bad.json");
    ASSERT_NE(controller, nullptr);
    // ElementsAre with one matcher demands exactly one message, so a fault that sets off further
    // complaints fails here even when the first message is right.
    EXPECT_THAT(log.All(), ElementsAre(AllOf(HasSubstr("bad.json"), HasSubstr(GetParam().message))));
    EXPECT_TRUE(GetParam().kept(*controller));
}

// Three outcomes occur. A number out of range is moved to the nearest bound: weight 2 and event
// time 1.5 both become 1. A field with an unusable value falls back: a default of 1.5 for an int
// gives 0 rather than a rounded number, length 0 gives 1, an unknown default state gives state 0,
// and a bad speed parameter gives -1. An item that makes no sense without the faulty part is left
// out: a layer without states, an event without a function, a transition to an unknown state or
// with an impossible condition.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerReaderBadContent,
    ::testing::Values(
        BadContent{
            "UnknownParameterType",
            R"({"parameters": [{"name": "P", "type": "double"}, {"name": "Q", "type": "int", "default": 3}],
                       "layers": [{"name": "L", "states": [{"name": "S"}]}]})",
            "parameter 'P': 'type'",
            [](const AnimatorController& c) {
                // P is left out entirely, so Q moves up to index 0, and its own default of 3 is
                // still read.
                return c.parameters().size() == 1 && c.parameters()[0].defaultInt == 3;
            }},
        BadContent{"RepeatedParameter",
                   R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "float"}],
                       "layers": [{"name": "L", "states": [{"name": "S"}]}]})",
                   "parameter 'P' is named twice",
                   [](const AnimatorController& c) {
                       // The first of two parameters with the same name is kept: the type stays
                       // bool, and the later float is ignored.
                       return c.parameters().size() == 1 && c.parameters()[0].type == Type::Bool;
                   }},
        BadContent{"WrongDefaultType", R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}],
                                                  "layers": [{"name": "L", "states": [{"name": "S"}]}]})",
                   "parameter 'P': 'default' should be a whole number",
                   [](const AnimatorController& c) { return c.parameters()[0].defaultInt == 0; }},
        BadContent{
            "LayerWithoutStates",
            R"({"layers": [{"name": "Empty"}, {"name": "L", "states": [{"name": "S"}]}]})",
            "layer 'Empty' has no valid state",
            [](const AnimatorController& c) { return c.layers().size() == 1 && c.FindLayer("L") == 0; }},
        BadContent{"WeightOutOfRange",
                   R"({"layers": [{"name": "L", "weight": 2, "states": [{"name": "S"}]}]})",
                   "layer 'L': 'weight' = 2 is outside [0, 1]",
                   [](const AnimatorController& c) { return c.layers()[0].defaultWeight == 1.0f; }},
        BadContent{"UnknownDefaultState",
                   R"({"layers": [{"name": "L", "defaultState": "X", "states": [{"name": "S"}]}]})",
                   "'defaultState' \"X\"",
                   [](const AnimatorController& c) { return c.layers()[0].defaultState == 0; }},
        BadContent{"RepeatedState",
                   R"({"layers": [{"name": "L", "states": [{"name": "S"}, {"name": "S", "loop": true}]}]})",
                   "layer 'L', state 'S' is named twice",
                   [](const AnimatorController& c) {
                       // The first declaration is kept here too. The second sets loop to true, so
                       // a false value shows that it neither replaced the first nor was merged
                       // into it.
                       return c.layers()[0].states.size() == 1 && !c.layers()[0].states[0].loop;
                   }},
        BadContent{"ZeroLength", R"({"layers": [{"name": "L", "states": [{"name": "S", "length": 0}]}]})",
                   "layer 'L', state 'S': 'length' = 0 must be above 0",
                   [](const AnimatorController& c) { return c.layers()[0].states[0].length == 1.0f; }},
        BadContent{"WrongFieldType",
                   R"({"layers": [{"name": "L", "states": [{"name": "S", "loop": "yes"}]}]})",
                   "state 'S': 'loop' should be true or false",
                   [](const AnimatorController& c) { return !c.layers()[0].states[0].loop; }},
        BadContent{
            "BadVector", R"({"layers": [{"name": "L", "states": [{"name": "S", "rootVelocity": [1, 2]}]}]})",
            "'rootVelocity' should be [x, y, z]",
            [](const AnimatorController& c) { return c.layers()[0].states[0].rootVelocity == Vector3{}; }},
        BadContent{"SpeedParameterOfWrongType",
                   R"({"parameters": [{"name": "B", "type": "bool"}],
                       "layers": [{"name": "L", "states": [{"name": "S", "speedParameter": "B"}]}]})",
                   "'speedParameter' \"B\" is a bool, not a float",
                   [](const AnimatorController& c) { return c.layers()[0].states[0].speedParameter == -1; }},
        BadContent{
            "EventTimeOutOfRange",
            R"({"layers": [{"name": "L", "states": [{"name": "S", "events": [{"time": 1.5, "function": "F"}]}]}]})",
            "state 'S', event 0: 'time' = 1.5 is outside [0, 1]",
            [](const AnimatorController& c) { return c.layers()[0].states[0].events[0].time == 1.0f; }},
        BadContent{"EventWithoutFunction",
                   R"({"layers": [{"name": "L", "states": [{"name": "S", "events": [{"time": 0.5}]}]}]})",
                   "event 0 has no 'function'",
                   [](const AnimatorController& c) { return c.layers()[0].states[0].events.empty(); }},
        BadContent{
            "TransitionToUnknownState",
            R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "Nowhere"}]}]}]})",
            "state 'S', transition 0: 'to' \"Nowhere\"",
            [](const AnimatorController& c) { return c.layers()[0].states[0].transitions.empty(); }},
        BadContent{"ModeThatCannotTestTheParameter",
                   R"({"parameters": [{"name": "B", "type": "bool"}],
                       "layers": [{"name": "L", "states": [{"name": "S"}, {"name": "T"}],
                         "anyStateTransitions": [{"to": "T", "conditions": [{"parameter": "B", "mode": "greater"}]}]}]})",
                   "'mode' \"greater\" cannot test the bool parameter \"B\"",
                   [](const AnimatorController& c) { return c.layers()[0].anyStateTransitions.empty(); }}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return info.param.name; });

// An empty object still gives a controller, only one without layers, so the caller gets a warning
// and not null.
TEST(AnimatorControllerReader, ControllerWithoutLayersWarns) {
    ScopedLogCapture log;
    const auto controller = ReadAnimatorController(Json::object(), "empty.json");
    ASSERT_NE(controller, nullptr);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("empty.json: the controller has no layers")));
}

TEST(AnimatorControllerReader, RootThatIsNotAnObjectGivesNothing) {
    ScopedLogCapture log;
    // With an array as the root there is nothing to keep, so this is an error and the result is
    // null. A caller has to check for that before using the controller.
    EXPECT_EQ(ReadAnimatorController(Json::array(), "list.json"), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("list.json")));
}

}  // namespace
}  // namespace engine
