/*
 * Checks UI events, which call two kinds of receivers: authored bindings, found by component and
 * method name, and listeners added at run time. The fixture registers a Counter component and
 * places one in the world, and Binding builds calls that lead to it. Tests then invoke an event
 * directly, or tap a button, and read what the Counter and the listeners recorded. They cover call
 * order, removal, arguments and receivers that have been destroyed.
 */
#include "engine/ui/UIEvent.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTable.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiWorld.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A scene component that authored bindings call.
class Counter final : public Behaviour {
public:
    int clicks = 0;
    std::vector<bool> values;
    void Count() { ++clicks; }
    void Record(bool value) { values.push_back(value); }
    // Bindings name their method by string, so only methods listed here can be reached; one test
    // relies on Jump being absent.
    static void Fields(FieldTable<Counter>& t) {
        t.Method("Count", &Counter::Count);
        t.Method("Record", &Counter::Record);
    }
};

class UIEventFixture : public UiWorld {
protected:
    // Runs after the UiWorld constructor has reset the runtime, so the target belongs to the new
    // world. The name registered here must match the component name in Binding.
    UIEventFixture() {
        ComponentRegistry::Get().Register<Counter>("UiTestCounter");
        counter = GameObject::Create("Target")->AddComponent<Counter>();
    }
    PersistentCall Binding(const char* method, bool eventArgument = false) {
        PersistentCall call;
        // The handle refers to the game object, not to the Counter; the component is looked up on
        // it by name.
        call.target = Handle<Object>(&counter->gameObject());
        call.component = "UiTestCounter";
        call.method = method;
        // When true the method receives the value passed to Invoke, otherwise the one stored in
        // the call.
        call.eventArgument = eventArgument;
        return call;
    }
    Counter* counter = nullptr;
};

TEST_F(UIEventFixture, RemoveAllListenersKeepsAuthoredBindings) {
    UIEvent<> event;
    event.AddPersistentCall(Binding("Count"));
    int runtime = 0;
    event.AddListener([&] { ++runtime; });
    event.Invoke();
    event.RemoveAllListeners();
    event.Invoke();
    // The binding ran in both invocations, the listener only in the one before the removal.
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(event.persistentCallCount(), 1);
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST_F(UIEventFixture, RemoveListenerTakesOnlyThatOne) {
    UIEvent<> event;
    std::vector<int> calls;
    const EventToken first = event.AddListener([&] { calls.push_back(1); });
    event.AddListener([&] { calls.push_back(2); });
    EXPECT_TRUE(event.RemoveListener(first));
    // A token is used up by its first removal, so a second attempt finds nothing.
    EXPECT_FALSE(event.RemoveListener(first));
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre(2));
}

TEST_F(UIEventFixture, ClickedButtonRunsBindingsBeforeListenersAndRemoveAllKeepsBindings) {
    Button* button = MakeButton("Fire", MakeCanvas("Hud"), {0, 0}, {100, 100});
    button->onClick.AddPersistentCall(Binding("Count"));
    std::vector<int> seen;
    // Records the click count at the moment the listener runs: 1 means the binding came first, 0
    // would mean it came later.
    button->onClick.AddListener([&] { seen.push_back(counter->clicks); });
    script->Tap({50, 50});
    Step(2);
    EXPECT_THAT(seen, ElementsAre(1));  // the binding had already run
    button->onClick.RemoveAllListeners();
    script->Tap({50, 50});
    Step(2);
    // The second tap still reaches the binding, while the list of seen counts no longer grows.
    EXPECT_EQ(counter->clicks, 2);
    EXPECT_THAT(seen, ElementsAre(1));
}

TEST_F(UIEventFixture, BindingCanTakeTheEventsOwnArgument) {
    UIEvent<bool> event;
    event.AddPersistentCall(Binding("Record", true));
    // Its stored value is the opposite of the invoked one, so mixing up the two sources would
    // change the recorded values.
    PersistentCall fixed = Binding("Record");
    fixed.argument = true;
    event.AddPersistentCall(fixed);
    event.Invoke(false);
    EXPECT_THAT(counter->values, ElementsAre(false, true));
}

TEST_F(UIEventFixture, BindingToADestroyedTargetIsLoggedAndSkipped) {
    UIEvent<> event;
    event.AddPersistentCall(Binding("Count"));
    event.AddPersistentCall(Binding("Jump"));
    ScopedLogCapture log;
    event.Invoke();
    // The Counter goes with its game object, so the counter pointer must not be used from here on.
    Object::DestroyImmediate(&counter->gameObject());
    event.Invoke();
    // The first invocation logs just the unknown method, since Count succeeds. The second logs one
    // error per binding, and the Jump binding now reports its target because that is checked
    // before the method.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("no method 'Jump'"), HasSubstr("target is gone"),
                                          HasSubstr("target is gone")));
}

TEST_F(UIEventFixture, ListenerHeldByADestroyedObjectIsDropped) {
    UIEvent<> event;
    GameObject* holder = GameObject::Create("Holder");
    int calls = 0;
    // Passing the holder ties the listener to that object's life, so no token has to be kept for
    // removing it.
    event.AddListener(*holder, [&] { ++calls; });
    Object::DestroyImmediate(holder);
    event.Invoke();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace engine
