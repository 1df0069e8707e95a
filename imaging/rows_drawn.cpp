#include "rows_drawn.h"

namespace moon {

void RowsDrawn::reach(int rows)
{
    {
        const std::lock_guard lock(mutex_);
        if (rows <= rows_)
            return;
        rows_ = rows;
    }
    changed_.notify_all();
}

void RowsDrawn::abandon()
{
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    changed_.notify_all();
}

bool RowsDrawn::await(int rows) const
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return rows_ >= rows || abandoned_; });
    return rows_ >= rows;
}

}  // namespace moon
