/*
 * Checks what engine::Object::Instantiate carries over to a copy and when the copy's callbacks
 * run. The Linked component declares the fields to copy through its Fields table and logs its own
 * Awake and Start, so the tests can compare an original with its copy. A TestWorld spawns the
 * objects and advances frames with Step. Awake of a copy has run by the time Instantiate returns,
 * while its Start waits for the next Step, so changes made between the two are seen by Start.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Handle.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vector3;
using testing::ElementsAre;

class Linked : public engine::Behaviour {
public:
    float speed = 1.0f;
    // Left out of Fields, as is seen, so a copy keeps the initial value here whatever the original
    // holds.
    int notAuthored = 0;
    Linked* partner = nullptr;
    Handle<engine::Transform> target;
    std::vector<Handle<GameObject>> group;
    GameObject* outside = nullptr;
    std::vector<std::string> seen;

    // Only members added to this table are carried over to a copy. A new field that copies should
    // keep needs a line here.
    static void Fields(engine::FieldTable<Linked>& t) {
        t.Add("speed", &Linked::speed);
        t.Add("partner", &Linked::partner);
        t.Add("target", &Linked::target);
        t.Add("group", &Linked::group);
        t.Add("outside", &Linked::outside);
    }
    // The cast to int keeps the text short: 2.0f gives "2", where std::to_string on the float
    // would give "2.000000".
    void Awake() override { seen.push_back("Awake speed " + std::to_string(static_cast<int>(speed))); }
    void Start() override { seen.push_back("Start speed " + std::to_string(static_cast<int>(speed))); }
};

class LiveCopy : public testing::Test {
protected:
    // Linked is registered before each test body, so its table is in place by the time Instantiate
    // copies one.
    void SetUp() override { engine::ComponentRegistry::Get().Register<Linked>("Linked"); }
    test::TestWorld world;
};

TEST_F(LiveCopy, CopiesRegisteredFieldsAndPointsInnerReferencesAtTheCopies) {
    GameObject& outside = world.Spawn("Outside");
    GameObject& root = world.Spawn("Root");
    GameObject& child = world.Spawn("Child");
    child.transform().SetParent(&root.transform());
    auto* rootLink = root.AddComponent<Linked>();
    auto* childLink = child.AddComponent<Linked>();
    rootLink->speed = 3.0f;
    rootLink->notAuthored = 9;
    rootLink->partner = childLink;
    rootLink->target = &child.transform();
    // One handle to the copied root, one to an object below it and one to an object outside the
    // copied tree, to show that the first two are redirected and the third is kept.
    rootLink->group = {&root, &child, &outside};
    rootLink->outside = &outside;

    GameObject* copy = engine::Object::Instantiate(root);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Root(Clone)");
    engine::Transform* copiedChild = copy->transform().Find("Child");
    ASSERT_NE(copiedChild, nullptr);
    auto* copyLink = copy->GetComponent<Linked>();
    EXPECT_EQ(copyLink->speed, 3.0f);
    // The original held 9; the copy has the initializer's 0, because this field is not in the
    // table.
    EXPECT_EQ(copyLink->notAuthored, 0);
    // The partner is the copied child's component, not the original child's, so the two trees do
    // not share state.
    EXPECT_EQ(copyLink->partner, copiedChild->gameObject().GetComponent<Linked>());
    EXPECT_EQ(copyLink->target.Get(), copiedChild);
    EXPECT_EQ(copyLink->group[0].Get(), copy);
    EXPECT_EQ(copyLink->group[1].Get(), &copiedChild->gameObject());
    EXPECT_EQ(copyLink->group[2].Get(), &outside);
    EXPECT_EQ(copyLink->outside, &outside);
}

TEST_F(LiveCopy, AwakeRunsInsideInstantiateAndStartSeesFieldsSetAfterIt) {
    GameObject& original = world.Spawn("Original");
    original.AddComponent<Linked>()->speed = 2.0f;
    // Lets the original run its own Start first. Its seen list then has two entries, and the copy
    // must still begin with an empty one.
    world.Step();

    GameObject* copy = engine::Object::Instantiate(original);
    auto* link = copy->GetComponent<Linked>();
    // Speed 2 was already in place at Awake, so fields are copied before Awake runs.
    EXPECT_THAT(link->seen, ElementsAre("Awake speed 2"));
    link->speed = 5.0f;
    world.Step();
    EXPECT_THAT(link->seen, ElementsAre("Awake speed 2", "Start speed 5"));
}

TEST_F(LiveCopy, StartOrderOfCopiesFollowsCreationOrder) {
    GameObject& original = world.Spawn("Unit");
    original.AddComponent<test::CallRecorder>();
    GameObject* first = engine::Object::Instantiate(original);
    GameObject* second = engine::Object::Instantiate(original);
    // Renaming after Instantiate is early enough, since Start is logged during the Step below
    // under the name held then.
    first->SetName("First");
    second->SetName("Second");
    world.Step();
    EXPECT_THAT(world.Calls({"Start"}), ElementsAre("Unit.Start", "First.Start", "Second.Start"));
}

TEST_F(LiveCopy, PlacesTheCopyAtTheGivenPoseUnderTheGivenParent) {
    GameObject& parent = world.Spawn("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& original = world.Spawn("Original");
    original.transform().SetPosition({1, 2, 3});
    original.SetActive(false);
    original.SetLayer(5);
    original.SetTag("Enemy");

    GameObject* atPose = engine::Object::Instantiate(original, Vector3{0, 0, 5},
                                                     engine::Quaternion::Identity(), &parent.transform());
    // Without the last argument the local position (1, 2, 3) is kept, so under a parent at x = 10
    // the copy lands at (11, 2, 3). Passing true keeps the world position (1, 2, 3) instead.
    GameObject* keptLocal = engine::Object::Instantiate(original, &parent.transform());
    GameObject* keptWorld = engine::Object::Instantiate(original, &parent.transform(), true);

    // The given pose is in world space: the parent's offset of 10 is not added to it.
    EXPECT_EQ(atPose->transform().position(), (Vector3{0, 0, 5}));
    EXPECT_EQ(atPose->transform().parent(), &parent.transform());
    EXPECT_EQ(keptLocal->transform().position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(keptWorld->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_FALSE(atPose->activeSelf());
    EXPECT_EQ(atPose->layer(), 5);
    EXPECT_TRUE(atPose->CompareTag("Enemy"));
}

TEST_F(LiveCopy, ComponentOverloadReturnsTheCopysMatchingComponent) {
    GameObject& original = world.Spawn("Original");
    original.AddComponent<test::CallRecorder>();
    auto* link = original.AddComponent<Linked>();
    Linked* copied = engine::Object::Instantiate(*link);
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, link);
    EXPECT_EQ(copied->gameObject().name(), "Original(Clone)");
}

}  // namespace
