/*
 * Exercises the Animator component inside a running world, mostly on the hero that AnimatorWorld
 * builds afresh for each test. The aliases of that fixture only sort the tests into groups for
 * parameters, states and bones; the setup is the same for all three. Values are set by name or
 * hash and read back, Step advances the world's frames, and ScopedLogCapture collects the warnings
 * logged during its lifetime. Exact warning lists matter as much as return values here, because a
 * wrong name must be reported once and otherwise change nothing.
 */
#include "engine/animation/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/animation/AnimatorFixture.h"

namespace engine {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

static_assert(LoadableAsset<AnimatorController>, "Resources::Load<AnimatorController> must compile");

// The controller takes its name from the reader's path, as the JSON has none. A root that is an
// array yields null and one error with that path; since the list must match exactly, it also shows
// that the valid text logged no error.
TEST(AnimatorControllerAsset, LoadsThroughTheResourcesLoader) {
    ScopedLogCapture log;
    JsonReader reader("Controllers/Tiny");
    const auto controller = AnimatorController::FromJson(
        Json::parse(R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})"), reader);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name(), "Controllers/Tiny");
    EXPECT_EQ(AnimatorController::FromJson(Json::array(), reader), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Controllers/Tiny")));
}

using AnimatorParameters = AnimatorWorld;

// Values written by name are read by hash and the other way round, so both forms have to reach the
// same parameter.
TEST_F(AnimatorParameters, SetAndGetByNameAndByHash) {
    animator->SetFloat("Speed", 0.5f);
    animator->SetInteger(Animator::StringToHash("Weapon"), 3);
    animator->SetBool("IsPlayer", true);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 0.5f);
    EXPECT_EQ(animator->GetInteger("Weapon"), 3);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("IsPlayer")));
    EXPECT_FLOAT_EQ(animator->GetFloat("RateOfFire"), 1.0f);  // the authored default

    ASSERT_EQ(animator->parameterCount(), 5);
    EXPECT_EQ(animator->parameters()[4].name, "Attack");
    EXPECT_EQ(animator->parameters()[4].nameHash, Animator::StringToHash("Attack"));
    EXPECT_EQ(animator->parameters()[4].type, AnimatorControllerParameterType::Trigger);
}

// The hash is pinned to a fixed number because hashes must not change between builds or runs. The
// cast is needed because the constant does not fit a positive int. Upper and lower case give
// different hashes.
TEST_F(AnimatorParameters, StringToHashIsTheStableTextHash) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("Idle"), Animator::StringToHash(std::string("Idle")));
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("idle"));
}

// Seven wrong calls leave three warnings. The report is tied to the parameter and not to the
// method, so GetFloat and SetTrigger on 'Nope' add nothing after the first SetFloat. A failed read
// returns 0, and the float written to the int Weapon leaves it at 0.
TEST_F(AnimatorParameters, UnknownOrMistypedNameWarnsOnceAndChangesNothing) {
    ScopedLogCapture log;
    animator->SetFloat("Nope", 1.0f);
    animator->SetFloat("Nope", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0.0f);
    animator->SetTrigger("Nope");
    animator->SetFloat("Weapon", 2.0f);  // an int
    animator->SetFloat("Weapon", 2.0f);
    animator->SetBool(Animator::StringToHash("Missing"), true);
    EXPECT_EQ(animator->GetInteger("Weapon"), 0);
    EXPECT_THAT(
        log.Warnings(),
        ElementsAre(HasSubstr("no parameter 'Nope'"), HasSubstr("parameter 'Weapon' is a int, not a float"),
                    HasSubstr(fmt::format("no parameter with hash {}", Animator::StringToHash("Missing")))));
    EXPECT_THAT(log.Warnings()[0], HasSubstr("Hero"));
}

// The second controller has the same parameters and layers under another name, so only the swap
// itself can explain the second warning. The set of names already reported starts again with each
// new controller, and within it 'Nope' is still reported once.
TEST_F(AnimatorParameters, UnknownNameWarnsOnceMoreForAnotherController) {
    ScopedLogCapture log;
    animator->SetFloat("Nope", 1.0f);
    animator->SetRuntimeAnimatorController(
        std::make_shared<AnimatorController>("Other", controller->parameters(), controller->layers()));
    animator->SetFloat("Nope", 1.0f);
    animator->SetFloat("Nope", 1.0f);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("no parameter 'Nope'"),
                                            AllOf(HasSubstr("'Other'"), HasSubstr("no parameter 'Nope'"))));
}

// Without a controller, queries return empty answers: no layers, index -1, an invalid state info.
// The warnings are counted after the step, so the total of two also covers a frame run without a
// controller.
TEST_F(AnimatorParameters, AnimatorWithoutControllerAnswersDefaultsAndWarns) {
    ScopedLogCapture log;
    Animator* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Attack");
    EXPECT_EQ(bare->layerCount(), 0);
    EXPECT_EQ(bare->GetLayerIndex("Base"), -1);
    EXPECT_FALSE(bare->GetCurrentAnimatorStateInfo(0).valid);
    EXPECT_THAT(bare->parameters(), IsEmpty());
    Step(0.1f);
    EXPECT_EQ(log.Warnings().size(), 2u);
}

// The first step leaves the trigger pending because of Weapon. Setting Weapon to 1 then meets the
// other condition, so staying in Idle can only mean that ResetTrigger removed the trigger.
TEST_F(AnimatorParameters, ResetTriggerClearsAnUnconsumedTrigger) {
    animator->SetTrigger("Attack");  // Weapon is 0: the transition cannot be taken
    Step(0.125f);
    animator->ResetTrigger("Attack");
    animator->SetInteger("Weapon", 1);
    Step(0.125f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// The last two arguments are the damp time and the time step. Each call moves the value by itself,
// with no world step in between, so the 61 calls stand for 3.05 s, about thirty damp times.
TEST_F(AnimatorParameters, DampedSetFloatMovesPartWayEachFrame) {
    animator->SetFloat("Speed", 1.0f, 0.1f, 0.05f);
    const float first = animator->GetFloat("Speed");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    for (int i = 0; i < 60; ++i)
        animator->SetFloat("Speed", 1.0f, 0.1f, 0.05f);
    EXPECT_NEAR(animator->GetFloat("Speed"), 1.0f, 1e-3f);
}

using AnimatorStates = AnimatorWorld;

// Steps of 0.125 s are exact in binary, so four of them add up to exactly 0.5 s and reach the end
// of Attack without a rounding margin.
TEST_F(AnimatorStates, TriggerMovesTheAnimatorThroughItsStates) {
    Step(0.125f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetInteger("Weapon", 1);
    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetBool("Attack"));
    // This step enters Attack at time 0 and adds nothing to it, which is why the four steps below
    // cover its full length.
    Step(0.125f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_TRUE(info.IsTag("Attack"));
    EXPECT_FALSE(animator->GetBool("Attack"));  // consumed

    Step(0.125f, 4);  // 0.5 s: the end of the one-shot state starts a 0.1 s blend back
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    // One step of 0.125 s is longer than the 0.1 s blend, so the blend is over after it.
    Step(0.125f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Idle"));
}

// After 0.25 at normal speed, four steps of 0.25 s at speed 2 add 2.0, which makes 2.25. The speed
// field applies from the next step on and does not rescale time already played.
TEST_F(AnimatorStates, NormalisedTimeFollowsTheFramesLengthAndSpeed) {
    Step(0.25f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
    animator->speed = 2.0f;
    Step(0.25f, 4);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 2.25f, 1e-4f);  // looping: two passes done
    EXPECT_FLOAT_EQ(info.length, 1.0f);
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(info.tagHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Idle"));
    // The full path is the layer name, a dot and the state name, hashed like any other text.
    EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base.Idle"));
}

// Both animators share one controller object but keep their own time. With a time scale of 0 the
// hero stands still, while the menu animator still receives the full 0.25 s.
TEST_F(AnimatorStates, UpdateModeChoosesScaledOrUnscaledTime) {
    Animator* menu = GameObject::Create("Menu")->AddComponent<Animator>();
    menu->SetRuntimeAnimatorController(controller);
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    Time::SetTimeScale(0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(menu->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-5f);
}

// Play takes effect before any step, so the state can be read straight after the call. CrossFade
// also accepts the name with its layer in front, and the step of 0.25 s outlasts the fade of 0.2.
TEST_F(AnimatorStates, PlayAndCrossFadeByNameOrHashOnAnyLayer) {
    animator->Play("Walk", 0, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Play(Animator::StringToHash("Aim"));  // layer -1: the first layer holding it
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
    animator->CrossFade("Base.Idle", 0.2f);
    EXPECT_TRUE(animator->IsInTransition(0));
    Step(0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

// Each distinct problem is reported once, in the order it first occurs: the state 'Fly', then the
// layers 7, -1 and 9. Reading a missing layer warns just as writing to it does, and the hero stays
// in Idle throughout.
TEST_F(AnimatorStates, UnknownStateOrLayerWarnsOnceAndChangesNothing) {
    ScopedLogCapture log;
    animator->Play("Fly");
    animator->Play("Fly");
    animator->Play("Walk", 7);
    animator->SetLayerWeight(-1, 1.0f);
    animator->SetLayerWeight(-1, 1.0f);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(9).valid);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("no state 'Fly' in any layer"), HasSubstr("no layer 7"),
                                            HasSubstr("no layer -1"), HasSubstr("no layer 9")));
}

// Upper starts at the weight 0 from its file. A name that is not found gives -1, and 1.5 is cut to
// 1.
TEST_F(AnimatorStates, LayersByNameWithClampedWeights) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Missing"), -1);
    EXPECT_EQ(animator->GetLayerName(1), "Upper");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 1.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
}

TEST_F(AnimatorStates, DisablingResetsStatesParametersAndWeights) {
    animator->SetFloat("Speed", 1.0f);
    animator->SetInteger("Weapon", 2);
    animator->SetTrigger("Attack");
    animator->SetLayerWeight(1, 1.0f);
    Step(0.125f, 4);
    // Stops the test if the hero never left Idle, as the checks after disabling would then pass
    // without any reset.
    ASSERT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Disabling resets at once, without waiting for a frame: parameters, layer weights, state and
    // time all return to the controller's defaults.
    animator->SetEnabled(false);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
    EXPECT_EQ(animator->GetInteger("Weapon"), 0);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Step(0.1f);  // a disabled animator does not run
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    // Enabled again and given a new value, so that the 0 read below comes from deactivating the
    // object and not from the first reset.
    animator->SetEnabled(true);
    animator->SetFloat("Speed", 1.0f);
    hero->SetActive(false);  // deactivating the object disables it too
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
}

// Setting the controller already in use is ignored, so Speed keeps 1. A different one starts from
// its own defaults: Speed becomes 0.25 although both controllers have a parameter of that name,
// Sit is entered as the first state listed, and the layer Upper is gone.
TEST_F(AnimatorStates, ControllerSwapStartsTheNewControllerFromItsDefaults) {
    const auto other =
        ReadAnimatorController(Json::parse(R"({"parameters": [{"name": "Speed", "type": "float",
        "default": 0.25}], "layers": [{"name": "Base", "states": [{"name": "Sit", "tag": "Rest"}]}]})"),
                               "Other");
    animator->SetFloat("Speed", 1.0f);
    animator->SetRuntimeAnimatorController(controller);  // the same one: nothing changes
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.0f);
    animator->SetRuntimeAnimatorController(other);
    EXPECT_EQ(animator->runtimeAnimatorController(), other);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Rest"));
    EXPECT_EQ(animator->GetLayerIndex("Upper"), -1);
}

using AnimatorBones = AnimatorWorld;

// Bone paths are relative to the animator's object, with a slash between levels. The map holds two
// good entries, Chest with a path the rig lacks, and Tail, which is not a bone name.
TEST_F(AnimatorBones, BoneMapFindsTransformsUnderTheObject) {
    GameObject* hips = GameObject::Create("Hips");
    hips->transform().SetParent(&hero->transform());
    GameObject* head = GameObject::Create("Head");
    head->transform().SetParent(&hips->transform());
    animator->SetHumanBones(
        {{"Hips", "Hips"}, {"Head", "Hips/Head"}, {"Chest", "Hips/Chest"}, {"Tail", "Hips"}});

    // Capture starts after SetHumanBones and still sees the warning about Tail, so the map is
    // checked on first use and not when it is set. Chest is asked for twice but reported once;
    // LeftHand, missing from the map, is not reported.
    ScopedLogCapture log;
    EXPECT_TRUE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), &head->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Hips), &hips->transform());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::LeftHand), nullptr);  // not in the map
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Chest), nullptr);     // mapped, but the rig lacks it
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Chest), nullptr);
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("\"Tail\", which is no humanoid bone"),
                                            HasSubstr("bone Chest at \"Hips/Chest\"")));
}

// Without a bone map every lookup has nothing to search, so the answer is null rather than a guess
// from object names.
TEST_F(AnimatorBones, AnimatorWithoutBoneMapIsNotHuman) {
    EXPECT_FALSE(animator->isHuman());
    EXPECT_EQ(animator->GetBoneTransform(HumanBodyBones::Head), nullptr);
}

}  // namespace
}  // namespace engine
