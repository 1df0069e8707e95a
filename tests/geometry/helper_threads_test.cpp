// Helper threads kept between calls: each call's work runs on the caller and
// on that many helpers at once, and a later call finds the same threads.
#include "helper_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <latch>
#include <mutex>
#include <set>
#include <thread>

namespace moon {
namespace {

// The threads that ran one call's work; every one waits until all have
// started, so the call needs that many threads at once.
std::set<std::thread::id> threadsOfACall(int helpers)
{
    std::latch started(std::max(0, helpers) + 1);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    runOnHelpers(helpers, [&] {
        {
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        started.arrive_and_wait();
    });
    return threads;
}

TEST(HelperThreads, runTheWorkOnTheCallerAndEachHelperAtOnceAndStayForTheNextCall)
{
    const std::set<std::thread::id> first = threadsOfACall(3);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_TRUE(first.count(std::this_thread::get_id()));
    EXPECT_EQ(threadsOfACall(3), first);
    const std::set<std::thread::id> fewer = threadsOfACall(1);
    EXPECT_EQ(fewer.size(), 2u);
    EXPECT_TRUE(std::includes(first.begin(), first.end(), fewer.begin(), fewer.end()));
    EXPECT_EQ(threadsOfACall(0), std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(threadsOfACall(-2), std::set<std::thread::id>{std::this_thread::get_id()});
}

}  // namespace
}  // namespace moon
