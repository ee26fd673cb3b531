#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tiefensang {

class Prompts;

// The number that a text begins with, the one way every number in a text of the model is read:
// blanks anywhere in the text are ignored, then an optional sign, digits, an optional point with more
// digits and an optional exponent ("E" or "e", optional sign, digits). 0 when the text begins with
// no number. The point is the decimal separator whatever the locale says. " 1 2.5x" gives 12.5.
double LeadingNumber(std::string_view text);

// Round to the nearest whole number, halves to the even one: 2.5 gives 2, 3.5 gives 4.
double RoundHalfEven(double value);

// A text read as a whole 16-bit number: LeadingNumber, RoundHalfEven, then held to -32768..32767.
std::int16_t WholeNumber16(std::string_view text);

// Fixed point with six decimals and a point, halves away from zero on the exact value of the
// double, no grouping, whatever the locale: -12.5 gives -12.500000, 0.0078125 gives 0.007813.
std::string FormatDecimal(double value);

// The shortest plain decimal text that reads back as value, with a point and no exponent: 4, 3.5.
std::string FormatShortest(double value);

// value in decimal digits, at least width of them (leading zeros; a width above 300 counts as 300), a
// minus sign in front if negative.
std::string PadNumber(long long value, int width);

// The text of FormatDecimal, FormatShortest or PadNumber held on the stack, for a writer that copies
// it straight into its file: a file of thousands of numbers would otherwise make a string for each.
class NumberText {
public:
    static NumberText Decimal(double value);
    static NumberText Shortest(double value);
    static NumberText Whole(long long value, int width = 0);

    std::string_view View() const { return {m_text, m_size}; }

private:
    // The factories fill m_text up to m_size; clearing all of it first would cost more than the text.
    // cppcheck-suppress uninitMemberVarPrivate
    NumberText() = default;

    static constexpr std::size_t kMostWidth = 300;

    // The longest fixed-point text of a double with seven decimals (the rounding's own digit), a
    // sign, a point and one more digit that a carry may add in front.
    static constexpr std::size_t kCapacity = 330;
    char m_text[kCapacity];
    std::size_t m_size = 0;
};

// The text with every blank (character 32) removed; tabs and all other characters stay.
std::string RemoveSpaces(std::string_view text);

// The text without blanks (character 32) at either end.
std::string TrimBlanks(std::string_view text);
// The same, as a part of the text itself.
std::string_view BlankTrimmed(std::string_view text);

// The text on one line: each line break (CR LF, CR or LF) becomes one blank. The one rule for the
// mission's file name and title wherever they come from (the options dialog, pasted text, the command
// line), since both stand on key lines of the files, where a break would start lines of its own.
std::string OneLine(std::string_view text);

// The text in capitals: ASCII letters and the small letters of Windows-1252 (the ß and the µ,
// which have no capital there, stay as they are). Bytes that are no valid UTF-8 stay unchanged.
std::string UpperCase(std::string_view utf8);

// The start date year-month-day and time hour:minute, moved by the three offsets. dateOrTime
// "date" (any letter case) gives yyyymmdd, "time" gives hhmm; any other text shows the
// internal-error notice and gives "". A minute count below zero moves the date back by whole days,
// so the time is always 0000 to 2359; the count is held wide, so no 16-bit offsets overflow it.
std::string EntryDateTime(std::string_view dateOrTime, std::int16_t year, std::int16_t month,
                          std::int16_t day, std::int16_t hour, std::int16_t minute, std::int16_t dayOffset,
                          std::int16_t hourOffset, std::int16_t minuteOffset, Prompts& prompts);

} // namespace tiefensang
