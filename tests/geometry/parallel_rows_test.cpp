// Rows spread over threads: the count of rows finished, and how far from the
// top every row is finished, which a writer takes in order.
#include "parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace moon {
namespace {

// The first band is held up, as a thread on a busy machine may be: the rows
// below it finish first, and are told from the top only once it is done.
TEST(RowsInBands, tellTheRowsFromTheTopOnlyOnceEveryRowAboveIsFinished)
{
    constexpr int rows = 1000;
    std::vector<std::atomic<bool>> done(rows);
    int counted = 0, fromTop = 0;
    bool fromTopBehind = false;  // the count ran ahead of the rows from the top
    std::mutex seen;
    rowsInBands(
        rows, 6,
        [&](int row) {
            if (row == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            done[row] = true;
        },
        [&](int finished) {
            const std::lock_guard lock(seen);
            EXPECT_GE(finished, counted);
            counted = finished;
            fromTopBehind = fromTopBehind || counted > fromTop + 8;
        },
        [&](int finished) {
            const std::lock_guard lock(seen);
            EXPECT_GT(finished, fromTop);
            fromTop = finished;
            for (int row = 0; row < finished; ++row)
                ASSERT_TRUE(done[row]) << "row " << row << " told as finished, of " << finished;
        });
    EXPECT_EQ(counted, rows);
    EXPECT_EQ(fromTop, rows);
    EXPECT_TRUE(fromTopBehind);
}

}  // namespace
}  // namespace moon
