// Work cut into parts that its size fixes: every range done once, whole, and
// the results in the ranges' order whatever thread took each and whichever
// finished first.
#include "parallel_parts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace moon {
namespace {

struct PartsCase {
    const char* name;
    int count, partSize, threads;
};
void PrintTo(const PartsCase& c, std::ostream* os) { *os << c.name; }

class PartResults : public testing::TestWithParam<PartsCase> {};

// The first range is held up, as a thread on a busy machine may be: the
// others finish first, and it still comes back first.
TEST_P(PartResults, coverEveryIndexOnceInRangesOfThePartSizeInTheirOrder)
{
    const PartsCase& c = GetParam();
    const std::vector<std::pair<int, int>> ranges =
        partResults(c.count, c.partSize, c.threads, [](int begin, int end) {
            if (begin == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return std::pair{begin, end};
        });
    ASSERT_EQ(int(ranges.size()), (c.count + c.partSize - 1) / c.partSize);
    int next = 0;
    for (const auto& [begin, end] : ranges) {
        EXPECT_EQ(begin, next);
        EXPECT_GT(end, begin);
        EXPECT_LE(end - begin, c.partSize);
        next = end;
    }
    EXPECT_EQ(next, c.count);
}

INSTANTIATE_TEST_SUITE_P(Cut, PartResults,
                         testing::Values(PartsCase{"nothing", 0, 4, 3}, PartsCase{"lessThanAPart", 3, 8, 4},
                                         PartsCase{"wholeParts", 64, 8, 3},
                                         PartsCase{"aShortLastPart", 1001, 16, 6},
                                         PartsCase{"moreThreadsThanParts", 20, 8, 16},
                                         PartsCase{"oneThread", 100, 7, 1}));

// Rows written each by its own call, on any number of threads, are each
// written once.
TEST(RowsOnThreads, writeEveryRowOnce)
{
    for (const int threads : {1, 5}) {
        std::vector<int> written(203, 0);
        rowsOnThreads(int(written.size()), threads, [&](int row) { ++written[row]; });
        EXPECT_EQ(written, std::vector<int>(written.size(), 1)) << threads << " threads";
    }
}

}  // namespace
}  // namespace moon
