#include "parallel_rows.h"

#include "helper_threads.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace moon {

void rowsInBands(int rows, int threads, const std::function<void(int row)>& row, const RowsFinished& rowsFinished,
                 const RowsFinished& rowsFromTop)
{
    constexpr int bandRows = 8;
    const int bands = (rows + bandRows - 1) / bandRows;
    std::atomic<int> nextBand{0};
    std::atomic<int> finished{0};
    std::mutex reporting;
    std::vector<char> bandFinished(rowsFromTop ? bands : 0);  // under `reporting`
    int unfinished = 0;  // the first band not finished, every band above it finished
    const auto work = [&] {
        for (int band = nextBand++; band < bands; band = nextBand++) {
            const int first = band * bandRows;
            const int end = std::min(rows, first + bandRows);
            for (int i = first; i < end; ++i)
                row(i);
            finished += end - first;
            if (!rowsFinished && !rowsFromTop)
                continue;
            const std::lock_guard lock(reporting);
            if (rowsFinished)
                rowsFinished(finished);
            if (!rowsFromTop)
                continue;
            bandFinished[band] = true;
            const int before = unfinished;
            while (unfinished < bands && bandFinished[unfinished])
                ++unfinished;
            if (unfinished > before)
                rowsFromTop(std::min(rows, unfinished * bandRows));
        }
    };

    runOnHelpers(std::min(threads, bands) - 1, work);
}

}  // namespace moon
