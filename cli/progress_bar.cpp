#include "progress_bar.h"

#include <cstdio>
#include <string>

namespace moon {

RowDone progressBar(int rows)
{
    return [rows, shown = -1](int row) mutable {
        const int percent = static_cast<int>((row + 1) * 100LL / rows);
        if (percent == shown)
            return;
        shown = percent;
        constexpr int barWidth = 40;
        const int filled = percent * barWidth / 100;
        const std::string bar = std::string(filled, '#') + std::string(barWidth - filled, '.');
        std::fprintf(stderr, "\r[%s] %3d%%%s", bar.c_str(), percent, row + 1 == rows ? "\n" : "");
        std::fflush(stderr);
    };
}

}  // namespace moon
