// Rows of a raster spread over threads, in bands, with the progress reported
// as the rows finish.
#pragma once

#include <functional>

namespace moon {

// Called with the number of rows finished so far, never decreasing, from one
// thread at a time; the last call reports every row.
using RowsFinished = std::function<void(int rows)>;

// Runs row(i) for every i from 0 to rows - 1 on `threads` threads, each taking
// bands of rows in turn from the top, and reports the rows finished to
// `rowsFinished` and, to `rowsFromTop`, how many rows from the first are all
// finished (a writer takes them in that order; a band held up on a busy
// machine holds that count back, not the other).
// Each row is run once, on whichever thread takes its band, so the result is
// the same for any number of threads when the rows write apart.
void rowsInBands(int rows, int threads, const std::function<void(int row)>& row, const RowsFinished& rowsFinished,
                 const RowsFinished& rowsFromTop = {});

}  // namespace moon
