/*
 * Checks that functions posted to MainThreadQueue, from other threads too, run at the start of the
 * next frame, ahead of Start. A function posted while the queue is being run waits for the
 * following frame, so a function that posts itself again cannot hold up a frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/TestWorld.h"

namespace {

using test::CallRecorder;
using testing::ElementsAre;

TEST(MainThreadQueue, PostsFromAnotherThreadRunAtTheStartOfTheNextFrame) {
    test::TestWorld world;
    world.Spawn<CallRecorder>("A");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i)
                engine::MainThreadQueue::Post([] { CallRecorder::Record("Queue.Run"); });
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The count is exact only because the threads have been joined: 4 threads times 100 posts.
    EXPECT_EQ(engine::MainThreadQueue::PendingCount(), 400);

    world.Step();

    const auto calls = world.Calls();
    // Awake and OnEnable come from Spawn, then the 400 posts, then Start, Update and LateUpdate.
    // The posts therefore take indexes 2 to 401.
    ASSERT_EQ(calls.size(), 2u + 400u + 3u);
    EXPECT_EQ(calls[2], "Queue.Run");
    EXPECT_EQ(calls[401], "Queue.Run");
    EXPECT_EQ(calls[402], "A.Start");
}

TEST(MainThreadQueue, PostMadeWhileTheQueueRunsWaitsAFrame) {
    test::TestWorld world;
    engine::MainThreadQueue::Post([] {
        CallRecorder::Record("Queue.First");
        engine::MainThreadQueue::Post([] { CallRecorder::Record("Queue.Second"); });
    });
    world.Step();
    EXPECT_THAT(world.Calls(), ElementsAre("Queue.First"));
    world.Step();
    EXPECT_THAT(world.Calls(), ElementsAre("Queue.First", "Queue.Second"));
}

}  // namespace
