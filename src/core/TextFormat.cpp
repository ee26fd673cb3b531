#include "core/TextFormat.h"

#include "core/Prompts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace tiefensang {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Adds one to the last digit of a decimal text in [first, last), carrying through the point when it
// must; the text may grow by one character, for which there is room after last. Returns the new end.
char* IncrementLastDigit(char* first, char* last) {
    char* i = last;
    while (i != first) {
        --i;
        if (*i == '.') {
            continue;
        }
        if (*i == '-') {
            ++i; // every digit was a 9: a 1 goes in after the sign
            break;
        }
        if (*i != '9') {
            ++*i;
            return last;
        }
        *i = '0';
    }
    std::memmove(i + 1, i, static_cast<std::size_t>(last - i));
    *i = '1';
    return last + 1;
}

// The two digits of each number from 0 to 99, one after another.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The two digits of a number below 100, a leading zero and all.
char* PutDigitPair(char* out, std::uint32_t number) {
    std::memcpy(out, &kDigitPairs[std::size_t{2} * number], 2);
    return out + 2;
}

// A value exactly halfway between two six-decimal texts: an odd multiple of 1/128 (its
// seven-decimal text ends in 5). Beyond 2^53 every multiple of 1/128 is even, and NaN and the
// infinities are none.
bool IsHalfwayBetweenSixDecimals(double value) {
    const double scaled = value * 128.0;
    if (!(std::fabs(scaled) < 9007199254740992.0)) {
        return false;
    }
    const auto whole = static_cast<long long>(scaled);
    return static_cast<double>(whole) == scaled && (whole & 1) != 0;
}

// The six-decimal text of a value between 2^-75 and 2^31 in magnitude (every place and distance of a
// mission), worked out on the exact value of the double: its mantissa times 10^6, shifted by its
// exponent with the remainder rounded half away from zero, the rule of FormatDecimal. The same text
// as the general way below, in a tenth of its time. Null for any other value.
char* SixDecimalsOfModerateValue(double value, char* out) {
    __extension__ using Wide = unsigned __int128;
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    if (biasedExponent < 1023 - 75 || biasedExponent >= 1023 + 31) {
        return nullptr;
    }
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biasedExponent; // value = mantissa / 2^shift, 22 <= shift <= 127
    const Wide scaled = Wide{mantissa} * 1000000U;
    const Wide remainder = scaled & ((Wide{1} << shift) - 1);
    const auto millionths =
        static_cast<std::uint64_t>(scaled >> shift) + (remainder >= (Wide{1} << (shift - 1)) ? 1U : 0U);
    if ((bits >> 63) != 0) {
        *out++ = '-';
    }
    // Most values are degrees and miles: their whole part has one or two digits.
    const std::uint64_t whole = millionths / 1000000;
    if (whole < 10) {
        *out++ = static_cast<char>('0' + whole);
    } else if (whole < 100) {
        out = PutDigitPair(out, static_cast<std::uint32_t>(whole));
    } else {
        out = std::to_chars(out, out + 24, whole).ptr;
    }
    *out++ = '.';
    const auto fraction = static_cast<std::uint32_t>(millionths % 1000000);
    out = PutDigitPair(out, fraction / 10000);
    out = PutDigitPair(out, fraction / 100 % 100);
    return PutDigitPair(out, fraction % 100);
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

// std::to_chars never looks at a locale, unlike printf and the streams.
NumberText NumberText::Decimal(double value) {
    if (value == 0.0) {
        value = 0.0; // no minus sign for a negative zero: it is no negative value
    }
    NumberText text;
    if (char* const end = SixDecimalsOfModerateValue(value, text.m_text)) {
        text.m_size = static_cast<std::size_t>(end - text.m_text);
        return text;
    }
    char* const first = text.m_text;
    char* const end = first + kCapacity;
    // to_chars takes the halves to the even digit; these go away from zero. The seven-decimal text
    // of such a value is exact, so it can be rounded by hand.
    if (IsHalfwayBetweenSixDecimals(value)) {
        char* const last = std::to_chars(first, end - 1, value, std::chars_format::fixed, 7).ptr - 1;
        text.m_size = static_cast<std::size_t>(IncrementLastDigit(first, last) - first);
    } else {
        text.m_size = static_cast<std::size_t>(
            std::to_chars(first, end, value, std::chars_format::fixed, 6).ptr - first);
    }
    return text;
}

NumberText NumberText::Shortest(double value) {
    if (value == 0.0) {
        value = 0.0;
    }
    NumberText text;
    text.m_size = static_cast<std::size_t>(
        std::to_chars(text.m_text, text.m_text + kCapacity, value, std::chars_format::fixed).ptr -
        text.m_text);
    return text;
}

NumberText NumberText::Whole(long long value, int width) {
    NumberText text;
    char* out = text.m_text;
    if (value < 0) {
        *out++ = '-';
    }
    const unsigned long long magnitude =
        value < 0 ? -static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char digits[24];
    const std::size_t count =
        static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    const std::size_t padding = std::min(width > 0 ? static_cast<std::size_t>(width) : 0, kMostWidth);
    for (std::size_t i = count; i < padding; ++i) {
        *out++ = '0';
    }
    std::memcpy(out, digits, count);
    text.m_size = static_cast<std::size_t>(out + count - text.m_text);
    return text;
}

std::string FormatDecimal(double value) {
    return std::string(NumberText::Decimal(value).View());
}

std::string FormatShortest(double value) {
    return std::string(NumberText::Shortest(value).View());
}

std::string PadNumber(long long value, int width) {
    return std::string(NumberText::Whole(value, width).View());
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
    return std::string(BlankTrimmed(text));
}

std::string_view BlankTrimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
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
