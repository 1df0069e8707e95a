// Numbers as the boxes of the window hold them: reading a text, rounding to the
// 16-bit integers of pixel positions and sizes, and writing a number back as text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace moon {

// Reads the longest leading decimal number of `text` after dropping every blank,
// tab and line feed: optional sign, digits, optional "." and fraction, optional
// exponent. Whatever follows is ignored; a text without such a number reads as 0.
// The decimal point is "." whatever the locale. `text` is UTF-8; the full-width
// forms a Japanese input method types ("６．３", "－７", "＋", "ｅ", the
// ideographic space) and the minus sign U+2212 read as the ASCII characters
// they stand for. Never fails; a number too large for a double reads as plus
// or minus infinity.
double readNumber(std::string_view text);

// `text` (UTF-8) with each of the forms readNumber reads as ASCII replaced by
// the ASCII character it stands for: "－６．３" becomes "-6.3".
std::string withAsciiForms(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
// Empty when the result lies outside -32768..32767 or `value` is not a number.
std::optional<std::int16_t> roundToInt16(double value);

// 16-bit signed sum and difference; empty when the result leaves the 16-bit range.
std::optional<std::int16_t> add16(std::int16_t a, std::int16_t b);
std::optional<std::int16_t> subtract16(std::int16_t a, std::int16_t b);

// The text a box shows for a number: whole numbers as plain integers ("123",
// "-10", "0"), other values with at most seven significant digits; no leading
// blank, "." as the decimal point.
std::string numberText(double value);

}  // namespace moon
