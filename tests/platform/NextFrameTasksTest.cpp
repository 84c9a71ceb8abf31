/*
 * Checks a queue of deferred tasks by setting the engine's static frame count by hand and calling
 * RunDue, which runs the tasks posted in an earlier frame. No world is stepped here, so the count
 * moves where a test assigns it. Each test ends with Time::Reset because that count is shared by
 * the whole process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Time.h"
#include "platform/NextFrameTasks.h"

namespace {

// Frames are the clock's frame count; each block below is one frame's update.
TEST(NextFrameTasksTest, TasksRunOnceOnALaterFrameInOrderAndTheirOwnPostsWait) {
    engine::Time::frameCount = 10;
    rg::NextFrameTasks tasks;
    std::string ran;
    tasks.Post([&] { ran += "a"; });
    tasks.Post([&] {
        ran += "b";
        tasks.Post([&] { ran += "c"; });
    });
    tasks.RunDue();
    EXPECT_EQ(ran, "") << "not in the frame they were posted in";

    engine::Time::frameCount = 11;
    tasks.RunDue();
    EXPECT_EQ(ran, "ab");
    tasks.RunDue();
    EXPECT_EQ(ran, "ab") << "once, and the task posted meanwhile waits for the next frame";

    engine::Time::frameCount = 12;
    tasks.RunDue();
    EXPECT_EQ(ran, "abc");
    EXPECT_TRUE(tasks.empty());
    engine::Time::Reset();
}

TEST(NextFrameTasksTest, ATaskMayEndItsQueueAndClearDropsTheRest) {
    engine::Time::frameCount = 3;
    auto tasks = std::make_unique<rg::NextFrameTasks>();
    int ran = 0;
    tasks->Post([&] {
        ++ran;
        // Destroys the queue from inside its own RunDue, so that call must not touch the queue's
        // members once tasks have started.
        tasks.reset();  // the owner goes while its tasks run
    });
    tasks->Post([&] { ++ran; });
    engine::Time::frameCount = 4;
    tasks->RunDue();
    EXPECT_EQ(ran, 2) << "the due tasks were taken out before the first ran";

    rg::NextFrameTasks dropped;
    dropped.Post([&] { ++ran; });
    dropped.Clear();
    engine::Time::frameCount = 5;
    dropped.RunDue();
    EXPECT_EQ(ran, 2);
    engine::Time::Reset();
}

}  // namespace
