// Every moon-develop example of --help, the man page and the README, run as
// written on the sample photographs: each succeeds without a warning, and each
// registration it reports is the true geometry of a sample.
#include "develop_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>

// Cases print as the command they run.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << text.toStdString();
}
QT_END_NAMESPACE

namespace moon {
namespace {

QString readText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The samples' true geometry (samples/README.md): scale and rotation in degrees.
struct SampleGeometry {
    double scale;
    double rotationDeg;
};
constexpr SampleGeometry samples[] = {{500, 0}, {480, 177}, {800, 0}};

bool isASample(double scale, double rotationDeg)
{
    for (const SampleGeometry& s : samples)
        if (std::abs(scale - s.scale) < 0.01 * s.scale && std::abs(rotationDeg - s.rotationDeg) < 0.5)
            return true;
    return false;
}

// The moon-develop commands of --help's examples.
QStringList helpExamples()
{
    const QString help = runDevelop({"--help"}).out;
    QStringList commands;
    for (const QString& line : help.mid(help.indexOf("\nExamples:\n")).split('\n'))
        if (line.startsWith("  moon-develop "))
            commands.append(line.trimmed());
    return commands;
}

// The README's moon-develop commands on the samples, continuation lines joined.
QStringList readmeExamples()
{
    QStringList commands;
    QString command;
    bool inCode = false;
    for (const QString& line : readText(QStringLiteral(MOON_SOURCE_DIR "/README.md")).split('\n')) {
        if (line.startsWith("```")) {
            inCode = !inCode;
            continue;
        }
        if (!inCode)
            continue;
        if (!command.isEmpty() || line.startsWith("build/cli/moon-develop ") || line.startsWith("moon-develop "))
            command += line.endsWith('\\') ? line.chopped(1) : line;
        if (!command.isEmpty() && !line.endsWith('\\')) {
            if (command.contains("samples/") || command.contains("--print-view-centre"))
                commands.append(command.simplified());
            command.clear();
        }
    }
    return commands;
}

class Examples : public testing::TestWithParam<QString> {};

TEST_P(Examples, runAsWrittenOnTheSamplesAndGiveTheirRegistration)
{
    // The samples, and moon-develop both on the PATH and where the README calls it.
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("samples");
    QDir(folder.path()).mkpath("build/cli");
    for (const QString& name : QDir(QStringLiteral(MOON_SAMPLES_DIR)).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QStringLiteral(MOON_SAMPLES_DIR "/") + name, folder.filePath("samples/" + name)));
    ASSERT_EQ(symlink(MOON_DEVELOP_BINARY, QFile::encodeName(folder.filePath("build/cli/moon-develop")).constData()), 0);

    const QString path = folder.filePath("build/cli") + ":" + qEnvironmentVariable("PATH");
    const Outcome example = runProgram("/bin/sh", {"-c", "PATH=\"$0\" && " + GetParam(), path}, folder.path());
    EXPECT_EQ(example.exitCode, 0) << example.err.toStdString();
    EXPECT_FALSE(example.err.contains("warning")) << example.err.toStdString();

    // Registrations as text on stdout, or as JSON there or in a file it wrote.
    int registrations = 0;
    static const QRegularExpression text("registration: scale ([0-9.e+-]+) px per Moon radius, rotation ([0-9.e+-]+) deg");
    for (auto match = text.globalMatch(example.out); match.hasNext(); ++registrations) {
        const QRegularExpressionMatch m = match.next();
        EXPECT_TRUE(isASample(m.captured(1).toDouble(), m.captured(2).toDouble())) << m.captured(0).toStdString();
    }
    QString json = example.out;
    for (QDirIterator it(folder.path(), {"*.jsonl"}, QDir::Files); it.hasNext();)
        json += readText(it.next());
    for (const QString& line : json.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject registration = QJsonDocument::fromJson(line.toUtf8()).object()["registration"].toObject();
        if (registration.isEmpty())
            continue;
        ++registrations;
        EXPECT_TRUE(isASample(registration["scale"].toDouble(), registration["rotationDeg"].toDouble()))
            << line.toStdString();
    }
    if (!GetParam().contains("--print-view-centre")) {
        EXPECT_GT(registrations, 0) << example.out.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Help, Examples, testing::ValuesIn(helpExamples()));
INSTANTIATE_TEST_SUITE_P(Readme, Examples, testing::ValuesIn(readmeExamples()));

#ifdef MOON_MAN_PAGE
// The man page as groff renders it, wide enough that no example wraps: every
// option of --help starts an item of its own, every example stands on its line.
TEST(ManPage, showsEveryOptionAsAnItemAndEveryExampleOnItsLine)
{
    const Outcome page = runProgram("/bin/sh", {"-c", "gzip -dc \"$0\" | groff -man -Tutf8 -P-cbou -rLL=200n", MOON_MAN_PAGE});
    ASSERT_EQ(page.exitCode, 0) << page.err.toStdString();
    const QString help = runDevelop({"--help"}).out;
    static const QRegularExpression option("^  (--[a-z0-9-]+)", QRegularExpression::MultilineOption);
    int options = 0;
    for (auto match = option.globalMatch(help); match.hasNext(); ++options) {
        const QString name = match.next().captured(1);
        EXPECT_TRUE(QRegularExpression("\n {7}" + QRegularExpression::escape(name) + "\\b").match(page.out).hasMatch())
            << name.toStdString();
    }
    EXPECT_GT(options, 20);
    const QStringList lines = page.out.split('\n');
    for (const QString& example : helpExamples())
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.trimmed() == example; }))
            << example.toStdString();
}
#endif

TEST(ExampleLists, holdEveryKindOfRun)
{
    EXPECT_GE(helpExamples().size(), 6);
    EXPECT_GE(readmeExamples().size(), 4);
}

}  // namespace
}  // namespace moon
