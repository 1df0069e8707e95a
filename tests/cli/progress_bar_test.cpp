// The progress told into a log: a line for every tenth, however far apart
// the reports of finished rows come.
#include "progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

namespace moon {
namespace {

// What `report` writes to standard error, with standard error a file.
std::string intoALog(const std::function<void()>& report)
{
    std::FILE* log = std::tmpfile();
    EXPECT_NE(log, nullptr);
    const int kept = ::dup(STDERR_FILENO);
    ::dup2(::fileno(log), STDERR_FILENO);
    report();
    ::dup2(kept, STDERR_FILENO);
    ::close(kept);
    std::string text(std::size_t(std::ftell(log)), '\0');
    std::rewind(log);
    text.resize(std::fread(text.data(), 1, text.size(), log));
    std::fclose(log);
    return text;
}

TEST(ProgressBar, intoALogTellsEveryTenthOnceThoughReportsPassSeveral)
{
    const std::string told = intoALog([] {
        RowsFinished bar = progressBar(200, "photo 1 of 1 ");
        for (const int finished : {0, 5, 19, 81, 82, 150, 200})
            bar(finished);
    });
    std::string expected;
    for (int percent = 0; percent <= 100; percent += 10)
        expected += "photo 1 of 1 " + std::to_string(percent) + "%\n";
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace moon
