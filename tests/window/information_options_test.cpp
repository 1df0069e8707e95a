// moon-unfold --help and --version print and exit: run as installed, without
// any screen to open a window on, which would make the program fail.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace moon {
namespace {

struct InformationCase {
    const char* option;
    const char* printedStart;
};
void PrintTo(const InformationCase& c, std::ostream* out)
{
    *out << c.option;
}

class InformationOption : public testing::TestWithParam<InformationCase> {};

TEST_P(InformationOption, printsAndExitsWithoutOpeningTheWindow)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* screen : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(screen);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(MOON_UNFOLD, {GetParam().option});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    EXPECT_TRUE(printed.startsWith(GetParam().printedStart)) << printed.toStdString();
    EXPECT_TRUE(printed.endsWith('\n'));
}

INSTANTIATE_TEST_SUITE_P(Options, InformationOption,
                         testing::Values(InformationCase{"--help", "Usage: moon-unfold"},
                                         InformationCase{"-h", "Usage: moon-unfold"},
                                         InformationCase{"--version", "moon-unfold " MOON_VERSION "\n"},
                                         InformationCase{"-v", "moon-unfold " MOON_VERSION "\n"}));

}  // namespace
}  // namespace moon
