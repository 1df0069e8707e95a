#include "progress_bar.h"

#include "picture_files.h"

#include <string>

namespace moon {

RowsFinished progressBar(int rows, const std::string& label)
{
    // Into a file or a pipe, a line per tenth: a log holds no carriage returns.
    // Rows finish in bands, so one report can pass more than one tenth: each
    // is told. Standard error is reached through the image libraries'
    // silence, which a photo read ahead or a map written on another thread
    // may hold.
    if (!standardErrorIsTerminal())
        return [rows, label, shown = -1](int finished) mutable {
            const int tenth = static_cast<int>(finished * 10LL / rows);
            while (shown < tenth)
                printToStandardError(label + std::to_string(++shown * 10) + "%\n");
        };
    return [rows, label, shown = -1](int finished) mutable {
        const int percent = static_cast<int>(finished * 100LL / rows);
        if (percent == shown)
            return;
        shown = percent;
        constexpr int barWidth = 40;
        const int filled = percent * barWidth / 100;
        const std::string bar = std::string(filled, '#') + std::string(barWidth - filled, '.');
        const std::string number = std::to_string(percent);
        printToStandardError("\r" + label + "[" + bar + "] " + std::string(3 - number.size(), ' ') + number + "%"
                             + (finished == rows ? "\n" : ""));
    };
}

}  // namespace moon
