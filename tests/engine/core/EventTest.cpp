/*
 * Exercises the event class through its subscribe, raise and unsubscribe calls, mostly by having
 * listeners append to a shared list and comparing the order. The harder cases change the listener
 * list while a raise is walking it: removal, addition, nested raises, exceptions and a destroyed
 * holder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Event.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Event;
using engine::EventToken;
using testing::ElementsAre;
using testing::HasSubstr;

// The recorder subscribes between the two lambdas and keeps its own copy of the arguments, so
// `calls` shows only the first and third.
TEST(Event, CallsListenersInSubscriptionOrderWithTheArguments) {
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("first " + std::to_string(n) + s); });
    test::EventRecorder recorder(event);
    event.Subscribe([&](int n, const std::string&) { calls.push_back("third " + std::to_string(n)); });

    event.Raise(7, "x");

    EXPECT_THAT(calls, ElementsAre("first 7x", "third 7"));
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last(), std::make_tuple(7, std::string("x")));
}

TEST(Event, RaiseCallsThosePresentWhenItBeganMinusThoseRemovedSince) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference and reads it only once
    // the raise begins, after it has been assigned.
    EventToken second;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        // Runs on both raises. The second raise therefore calls the listener added by the first,
        // while the one it adds itself waits in turn.
        event.Subscribe([&] { calls.push_back("added"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.Subscribe([&] { calls.push_back("third"); });

    event.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "third"));
    calls.clear();
    event.Raise();
    EXPECT_THAT(calls, ElementsAre("first", "third", "added"));  // the one added during this raise waits
}

// The trace is 0 from the outer call, then the nested raise gives 1 and 11, then the outer raise
// resumes with 10. The first listener has already been removed by the nested call when the outer
// one removes it again, which must do no harm.
TEST(Event, NestedRaiseRunsInsideTheOuterOne) {
    Event<int> event;
    std::vector<int> calls;
    EventToken self;
    self = event.Subscribe([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) event.Raise(1);
        event.Unsubscribe(self);  // removing itself while running is safe
    });
    event.Subscribe([&](int depth) { calls.push_back(10 + depth); });

    event.Raise(0);

    EXPECT_THAT(calls, ElementsAre(0, 1, 11, 10));
    EXPECT_EQ(event.Count(), 1);
}

// The subscription is tied to `holder`, so no explicit Unsubscribe is needed after its
// destruction.
TEST(Event, ListenerOfADestroyedHolderIsDropped) {
    test::TestWorld world;
    engine::GameObject& holder = world.Spawn("Holder");
    Event<> event;
    int calls = 0;
    event.Subscribe(holder, [&] { ++calls; });
    event.Raise();
    engine::Object::DestroyImmediate(&holder);
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.Empty());
}

TEST(Event, ThrowingListenerIsLoggedAndTheRaiseGoesOn) {
    engine::ScopedLogCapture log;
    Event<> event;
    bool reached = false;
    event.Subscribe([] { throw std::runtime_error("listener broke"); });
    event.Subscribe([&] { reached = true; });
    event.Raise();
    EXPECT_TRUE(reached);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("listener broke")));
}

TEST(Event, UnsubscribeOfAnUnknownTokenReportsFalse) {
    Event<> event;
    const EventToken token = event.Subscribe([] {});
    EXPECT_TRUE(event.Unsubscribe(token));
    EXPECT_FALSE(event.Unsubscribe(token));
    EXPECT_FALSE(event.Unsubscribe(EventToken{}));
}

// Both tokens come from the first subscription of their event, so a counter kept per event would
// make them equal and let `second` drop the wrong listener.
TEST(Event, ATokenOfOneEventNeverRemovesAListenerOfAnother) {
    Event<> first;
    Event<> second;
    int secondCalls = 0;
    const EventToken token = first.Subscribe([] {});
    const EventToken other = second.Subscribe([&] { ++secondCalls; });

    EXPECT_NE(token, other);
    EXPECT_FALSE(second.Unsubscribe(token));
    second.Raise();

    EXPECT_EQ(secondCalls, 1);
    EXPECT_EQ(first.Count(), 1);
}

}  // namespace
