/*
 * Checks that ObjectBuilder can put together a tree of objects without running callbacks until
 * Awaken is called. Awaken first wakes the components in creation order and then enables those
 * that are active. Fields and references written in between are therefore complete when the first
 * Awake reads them, even those that point to a component created later.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ObjectBuilder.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::ObjectBuilder;
using test::CallRecorder;
using testing::ElementsAre;
using testing::IsEmpty;

// Notes at Awake what its fields held then.
class Wired : public engine::Behaviour {
public:
    float speed = 1.0f;
    Wired* partner = nullptr;

    // Speeds in these tests are positive, so -1 shows that Awake did not run, or ran without a
    // partner.
    float speedAtAwake = -1.0f;
    float partnerSpeedAtAwake = -1.0f;

    void Awake() override {
        speedAtAwake = speed;
        if (partner != nullptr) partnerSpeedAtAwake = partner->speed;
    }
};

class SilentBuild : public testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(SilentBuild, NothingRunsUntilAwakenWhichWakesEveryComponentBeforeEnablingTheActiveOnes) {
    ObjectBuilder builder;
    GameObject& root = builder.CreateObject("Root");
    builder.AddComponent<CallRecorder>(root);
    GameObject& hidden = builder.CreateObject("Hidden", &root, false);
    builder.AddComponent<CallRecorder>(hidden);
    GameObject& off = builder.CreateObject("Off", &root);
    builder.AddComponent<CallRecorder>(off).SetEnabled(false);
    // Switching the object on and off before Awaken must not trigger OnEnable or OnDisable either.
    hidden.SetActive(true);
    hidden.SetActive(false);
    EXPECT_THAT(world.Calls(), IsEmpty());

    builder.Awaken();
    // Hidden and Off are woken but not enabled: one is on an inactive object, the other is a
    // disabled component. For the same reason only Root gets a Start below.
    EXPECT_THAT(world.Calls(), ElementsAre("Root.Awake", "Hidden.Awake", "Off.Awake", "Root.OnEnable"));
    EXPECT_EQ(off.transform().parent(), &root.transform());
    EXPECT_FALSE(hidden.activeInHierarchy());

    world.ClearCalls();
    world.Step();
    EXPECT_THAT(world.Calls({"Start"}), ElementsAre("Root.Start"));
}

TEST_F(SilentBuild, AwakeSeesFieldsAndForwardReferencesWrittenBeforeAwaken) {
    GameObject& parent = world.Spawn("Parent");
    parent.SetActive(false);
    ObjectBuilder builder;
    // Placed under an inactive parent, so waking must not depend on the object being active.
    GameObject& first = builder.CreateObject("First", &parent);
    auto& early = builder.AddComponent<Wired>(first);
    auto& late = builder.AddComponent<Wired>(builder.CreateObject("Second"));
    early.speed = 2.0f;
    // Points forward to a component that is woken after this one.
    early.partner = &late;
    late.speed = 3.0f;

    builder.Awaken();

    EXPECT_FALSE(first.activeInHierarchy());  // under an inactive parent, and still woken
    EXPECT_EQ(early.speedAtAwake, 2.0f);
    // The partner had not been woken yet when early read it, but its speed was already 3 instead
    // of the initial 1.
    EXPECT_EQ(early.partnerSpeedAtAwake, 3.0f);
    EXPECT_EQ(late.speedAtAwake, 3.0f);
}

TEST_F(SilentBuild, AComponentDestroyedByAnEarlierAwakeIsSkipped) {
    ObjectBuilder builder;
    GameObject& root = builder.CreateObject("Root");
    auto& recorder = builder.AddComponent<CallRecorder>(root);
    GameObject& doomed = builder.CreateObject("Doomed");
    builder.AddComponent<CallRecorder>(doomed);
    recorder.onCall = [&doomed](CallRecorder&, std::string_view callback) {
        // Limited to Awake because the hook is also called for OnEnable, when the captured
        // reference no longer refers to a living object.
        if (callback == "Awake") engine::Object::DestroyImmediate(&doomed);
    };

    builder.Awaken();

    // Doomed was never woken, so it gets neither an Awake nor an OnDestroy.
    EXPECT_THAT(world.Calls(), ElementsAre("Root.Awake", "Root.OnEnable"));
}

}  // namespace
