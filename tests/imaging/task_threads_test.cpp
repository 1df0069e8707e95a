// Threads kept for tasks: one thread runs its tasks in the order handed over,
// each result or exception in the task's own future.
#include "task_threads.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace moon {
namespace {

TEST(TaskThreads, runTheTasksInTheirOrderAndGiveEachItsResultOrException)
{
    std::vector<int> ran;
    std::future<int> first, third;
    std::future<void> failing;
    {
        TaskThreads thread(1);
        ASSERT_EQ(thread.count(), 1);
        first = thread.run([&] { ran.push_back(1); return 10; });
        failing = thread.run([&] { ran.push_back(2); throw std::runtime_error("the second"); });
        third = thread.run([&] { ran.push_back(3); return 30; });
    }  // the tasks handed over are run before the thread ends
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first.get(), 10);
    EXPECT_THROW(failing.get(), std::runtime_error);
    EXPECT_EQ(third.get(), 30);
}

}  // namespace
}  // namespace moon
