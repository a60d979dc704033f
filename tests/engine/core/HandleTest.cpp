/*
 * Checks that a Handle finds its object through a slot and a generation, so that it turns false
 * once the object is destroyed and stays false after the slot goes to a newer object. The tests
 * name game objects, components, and components seen through an interface unrelated to the
 * engine's classes. They use Destroy where the end-of-frame delay matters and DestroyImmediate
 * where the slot must be free at once. The last test covers instance ids, which are not reused the
 * way slots are.
 */
#include <gtest/gtest.h>

#include "engine/core/Handle.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Handle;

// Shares no base with Behaviour, so a pointer to it addresses another part of a Marked object than
// a Behaviour pointer does.
struct Marker {
    virtual ~Marker() = default;
};
class Marked : public engine::Behaviour, public Marker {};

class HandleTest : public testing::Test {
protected:
    test::TestWorld world;
};

TEST_F(HandleTest, TestsFalseOnlyAfterTheEndOfTheFrameOfDestroy) {
    GameObject& object = world.Spawn("A");
    Handle<GameObject> handle(&object);
    // The transform goes with its game object, so its handle must turn false in the same frame.
    Handle<engine::Transform> transform(&object.transform());
    bool aliveLaterInFrame = false;
    world.Spawn<test::CallRecorder>("Destroyer").onCall = [&](test::CallRecorder&,
                                                              std::string_view callback) {
        // The handle still resolves later in this frame; the object ends after LateUpdate, before
        // Step returns.
        if (callback == "Update") engine::Object::Destroy(handle.Get());
        if (callback == "LateUpdate") aliveLaterInFrame = static_cast<bool>(handle);
    };

    world.Step();

    EXPECT_TRUE(aliveLaterInFrame);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(transform);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(HandleTest, OldHandleStaysFalseWhenItsSlotIsReused) {
    GameObject& first = world.Spawn("First");
    Handle<GameObject> old(&first);
    // The object and its transform hold a slot each. The numbers are read before the destroy, and
    // the new object may get either of the two.
    const auto freedSlots =
        std::vector<std::uint32_t>{old.slot(), Handle<engine::Transform>(&first.transform()).slot()};
    engine::Object::DestroyImmediate(&first);

    GameObject& second = world.Spawn("Second");
    Handle<GameObject> fresh(&second);

    EXPECT_TRUE(fresh.slot() == freedSlots[0] || fresh.slot() == freedSlots[1]);
    // Generation 0 is what an empty handle carries, so a live object must never have it.
    EXPECT_NE(fresh.generation(), 0u);
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == fresh);
    EXPECT_EQ(fresh.Get(), &second);
}

// Handles read the table's slots where it last put them; it moves them as it grows.
TEST_F(HandleTest, ResolvesAfterTheObjectTableHasMovedItsSlots) {
    GameObject& first = world.Spawn("First");
    Handle<GameObject> handle(&first);
    std::vector<Handle<GameObject>> later;
    const engine::detail::ObjectSlot* start = engine::detail::g_objectSlots.slots;
    // Spawns until the table's address changes. The upper bound keeps the loop finite if it never
    // does, and the assertion below then fails.
    for (int i = 0; i < 1000000 && engine::detail::g_objectSlots.slots == start; ++i)
        later.emplace_back(&world.Spawn("Later"));
    ASSERT_NE(engine::detail::g_objectSlots.slots, start);
    EXPECT_EQ(handle.Get(), &first);
    EXPECT_EQ(later.back()->name(), "Later");
    // The destroy has to reach the slot at its new place, or the older handle would still test
    // true.
    engine::Object::DestroyImmediate(&first);
    EXPECT_FALSE(handle);
}

TEST_F(HandleTest, NamesAComponentThroughAnInterfaceItImplements) {
    GameObject& object = world.Spawn("A");
    Marked* marked = object.AddComponent<Marked>();
    Handle<Marker> byInterface(static_cast<Marker*>(marked));
    // A handle to a class converts to a handle to its base and names the same component.
    Handle<engine::Behaviour> byBase = Handle<Marked>(marked);

    EXPECT_EQ(byInterface.Get(), static_cast<Marker*>(marked));
    EXPECT_EQ(byBase.Get(), marked);
    engine::Object::DestroyImmediate(marked);
    EXPECT_FALSE(byInterface);
    EXPECT_FALSE(byBase);
}

// A newer object in the freed slot implements the same interface: the old handle must not name it.
TEST_F(HandleTest, InterfaceHandleStaysFalseWhenItsSlotGoesToAnotherImplementer) {
    GameObject& holder = world.Spawn("Holder");
    Marked* first = holder.AddComponent<Marked>();
    Handle<Marker> old(static_cast<Marker*>(first));
    engine::Object::DestroyImmediate(first);

    Marked* reuser = holder.AddComponent<Marked>();
    Handle<Marker> fresh(static_cast<Marker*>(reuser));
    // One component was freed and one added, so the slot must be the same. Otherwise the checks
    // below would pass without testing the generation.
    ASSERT_EQ(fresh.slot(), old.slot());

    EXPECT_FALSE(old);
    EXPECT_EQ(old.Get(), nullptr);
    EXPECT_FALSE(old == fresh);
    EXPECT_EQ(fresh.Get(), static_cast<Marker*>(reuser));
    // Handles of different types are equal when they name the same object, even though the raw
    // pointers may differ.
    EXPECT_TRUE(fresh == Handle<Marked>(reuser));
}

TEST_F(HandleTest, ResetHandleNamesNothingWhileItsObjectLives) {
    Marked& marked = world.Spawn<Marked>("A");
    Handle<Marker> byInterface(static_cast<Marker*>(&marked));
    Handle<Marked> byClass(&marked);

    // Reset empties the handle and leaves the component alone. The result equals a default handle
    // and has generation 0.
    byInterface.Reset();
    byClass.Reset();

    EXPECT_EQ(byInterface.Get(), nullptr);
    EXPECT_EQ(byClass.Get(), nullptr);
    EXPECT_TRUE(byInterface == Handle<Marker>());
    EXPECT_EQ(byClass.generation(), 0u);
}

TEST_F(HandleTest, EmptyHandleNamesNothing) {
    Handle<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty == nullptr);
    EXPECT_EQ(empty.generation(), 0u);
}

TEST(InstanceId, CountsDownFromMinusOneAndIsNeverReused) {
    test::TestWorld world;
    GameObject& a = world.Spawn("A");
    const int first = a.GetInstanceID();
    engine::Object::DestroyImmediate(&a);
    GameObject& b = world.Spawn("B");
    EXPECT_LT(first, 0);
    // Ids keep falling after a destroy, so b gets a lower one than a had. Its transform takes an
    // id of its own, after the game object's.
    EXPECT_LT(b.GetInstanceID(), first);
    EXPECT_LT(b.transform().GetInstanceID(), b.GetInstanceID());
}

}  // namespace
