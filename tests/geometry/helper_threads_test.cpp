// Helper threads kept between calls: each call's work runs on the caller and
// on that many helpers at once, and a later call finds the same threads.
#include "helper_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <mutex>
#include <new>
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

// The first call asks for more helpers than any other test of the process
// (the unfolding's ask for up to 200), so every thread of the pool ran its
// work; later calls use those threads.
TEST(HelperThreads, runTheWorkOnTheCallerAndEachHelperAtOnceAndStayForTheNextCall)
{
    const std::set<std::thread::id> all = threadsOfACall(256);
    ASSERT_EQ(all.size(), 257u);
    EXPECT_TRUE(all.count(std::this_thread::get_id()));
    for (const int helpers : {3, 1}) {
        const std::set<std::thread::id> some = threadsOfACall(helpers);
        EXPECT_EQ(some.size(), std::size_t(helpers) + 1);
        EXPECT_TRUE(some.count(std::this_thread::get_id()));
        EXPECT_TRUE(std::includes(all.begin(), all.end(), some.begin(), some.end()));
    }
    EXPECT_EQ(threadsOfACall(0), std::set<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(threadsOfACall(-2), std::set<std::thread::id>{std::this_thread::get_id()});
}

// A failed allocation on a helper reaches the caller, once every thread is
// done with the work's data, and the helpers serve the next call.
TEST(HelperThreads, throwWhatTheWorkThrowsToTheCallerWhenAllHaveReturned)
{
    for (const bool onCaller : {false, true}) {
        std::atomic<int> returned{0};
        std::latch started(4);
        const auto caller = std::this_thread::get_id();
        EXPECT_THROW(runOnHelpers(3,
                                  [&] {
                                      started.arrive_and_wait();
                                      if ((std::this_thread::get_id() == caller) == onCaller)
                                          throw std::bad_alloc();
                                      std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                      ++returned;
                                  }),
                     std::bad_alloc);
        EXPECT_EQ(returned, onCaller ? 3 : 1);
    }
    EXPECT_EQ(threadsOfACall(3).size(), 4u);
}

// A call made while another holds every helper does its work on its caller
// alone, without waiting for the other to end (a photograph read ahead while
// one is unfolded); the helpers serve the next call as before.
TEST(HelperThreads, doACallWhileAnotherHoldsEveryHelperOnItsCallerAlone)
{
    constexpr int every = 256;  // as many as the pool has, as the first test makes it
    ASSERT_EQ(threadsOfACall(every).size(), std::size_t(every) + 1);
    std::latch holding(every + 2);
    std::latch release(1);
    std::future<void> first = std::async(std::launch::async, [&] {
        runOnHelpers(every, [&] {
            holding.count_down();
            release.wait();
        });
    });
    holding.arrive_and_wait();
    std::set<std::thread::id> threads;
    std::mutex mutex;
    std::future<void> second = std::async(std::launch::async, [&] {
        runOnHelpers(3, [&] {
            const std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        });
    });
    const bool done = second.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    release.count_down();
    first.get();
    second.get();
    EXPECT_TRUE(done) << "the second call waited for the first";
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threadsOfACall(3).size(), 4u);
}

}  // namespace
}  // namespace moon
