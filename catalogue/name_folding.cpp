#include "name_folding.h"

#include <cstdint>

namespace moon {
namespace {

// The base letter of U+00C0..U+017F, lower case; '*' where the letter folds to
// two (see ligature) and '-' for × and ÷, which are not letters.
constexpr std::string_view latinBase =
    "aaaaaa*ceeeeiiii"  // U+00C0
    "dnooooo-ouuuuy**"  // U+00D0
    "aaaaaa*ceeeeiiii"  // U+00E0
    "dnooooo-ouuuuy*y"  // U+00F0
    "aaaaaaccccccccdd"  // U+0100
    "ddeeeeeeeeeegggg"  // U+0110
    "gggghhhhiiiiiiii"  // U+0120
    "ii**jjkkklllllll"  // U+0130
    "lllnnnnnnnnnoooo"  // U+0140
    "oo**rrrrrrssssss"  // U+0150
    "ssttttttuuuuuuuu"  // U+0160
    "uuuuwwyyyzzzzzzs";  // U+0170

std::string_view ligature(char32_t c)
{
    switch (c) {
    case 0xC6: case 0xE6: return "ae";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    case 0x132: case 0x133: return "ij";
    case 0x152: case 0x153: return "oe";
    default: return {};
    }
}

constexpr char32_t notUtf8 = 0xFFFD;

// The code point that starts at `at`, and how many bytes it takes; a byte that
// starts no well-formed sequence is one byte of notUtf8.
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length == 0 || at + length > text.size())
        return {notUtf8, 1};
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {notUtf8, 1};
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    return {c, length};
}

}  // namespace

std::string foldName(std::string_view utf8)
{
    std::string folded;
    folded.reserve(utf8.size());
    bool blank = false;
    const auto append = [&](std::string_view piece) {
        if (blank && !folded.empty())
            folded += ' ';
        blank = false;
        folded += piece;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const auto [c, length] = decode(utf8, at);
        const std::string_view original = utf8.substr(at, length);
        at += length;
        if (c == ' ' || c == '\t' || c == '-' || c == 0xA0) {
            blank = true;
        } else if (c == '\'' || c == '.' || c == 0x2019) {
            continue;
        } else if (c >= 'A' && c <= 'Z') {
            append(std::string(1, static_cast<char>(c - 'A' + 'a')));
        } else if (c >= 0xC0 && c <= 0x17F && latinBase[c - 0xC0] == '*') {
            append(ligature(c));
        } else if (c >= 0xC0 && c <= 0x17F && latinBase[c - 0xC0] != '-') {
            append(latinBase.substr(c - 0xC0, 1));
        } else {
            append(original);
        }
    }
    return folded;
}

}  // namespace moon
