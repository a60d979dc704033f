/*
 * Checks the transform tree and the searches that walk it: parenting, sibling order, world poses,
 * change tracking, and lookups by type, path and tag. Many tests write to a parent and then read a
 * descendant, because a pose kept from an earlier read has to follow writes made above it. The
 * expected positions can be worked out by hand by applying the local scale, then the rotation,
 * then the translation, from the child upwards. MakeTree builds the shared tree for the search
 * tests, with one inactive branch.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using testing::ElementsAre;
using testing::HasSubstr;

// An interface outside the engine's classes, used to show that searches accept such a type too.
struct Tagged {
    virtual ~Tagged() = default;
};
class Part : public engine::Behaviour, public Tagged {};

class Hierarchy : public testing::Test {
protected:
    // Root
    //   A (inactive)
    //     A1
    //   B
    GameObject& MakeTree() {
        GameObject& root = world.Spawn("Root");
        GameObject& a = world.Spawn("A");
        GameObject& a1 = world.Spawn("A1");
        GameObject& b = world.Spawn("B");
        a.transform().SetParent(&root.transform());
        a1.transform().SetParent(&a.transform());
        b.transform().SetParent(&root.transform());
        // Parts are added in the order B, A1, A, Root, unlike both the tree order and the order of
        // the objects, so a test can tell which order a search follows.
        for (GameObject* o : {&b, &a1, &a, &root})
            o->AddComponent<Part>()->SetName(o->name());
        // This makes A1 inactive in the hierarchy as well, although its own flag is untouched.
        a.SetActive(false);
        return root;
    }
    test::TestWorld world;
};

std::vector<std::string> Names(const std::vector<Part*>& parts) {
    std::vector<std::string> names;
    for (Part* p : parts)
        names.push_back(p->name());
    return names;
}

TEST_F(Hierarchy, SearchesGoSelfFirstThenChildrenDepthFirstInSiblingOrder) {
    GameObject& root = MakeTree();
    std::vector<Part*> parts;
    root.GetComponentsInChildren(parts, true);
    EXPECT_THAT(Names(parts), ElementsAre("Root", "A", "A1", "B"));
    // The call replaces what the vector held. Without the flag the whole branch under A is left
    // out.
    root.GetComponentsInChildren(parts);
    EXPECT_THAT(Names(parts), ElementsAre("Root", "B"));
    // Inactive objects are passed over on the way up.
    EXPECT_EQ(root.transform().Find("A/A1")->gameObject().GetComponentInParent<Part>()->name(), "Root");
    // The search starts at the object itself, so A1's own part is found once inactive objects are
    // allowed.
    EXPECT_EQ(root.transform().Find("A/A1")->gameObject().GetComponentInParent<Part>(true)->name(), "A1");
    std::vector<Tagged*> byInterface;
    // Counts the part on B itself and the one on Root.
    root.transform().Find("B")->gameObject().GetComponentsInParent(byInterface);
    EXPECT_EQ(byInterface.size(), 2u);
}

TEST_F(Hierarchy, FindObjectOfTypeAndFindWithTagGoInCreationOrder) {
    GameObject& root = MakeTree();
    std::vector<Part*> parts;
    engine::Object::FindObjectsOfType(parts);
    EXPECT_THAT(Names(parts), ElementsAre("B", "Root"));
    engine::Object::FindObjectsOfType(parts, true);
    EXPECT_THAT(Names(parts), ElementsAre("B", "A1", "A", "Root"));
    // The single search returns the first active match in creation order, which is B's part.
    EXPECT_EQ(engine::Object::FindObjectOfType<Tagged>(), static_cast<Tagged*>(parts[0]));

    // A1 is older than B and now has the same tag, but FindWithTag passes over it because it is
    // inactive.
    root.transform().Find("A/A1")->gameObject().SetTag("Boss");
    GameObject::Find("Root/B")->SetTag("Boss");
    EXPECT_EQ(GameObject::FindWithTag("Boss")->name(), "B");
    EXPECT_EQ(GameObject::Find("A1"), nullptr);  // inactive
    EXPECT_EQ(GameObject::Find("B")->name(), "B");
}

TEST_F(Hierarchy, WorldPoseComposesThroughParents) {
    GameObject& parent = world.Spawn("Parent");
    GameObject& child = world.Spawn("Child");
    parent.transform().SetPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 0, 1});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0), then
    // moved by (1, 0, 0).
    EXPECT_EQ(child.transform().position(), (Vector3{3, 0, 0}));
    EXPECT_EQ(child.transform().forward(), (Vector3{1, 0, 0}));
    EXPECT_EQ(child.transform().lossyScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(parent.transform().InverseTransformPoint(child.transform().position()), (Vector3{0, 0, 1}));
    // A direction is only rotated and keeps length 1, while a vector is scaled too and becomes 2
    // long. Neither takes the parent's position.
    EXPECT_EQ(parent.transform().TransformDirection({0, 0, 1}), (Vector3{1, 0, 0}));
    EXPECT_EQ(parent.transform().TransformVector({0, 0, 1}), (Vector3{2, 0, 0}));

    // The position is given in world space, so the local value has to undo the parent: (4, 5, 5)
    // turned back is (-5, 5, 4), and halved (-2.5, 2.5, 2).
    child.transform().SetPosition({5, 5, 5});
    EXPECT_EQ(child.transform().position(), (Vector3{5, 5, 5}));
}

TEST_F(Hierarchy, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    GameObject& parent = world.Spawn("Parent");
    parent.transform().SetPosition({0, 10, 0});
    GameObject& kept = world.Spawn("Kept");
    GameObject& local = world.Spawn("Local");
    kept.transform().SetPosition({1, 1, 1});
    local.transform().SetPosition({1, 1, 1});

    kept.transform().SetParent(&parent.transform());
    local.transform().SetParent(&parent.transform(), false);

    EXPECT_EQ(kept.transform().position(), (Vector3{1, 1, 1}));
    // The world y of 1 is kept under a parent at y 10, so the local y becomes 1 - 10 = -9. Local
    // keeps its own y of 1 instead and moves to world y 11.
    EXPECT_EQ(kept.transform().localPosition(), (Vector3{1, -9, 1}));
    EXPECT_EQ(local.transform().position(), (Vector3{1, 11, 1}));
    EXPECT_EQ(parent.transform().childCount(), 2);
    // New children go to the end of the list: Kept has index 0, Local 1.
    EXPECT_EQ(local.transform().GetSiblingIndex(), 1);
    local.transform().SetAsFirstSibling();
    EXPECT_EQ(parent.transform().GetChild(0), &local.transform());
}

TEST_F(Hierarchy, ParentingUnderItsOwnChildIsRefused) {
    GameObject& root = MakeTree();
    Transform* a1 = root.transform().Find("A/A1");
    // This would close a loop in the tree. The call leaves the parent as it was and logs an error
    // naming the object.
    root.transform().SetParent(a1);
    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("'Root'")));
}

TEST_F(Hierarchy, ChangeVersionGrowsWhenTheTransformOrAParentIsWritten) {
    GameObject& parent = world.Spawn("Parent");
    GameObject& child = world.Spawn("Child");
    child.transform().SetParent(&parent.transform());
    const auto before = child.transform().changeVersion();
    // The child is not written here, yet its version must grow because its world pose changes.
    // Tests compare versions by size and do not rely on the amount.
    parent.transform().SetPosition({1, 0, 0});
    const auto afterParent = child.transform().changeVersion();
    child.transform().SetParent(nullptr);
    EXPECT_GT(afterParent, before);
    EXPECT_GT(child.transform().changeVersion(), afterParent);
}

TEST_F(Hierarchy, AWorldPoseReadEarlierFollowsEveryChangeAboveIt) {
    // Root (1, 0, 0) / Mid (0, 2, 0) / Leaf (0, 0, 3), and Other at (0, 10, 0); the leaf is read after each
    // change, so that a pose kept from an earlier read would show.
    Transform& root = world.Spawn("Root").transform();
    Transform& mid = world.Spawn("Mid").transform();
    Transform& leaf = world.Spawn("Leaf").transform();
    Transform& other = world.Spawn("Other").transform();
    mid.SetParent(&root, false);
    leaf.SetParent(&mid, false);
    root.SetPosition({1, 0, 0});
    mid.SetLocalPosition({0, 2, 0});
    leaf.SetLocalPosition({0, 0, 3});
    other.SetPosition({0, 10, 0});
    EXPECT_EQ(leaf.position(), (Vector3{1, 2, 3}));

    root.SetPosition({5, 0, 0});
    EXPECT_EQ(leaf.position(), (Vector3{5, 2, 3}));
    // The leaf's offset from the root, (0, 2, 3), turns to (3, 2, 0) and is added to (5, 0, 0).
    root.SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(leaf.position(), (Vector3{8, 2, 0}));
    EXPECT_EQ(leaf.forward(), (Vector3{1, 0, 0}));
    // Mid's scale doubles the leaf's offset from 3 to 6, so x becomes 5 + 6 = 11. Mid's own
    // position is not affected by it.
    mid.SetLocalScale({2, 2, 2});
    EXPECT_EQ(leaf.position(), (Vector3{11, 2, 0}));
    EXPECT_EQ(leaf.lossyScale(), (Vector3{2, 2, 2}));
    // The point lies 2 above the leaf in world space, which is 1 in the leaf's doubled scale.
    EXPECT_EQ(leaf.InverseTransformPoint({11, 4, 0}), (Vector3{0, 1, 0}));
    // Mid keeps its local values, so the root's yaw drops out and the leaf is at 10 + 2 = 12 in y
    // and 2 * 3 = 6 in z.
    mid.SetParent(&other, false);
    EXPECT_EQ(leaf.position(), (Vector3{0, 12, 6}));
    EXPECT_EQ(leaf.forward(), (Vector3{0, 0, 1}));
    EXPECT_EQ(leaf.localToWorldMatrix().MultiplyPoint3x4({0, 0, 1}), (Vector3{0, 12, 8}));
    other.SetLocalRotation(Quaternion::Euler(0, 0, 90));  // rolls +y onto -x
    EXPECT_EQ(leaf.position(), (Vector3{-2, 10, 6}));
    // Detached with its world pose kept, the leaf must no longer follow its former ancestors.
    leaf.SetParent(nullptr, true);
    other.SetPosition({0, 0, 0});
    EXPECT_EQ(leaf.position(), (Vector3{-2, 10, 6}));
}

// Rotations can be read without the matrices (as a chain of bones is turned bone by bone); a position or
// matrix read after that still follows every write above it.
TEST_F(Hierarchy, PositionsReadAfterRotationOnlyReadsFollowEveryWriteAbove) {
    Transform& root = world.Spawn("Root").transform();
    Transform& mid = world.Spawn("Mid").transform();
    Transform& leaf = world.Spawn("Leaf").transform();
    mid.SetParent(&root, false);
    leaf.SetParent(&mid, false);
    mid.SetLocalPosition({0, 0, 1});
    leaf.SetLocalPosition({0, 0, 2});
    EXPECT_EQ(leaf.position(), (Vector3{0, 0, 3}));

    root.SetRotation(Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(leaf.forward(), (Vector3{1, 0, 0}));  // rotations refreshed, matrices not yet
    // Written while the rotations are fresh and the matrices are not. The move must still reach
    // the positions read further down.
    root.SetPosition({0, 5, 0});
    EXPECT_EQ(mid.rotation(), Quaternion::Euler(0, 90, 0));
    // A world rotation of 180 under a parent at 90 is stored as a local 90.
    mid.SetRotation(Quaternion::Euler(0, 180, 0));  // through the parent's rotation alone
    EXPECT_EQ(leaf.forward(), (Vector3{0, 0, -1}));
    // Mid's local (0, 0, 1) turns to (1, 0, 0) and rises by 5 with the root; the leaf's 2 units
    // then point along -z.
    EXPECT_EQ(leaf.position(), (Vector3{1, 5, -2}));
    EXPECT_EQ(mid.position(), (Vector3{1, 5, 0}));
    EXPECT_EQ(mid.InverseTransformPoint({1, 5, -2}), (Vector3{0, 0, 2}));

    root.SetLocalScale({2, 2, 2});
    EXPECT_EQ(leaf.lossyScale(), (Vector3{2, 2, 2}));
    mid.SetLocalPosition({0, 0, 0});
    // With mid at the root's position, the leaf sits 2 * 2 = 4 along -z, and the point 1 further
    // in its space adds 2 more.
    EXPECT_EQ(leaf.TransformPoint({0, 0, 1}), (Vector3{0, 5, -6}));
    EXPECT_EQ(root.TransformPoint({0, 0, 1}), (Vector3{2, 5, 0}));
}

TEST_F(Hierarchy, TakeChangedListsEachTransformWrittenOrBelowAWriteOnce) {
    Transform& root = world.Spawn("Root").transform();
    Transform& mid = world.Spawn("Mid").transform();
    Transform& leaf = world.Spawn("Leaf").transform();
    Transform& other = world.Spawn("Other").transform();
    mid.SetParent(&root);
    leaf.SetParent(&mid);
    other.SetPosition({1, 0, 0});
    std::vector<Transform*> changed;
    // Takes out the changes made while setting up, so the next call reports just the writes below.
    Transform::TakeChanged(changed);

    mid.SetLocalPosition({0, 1, 0});
    mid.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    leaf.SetLocalPosition({0, 0, 1});
    Transform::TakeChanged(changed);
    // Mid was written twice, and the leaf was both written and below a write, yet each appears
    // once. The root is above the writes and is not listed.
    EXPECT_THAT(changed, testing::UnorderedElementsAre(&mid, &leaf));
    Transform::TakeChanged(changed);
    EXPECT_THAT(changed, testing::IsEmpty());

    (void)leaf.position();  // a pose read and cached before the next write changes nothing here
    root.SetPosition({0, 0, 5});
    // The leaf is below the root's write but must be dropped from the list, or the caller would
    // get a pointer to a destroyed transform.
    engine::Object::DestroyImmediate(&leaf.gameObject());
    Transform::TakeChanged(changed);
    EXPECT_THAT(changed, testing::UnorderedElementsAre(&root, &mid));
}

TEST_F(Hierarchy, LookAtTurnsForwardToTheTarget) {
    GameObject& eye = world.Spawn("Eye");
    eye.transform().SetPosition({0, 0, 0});
    eye.transform().LookAt(Vector3{5, 0, 0});
    EXPECT_EQ(eye.transform().forward(), (Vector3{1, 0, 0}));
    eye.transform().LookAt(Vector3{0, 0, 0});  // its own position: no change
    EXPECT_EQ(eye.transform().forward(), (Vector3{1, 0, 0}));
}

TEST_F(Hierarchy, LayerOutsideTheRangeIsRefused) {
    GameObject& object = world.Spawn("A");
    object.SetLayer(31);
    // 31 is the highest layer accepted. The refused call keeps the earlier layer and logs the
    // number it was given.
    object.SetLayer(32);
    EXPECT_EQ(object.layer(), 31);
    EXPECT_THAT(world.log().Errors(), ElementsAre(HasSubstr("32")));
}

}  // namespace
