#include "degree.h"
#include "numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace moon {
namespace {

struct ReadCase {
    const char* text;
    double expected;
};

// The text as a test name can show it: blanks as "_", tabs and line feeds as
// "\t" and "\n", nothing as "(empty)".
void PrintTo(const ReadCase& c, std::ostream* out)
{
    std::string shown;
    for (const char ch : std::string(c.text))
        shown += ch == ' ' ? std::string("_") : ch == '\t' ? std::string("\\t") : ch == '\n' ? std::string("\\n")
                                                                                 : std::string(1, ch);
    *out << (shown.empty() ? "(empty)" : shown) << " reads " << c.expected;
}

class ReadNumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadNumber, takesTheLongestLeadingDecimalNumber)
{
    EXPECT_EQ(readNumber(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber, testing::Values(
    ReadCase{"  -1.5e2xyz", -150},
    ReadCase{"", 0},
    ReadCase{"abc", 0},
    ReadCase{"+", 0},
    ReadCase{".", 0},
    ReadCase{"-", 0},
    ReadCase{"1 2", 12},
    ReadCase{"\t-\n1\t.\n5 ", -1.5},
    ReadCase{"-13.9", -13.9},
    ReadCase{"-52.0", -52.0},
    ReadCase{"+7", 7},
    ReadCase{".5", 0.5},
    ReadCase{"5.", 5},
    ReadCase{"1e", 1},
    ReadCase{"1e+", 1},
    ReadCase{"2E-1x", 0.2},
    ReadCase{"1,5", 1},
    ReadCase{"12abc3", 12},
    ReadCase{"0x10", 0},
    ReadCase{"inf", 0},
    ReadCase{"nan", 0},
    ReadCase{"1e400", std::numeric_limits<double>::infinity()},
    ReadCase{"-1e400", -std::numeric_limits<double>::infinity()},
    ReadCase{"1e-400", 0}));

// What a Japanese input method types reads as the ASCII it stands for; what
// follows the number is still ignored and a text without one still reads 0.
INSTANTIATE_TEST_SUITE_P(FullWidth, ReadNumber, testing::Values(
    ReadCase{"６．３", 6.3},
    ReadCase{"－７", -7},
    ReadCase{"−７.０６７", -7.067},
    ReadCase{"＋１２", 12},
    ReadCase{"２ｅ３", 2000},
    ReadCase{"２Ｅ－１", 0.2},
    ReadCase{"　－６．８　", -6.8},
    ReadCase{"１　２", 12},
    ReadCase{"-6.3", -6.3},
    ReadCase{"７００ピクセル", 700},
    ReadCase{"１，５", 1},
    ReadCase{"ａｂｃ", 0},
    ReadCase{"－", 0},
    ReadCase{"東経", 0}));

TEST(WithAsciiForms, replacesTheFullWidthFormsAndKeepsEverythingElse)
{
    EXPECT_EQ(withAsciiForms("－６．３ｅ２　東経 -1"), "-6.3e2 東経 -1");
    EXPECT_EQ(withAsciiForms("−７"), "-7");
    EXPECT_EQ(withAsciiForms(""), "");
    EXPECT_EQ(withAsciiForms("\xEF\xBC"), "\xEF\xBC");  // a form cut short stays as it is
}

TEST(ReadNumberLocale, usesThePointWhateverTheLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "de_DE"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(readNumber("-13.9"), -13.9);
    EXPECT_EQ(readNumber("1,5"), 1);
    EXPECT_EQ(numberText(-13.5), "-13.5");
    std::setlocale(LC_ALL, previous.c_str());
}

struct RoundCase {
    double value;
    std::optional<std::int16_t> expected;
};

void PrintTo(const RoundCase& c, std::ostream* out)
{
    *out << c.value << " rounds to ";
    if (c.expected)
        *out << *c.expected;
    else
        *out << "nothing";
}

class RoundToInt16 : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16, roundsHalvesToEvenAndReportsOverflow)
{
    EXPECT_EQ(roundToInt16(GetParam().value), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, RoundToInt16, testing::Values(
    RoundCase{2.5, 2}, RoundCase{3.5, 4}, RoundCase{-2.5, -2}, RoundCase{-3.5, -4},
    RoundCase{700.4, 700}, RoundCase{700.5, 700}, RoundCase{701.5, 702}, RoundCase{-0.4, 0},
    RoundCase{32767.0, 32767}, RoundCase{32767.4, 32767}, RoundCase{32767.5, std::nullopt},
    RoundCase{-32768.0, -32768}, RoundCase{-32768.5, -32768}, RoundCase{-32768.6, std::nullopt},
    RoundCase{1e300, std::nullopt}, RoundCase{-std::numeric_limits<double>::infinity(), std::nullopt},
    RoundCase{std::nan(""), std::nullopt}));

TEST(Int16Arithmetic, reportsSumsAndDifferencesOutsideSixteenBits)
{
    EXPECT_EQ(add16(700, 3), 703);
    EXPECT_EQ(add16(32764, 3), 32767);
    EXPECT_EQ(add16(32765, 3), std::nullopt);
    EXPECT_EQ(add16(-4, 3), -1);
    EXPECT_EQ(subtract16(-32768, 1), std::nullopt);
    EXPECT_EQ(subtract16(100, 250), -150);
}

struct TextCase {
    double value;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* out)
{
    *out << c.value << " shows " << c.expected;
}

class NumberText : public testing::TestWithParam<TextCase> {};

TEST_P(NumberText, writesWholeNumbersPlainAndOthersWithSevenDigits)
{
    EXPECT_EQ(numberText(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, NumberText, testing::Values(
    TextCase{123, "123"}, TextCase{-10, "-10"}, TextCase{0, "0"}, TextCase{-0.0, "0"},
    TextCase{-1, "-1"}, TextCase{599, "599"}, TextCase{123.5f, "123.5"},
    TextCase{1.0 / 3, "0.3333333"}, TextCase{-13.9, "-13.9"}, TextCase{500.50234, "500.5023"},
    TextCase{1234567.8, "1234568"}, TextCase{0.000012345678, "1.234568e-05"}));

TEST(RadPerDeg, isTheDoubleNearestPiOver180AndTheArctangentOfOneOverFortyFive)
{
    EXPECT_EQ(radPerDeg, 0.017453292519943295);
    EXPECT_EQ(radPerDeg, std::atan(1.0) / 45.0);
}

}  // namespace
}  // namespace moon
