/*
 * Runs a table of typed names through foldName and compares the results byte for byte, covering
 * letter case, accents, punctuation, blanks and text that has to pass through unchanged.
 */
#include "name_folding.h"

#include <gtest/gtest.h>

namespace moon {
namespace {

struct FoldCase {
    const char* name;
    const char* typed;
    const char* folded;
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.name; }

class FoldName : public testing::TestWithParam<FoldCase> {};

TEST_P(FoldName, givesTheFormLookupsCompare)
{
    EXPECT_EQ(foldName(GetParam().typed), GetParam().folded);
}

// A hyphen turns into a blank, but an apostrophe or a stop vanishes without one. In the broken
// case C3 lacks its second byte and A0 its first, and both must survive.
constexpr FoldCase foldCases[] = {
    {"plain", "Tycho", "tycho"},
    {"upperCase", "THEOPHILUS", "theophilus"},
    {"latin1Accents", "Ångström", "angstrom"},
    {"latinExtendedA", "Bečvář", "becvar"},
    {"polish", "Armiński", "arminski"},
    {"ligatureAndSharpS", "Æßœ", "aessoe"},
    {"hyphenAsBlank", "Al-Biruni", "al biruni"},
    {"apostropheAndStopDropped", "C. Herschel's", "c herschels"},
    {"blankRunsAndEnds", "  Lambert \t A ", "lambert a"},
    {"beyondLatinKept", "Кратер", "Кратер"},
    {"signsAreNotLetters", "a×b", "a×b"},
    {"brokenUtf8BytesKept", "a\xC3 \xA0" "z", "a\xC3 \xA0" "z"},
    {"empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Names, FoldName, testing::ValuesIn(foldCases));

}  // namespace
}  // namespace moon
