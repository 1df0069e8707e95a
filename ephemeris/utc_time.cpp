#include "utc_time.h"

#include <cctype>
#include <charconv>

namespace moon {

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `width` decimal digits at `pos` and moves past them.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t width, int& value)
{
    if (text.size() < pos + width)
        return false;
    for (std::size_t k = pos; k < pos + width; ++k)
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return false;
    std::from_chars(text.data() + pos, text.data() + pos + width, value);
    pos += width;
    return true;
}

bool readChar(std::string_view text, std::size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

}  // namespace

bool isRealUtcTime(const UtcTime& t)
{
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= daysInMonth(t.year, t.month) && t.hour >= 0
           && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0.0 && t.second < 60.0;
}

// YYYY-MM-DDThh:mm:ss[.fff][Z], with "T" or a space between date and clock.
std::optional<UtcTime> parseUtcTime(std::string_view text)
{
    UtcTime t;
    int wholeSecond = 0;
    std::size_t pos = 0;
    const bool clockOk = readDigits(text, pos, 4, t.year) && readChar(text, pos, '-')
                         && readDigits(text, pos, 2, t.month) && readChar(text, pos, '-')
                         && readDigits(text, pos, 2, t.day) && (readChar(text, pos, 'T') || readChar(text, pos, ' '))
                         && readDigits(text, pos, 2, t.hour) && readChar(text, pos, ':')
                         && readDigits(text, pos, 2, t.minute) && readChar(text, pos, ':')
                         && readDigits(text, pos, 2, wholeSecond);
    if (!clockOk)
        return std::nullopt;
    t.second = wholeSecond;
    if (readChar(text, pos, '.')) {
        double scale = 0.1;
        const std::size_t start = pos;
        for (; pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])); ++pos, scale /= 10.0)
            t.second += (text[pos] - '0') * scale;
        if (pos == start)
            return std::nullopt;
    }
    readChar(text, pos, 'Z');
    if (pos != text.size() || !isRealUtcTime(t))
        return std::nullopt;
    return t;
}

}  // namespace moon
