#include "core/TextFormat.h"

#include "core/Prompts.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <system_error>

namespace tiefensang {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// std::to_chars never looks at a locale, unlike printf and the streams.
std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[400];
    const auto result = precision < 0
                            ? std::to_chars(buffer, buffer + sizeof buffer, value, format)
                            : std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// Adds one to the last digit of a decimal text, carrying through the point when it must.
std::string IncrementLastDigit(std::string text) {
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') {
            continue;
        }
        if (text[i] == '-') {
            text.insert(i + 1, "1");
            return text;
        }
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    return "1" + text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

double LeadingNumber(std::string_view text) {
    std::string number;
    for (const char c : text) {
        if (c != ' ') {
            number += c;
        }
    }
    std::size_t end = 0;
    bool negative = false;
    if (end < number.size() && (number[end] == '+' || number[end] == '-')) {
        negative = number[end] == '-';
        ++end;
    }
    const std::size_t mantissaStart = end;
    std::size_t digits = 0;
    while (end < number.size() && IsDigit(number[end])) {
        ++end;
        ++digits;
    }
    if (end < number.size() && number[end] == '.') {
        ++end;
        while (end < number.size() && IsDigit(number[end])) {
            ++end;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    bool negativeExponent = false;
    if (end < number.size() && (number[end] == 'E' || number[end] == 'e')) {
        std::size_t exponent = end + 1;
        if (exponent < number.size() && (number[exponent] == '+' || number[exponent] == '-')) {
            negativeExponent = number[exponent] == '-';
            ++exponent;
        }
        if (exponent < number.size() && IsDigit(number[exponent])) {
            end = exponent;
            while (end < number.size() && IsDigit(number[end])) {
                ++end;
            }
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(number.data() + mantissaStart, number.data() + end, value);
    if (result.ec == std::errc::result_out_of_range) {
        value = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

double RoundHalfEven(double value) {
    return std::nearbyint(value);
}

std::int16_t WholeNumber16(std::string_view text) {
    const double rounded = RoundHalfEven(LeadingNumber(text));
    if (std::isnan(rounded)) {
        return 0;
    }
    return static_cast<std::int16_t>(std::clamp(rounded, -32768.0, 32767.0));
}

std::string FormatDecimal(double value) {
    if (value == 0.0) {
        value = 0.0; // no minus sign for a negative zero: it is no negative value
    }
    // A value exactly halfway between two six-decimal texts is an odd multiple of 1/128 (its
    // seven-decimal text ends in 5). to_chars takes such halves to the even digit; these go away
    // from zero. The seven-decimal text of such a value is exact, so it can be rounded by hand.
    const double scaled = value * 128.0;
    if (std::isfinite(scaled) && std::fabs(std::fmod(scaled, 2.0)) == 1.0) {
        std::string exact = ToChars(value, std::chars_format::fixed, 7);
        exact.pop_back();
        return IncrementLastDigit(exact);
    }
    return ToChars(value, std::chars_format::fixed, 6);
}

std::string FormatShortest(double value) {
    if (value == 0.0) {
        value = 0.0;
    }
    return ToChars(value, std::chars_format::fixed, -1);
}

std::string PadNumber(long long value, int width) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value));
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::string RemoveSpaces(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        if (c != ' ') {
            result += c;
        }
    }
    return result;
}

std::string TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string OneLine(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += ' ';
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

std::string UpperCase(std::string_view utf8) {
    std::string result(utf8);
    for (std::size_t i = 0; i < result.size(); ++i) {
        auto& c = reinterpret_cast<unsigned char&>(result[i]);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<unsigned char>(c - 'a' + 'A');
            continue;
        }
        if (i + 1 >= result.size()) {
            break;
        }
        auto& next = reinterpret_cast<unsigned char&>(result[i + 1]);
        if (c == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            next = static_cast<unsigned char>(next - 0x20); // a-grave to thorn, not the division sign
        } else if (c == 0xC3 && next == 0xBF) {
            c = 0xC5; // y-diaeresis: its capital lies outside Latin-1
            next = 0xB8;
        } else if (c == 0xC5 && (next == 0xA1 || next == 0x93 || next == 0xBE)) {
            next = static_cast<unsigned char>(next - 1); // s-caron, oe, z-caron
        }
    }
    return result;
}

std::string EntryDateTime(std::string_view dateOrTime, std::int16_t year, std::int16_t month,
                          std::int16_t day, std::int16_t hour, std::int16_t minute, std::int16_t dayOffset,
                          std::int16_t hourOffset, std::int16_t minuteOffset, Prompts& prompts) {
    using namespace std::chrono;
    // Month and day outside their ranges roll over into the next months and days, so any
    // 16-bit input gives a date; the minute count is held wide enough for any offsets.
    const year_month firstMonth = std::chrono::year{year} / January + months{month - 1};
    sys_days date = sys_days{firstMonth / 1} + days{day - 1} + days{dayOffset};
    long count = hour * 60L + minute + hourOffset * 60L + minuteOffset;
    const long dayShift = count >= 0 ? count / 1440 : -((-count + 1439) / 1440);
    count -= dayShift * 1440;
    date += days{dayShift};

    if (EqualsIgnoringCase(dateOrTime, "date")) {
        const year_month_day ymd{date};
        return PadNumber(static_cast<int>(ymd.year()), 4) + PadNumber(static_cast<unsigned>(ymd.month()), 2) +
               PadNumber(static_cast<unsigned>(ymd.day()), 2);
    }
    if (EqualsIgnoringCase(dateOrTime, "time")) {
        return PadNumber(count / 60, 2) + PadNumber(count % 60, 2);
    }
    prompts.InfoBox("Internal error in EntryDateTime: wrong value for DateOrTime: " +
                    std::string(dateOrTime));
    return {};
}

} // namespace tiefensang
