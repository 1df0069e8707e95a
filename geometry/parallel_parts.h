// Work cut into parts that its size alone fixes, spread over threads: each
// part is done whole on one thread, and the parts' results come back in their
// order, so that what is made of them, sums added part by part in that order
// too, is the same on any number of threads.
#pragma once

#include "helper_threads.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace moon {

// Runs work(begin, end) for the consecutive ranges of at most `partSize`
// (at least 1) that cover 0 .. count - 1, on up to `threads` threads, the
// caller's among them, each taking the next range not yet taken.
template <class Work>
void forEachPart(int count, int partSize, int threads, const Work& work)
{
    const int parts = count > 0 ? (count + partSize - 1) / partSize : 0;
    std::atomic<int> next{0};
    runOnHelpers(std::min(threads, parts) - 1, [&] {
        for (int part = next++; part < parts; part = next++)
            work(part * partSize, std::min(count, (part + 1) * partSize));
    });
}

// The results of work(begin, end) over those ranges, in the ranges' order.
// Each part writes only its own element (so not one of a std::vector<bool>).
template <class Work>
auto partResults(int count, int partSize, int threads, const Work& work)
{
    std::vector<decltype(work(0, 0))> results(count > 0 ? (count + partSize - 1) / partSize : 0);
    forEachPart(count, partSize, threads,
                [&](int begin, int end) { results[begin / partSize] = work(begin, end); });
    return results;
}

// The rows 0 .. rows - 1 of an image each made by row(r), which writes only
// row r's pixels, in bands spread over `threads` threads.
template <class Row>
void rowsOnThreads(int rows, int threads, const Row& row)
{
    forEachPart(rows, 8, threads, [&](int begin, int end) {
        for (int r = begin; r < end; ++r)
            row(r);
    });
}

}  // namespace moon
