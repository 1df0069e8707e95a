// How far a map is drawn, for a writer that puts its rows on disk while the
// rest are still being drawn on other threads.
#pragma once

#include <condition_variable>
#include <mutex>

namespace moon {

// The rows of a map drawn so far, counted from its top: the drawing raises the
// count, the writer waits for the rows it is to write next.
class RowsDrawn {
public:
    // The rows from the top up to `rows` are drawn; a count below one given
    // before changes nothing.
    void reach(int rows);
    // The map will be drawn no further: waiting ends.
    void abandon();
    // Waits until `rows` rows from the top are drawn: true then, false when
    // the drawing is abandoned first.
    bool await(int rows) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    int rows_ = 0;
    bool abandoned_ = false;
};

}  // namespace moon
