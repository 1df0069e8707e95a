#include "numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace moon {

namespace {

bool isIgnored(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The ASCII character a full-width form stands for, as a Japanese input method
// types digits, signs, the point and the exponent letter: U+FF01..U+FF5E are
// U+0021..U+007E moved up by 0xFEE0, encoded in UTF-8 as EF BC 81..BF and
// EF BD 80..9E. The ideographic space U+3000 (E3 80 80) stands for a blank and
// the minus sign U+2212 (E2 88 92) for "-". `length` gets the bytes the form
// takes; 0 when `text` does not start with one of these forms.
char asciiOfWideForm(std::string_view text, std::size_t& length)
{
    length = 0;
    if (text.size() < 3)
        return 0;
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(text[n]); };
    char ascii = 0;
    if (byte(0) == 0xEF && byte(1) == 0xBC && byte(2) >= 0x81 && byte(2) <= 0xBF)
        ascii = static_cast<char>(byte(2) - 0x81 + 0x21);
    else if (byte(0) == 0xEF && byte(1) == 0xBD && byte(2) >= 0x80 && byte(2) <= 0x9E)
        ascii = static_cast<char>(byte(2) - 0x80 + 0x60);
    else if (byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80)
        ascii = ' ';
    else if (byte(0) == 0xE2 && byte(1) == 0x88 && byte(2) == 0x92)
        ascii = '-';
    if (ascii != 0)
        length = 3;
    return ascii;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::string withAsciiForms(std::string_view text)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t n = 0; n < text.size();) {
        std::size_t length = 0;
        const char c = asciiOfWideForm(text.substr(n), length);
        if (length == 0) {
            ascii.push_back(text[n++]);
        } else {
            ascii.push_back(c);
            n += length;
        }
    }
    return ascii;
}

double readNumber(std::string_view text)
{
    std::string s;
    s.reserve(text.size());
    for (char c : withAsciiForms(text))
        if (!isIgnored(c))
            s.push_back(c);

    // Find the longest prefix of the form [sign] digits [. digits] [e [sign] digits],
    // where at least one digit stands in the mantissa.
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        negativeExponent = j < s.size() && s[j] == '-';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        const std::size_t exponentDigits = j;
        while (j < s.size() && isDigit(s[j]))
            ++j;
        if (j > exponentDigits)
            end = j;
        else
            negativeExponent = false;
    }

    // from_chars reads the unsigned part without any locale; the sign is ours.
    double magnitude = 0.0;
    const char* first = s.data() + mantissaStart;
    if (std::from_chars(first, s.data() + end, magnitude).ec == std::errc::result_out_of_range) {
        // Too large for a double gives infinity, too small gives zero.
        magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -magnitude : magnitude;
}

std::optional<std::int16_t> roundToInt16(double value)
{
    // nearbyint rounds in the current mode, which is round-to-nearest-even.
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0))
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

namespace {

std::optional<std::int16_t> fit16(int value)
{
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::optional<std::int16_t> add16(std::int16_t a, std::int16_t b)
{
    return fit16(int{a} + int{b});
}

std::optional<std::int16_t> subtract16(std::int16_t a, std::int16_t b)
{
    return fit16(int{a} - int{b});
}

std::string numberText(double value)
{
    std::array<char, 64> buffer{};
    char* end;
    if (value == std::trunc(value) && std::fabs(value) < 1e17) {
        // Whole numbers as plain integers; -0 is shown as "0".
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                            static_cast<long long>(value)).ptr;
    } else {
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                            std::chars_format::general, 7).ptr;
    }
    return std::string(buffer.data(), end);
}

}  // namespace moon
