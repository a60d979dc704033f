/*
 * Checks the static helpers that clear a transform's children, compute the bounds of an object
 * tree and look up components by interface. Each test builds a small hierarchy in a fresh test
 * world and compares the result with hand-placed objects. Inactive objects or disabled renderers
 * are added on purpose, to show that the bounds and the child search skip them.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "game/core/SceneObjectExtensions.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using game::Varnel::SceneObjectExtensions;

// Has no tie to the engine's component types, so a search must get from a component to this
// unrelated base.
struct IUsable {
    virtual ~IUsable() = default;
    virtual void Use() = 0;
};
// Reachable both as a component and as an IUsable; as a concrete class it also serves as a type
// the lookup must refuse.
class Door : public engine::Behaviour, public IUsable {
public:
    void Use() override {}
};
class Lamp : public engine::Behaviour {};

class Extensions : public testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(Extensions, ClearChildrenDestroysEveryChildAtTheEndOfTheFrameAndKeepsTheParent) {
    GameObject& parent = world.Spawn("Parent");
    SceneObjectExtensions::ClearChildren(parent.transform());  // none: nothing happens
    // Handles are used because plain pointers would dangle after the step; a handle turns false
    // once its object is gone.
    std::vector<engine::Handle<GameObject>> children;
    for (const char* name : {"A", "B", "C"}) {
        GameObject& child = world.Spawn(name);
        child.transform().SetParent(&parent.transform());
        children.emplace_back(&child);
    }
    SceneObjectExtensions::ClearChildren(parent.transform());
    // Destruction is deferred, so all three children are still attached until the frame has run.
    EXPECT_EQ(parent.transform().childCount(), 3);
    world.Step();
    EXPECT_EQ(parent.transform().childCount(), 0);
    for (const auto& child : children)
        EXPECT_FALSE(child);
    EXPECT_FALSE(parent.IsDestroyed());
}

TEST_F(Extensions, GlobalBoundsReachTheOriginAndEncloseOnlyActiveEnabledRenderers) {
    GameObject& root = world.Spawn("Root");
    EXPECT_EQ(SceneObjectExtensions::GetGlobalBounds(root), engine::Bounds());  // nothing drawn

    root.transform().SetPosition({100, 0, 100});
    root.AddComponent<engine::Renderer>()->localBounds = engine::Bounds({0, 0, 0}, {2, 2, 2});
    const auto addChild = [&](const char* name, const engine::Vector3& localPosition) -> engine::Renderer& {
        GameObject& child = world.Spawn(name);
        child.transform().SetParent(&root.transform(), false);
        // Set after parenting, so the position is relative to the root: Far ends up at (100, 0,
        // 110).
        child.transform().SetLocalPosition(localPosition);
        auto* renderer = child.AddComponent<engine::Renderer>();
        renderer->localBounds = engine::Bounds({0, 0, 0}, {2, 2, 2});
        return *renderer;
    };
    addChild("Far", {0, 0, 10});
    addChild("Hidden", {900, 0, 0}).gameObject().SetActive(false);
    addChild("Off", {0, 500, 0}).SetEnabled(false);

    const engine::Bounds bounds = SceneObjectExtensions::GetGlobalBounds(root);

    // The root's box spans 99 to 101 in x and z and -1 to 1 in y, and Far stretches z to 111.
    // Taking in the origin pulls the minimum x and z down to 0. Hidden would have pushed x to 1001
    // and Off y to 501.
    EXPECT_EQ(bounds.min(), (engine::Vector3{0, -1, 0}));
    EXPECT_EQ(bounds.max(), (engine::Vector3{101, 1, 111}));
}

TEST_F(Extensions, InterfacesAreFoundInComponentOrderOverActiveChildren) {
    GameObject& root = world.Spawn("Root");
    Door* first = root.AddComponent<Door>();
    root.AddComponent<Lamp>();
    Door* second = root.AddComponent<Door>();
    GameObject& child = world.Spawn("Child");
    child.transform().SetParent(&root.transform());
    Door* inChild = child.AddComponent<Door>();
    GameObject& hidden = world.Spawn("Hidden");
    hidden.transform().SetParent(&root.transform());
    hidden.AddComponent<Door>();
    hidden.SetActive(false);

    // Without the InChildren variant only the root's own components count.
    EXPECT_EQ(SceneObjectExtensions::GetInterfaces<IUsable>(root), (std::vector<IUsable*>{first, second}));
    EXPECT_EQ(SceneObjectExtensions::GetInterfacesInChildren<IUsable>(root),
              (std::vector<IUsable*>{first, second, inChild}));
    EXPECT_EQ(SceneObjectExtensions::GetInterface<IUsable>(root), first);
    EXPECT_EQ(SceneObjectExtensions::GetInterface<IUsable>(world.Spawn<Lamp>("Plain").gameObject()), nullptr);
}

TEST_F(Extensions, ATypeThatIsNotAnInterfaceIsRefused) {
    GameObject& root = world.Spawn("Root");
    // Caught by hand so that the exact message can be compared; FAIL covers the case where nothing
    // is thrown.
    try {
        (void)SceneObjectExtensions::GetInterfaces<Door>(root);
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Specified type is not an interface!");
    }
    // The root has no components at all, so the refusal depends on the requested type and not on
    // what is found.
    EXPECT_THROW((void)SceneObjectExtensions::GetInterfaceInChildren<Lamp>(root), std::invalid_argument);
}

}  // namespace
