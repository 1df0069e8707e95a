#include "parallel_rows.h"

#include "helper_threads.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace moon {

void rowsInBands(int rows, int threads, const std::function<void(int row)>& row, const RowsFinished& rowsFinished)
{
    constexpr int bandRows = 8;
    std::atomic<int> nextRow{0};
    std::atomic<int> finished{0};
    std::mutex reporting;
    const auto work = [&] {
        for (int first = nextRow.fetch_add(bandRows); first < rows; first = nextRow.fetch_add(bandRows)) {
            const int end = std::min(rows, first + bandRows);
            for (int i = first; i < end; ++i)
                row(i);
            finished += end - first;
            if (rowsFinished) {
                const std::lock_guard lock(reporting);
                rowsFinished(finished);
            }
        }
    };

    runOnHelpers(std::min(threads, (rows + bandRows - 1) / bandRows) - 1, work);
}

}  // namespace moon
