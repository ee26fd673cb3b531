#include "core/TextFormat.h"

#include "tests/support/RecordingPrompts.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace tiefensang {
namespace {

TEST(TextFormat, LeadingNumberReadsTheNumberATextBeginsWith) {
    const std::vector<std::pair<std::string, double>> cases = {
        {"", 0.0},       {"237", 237.0}, {" 1 2.5x", 12.5}, {"-3.25", -3.25},    {"+7", 7.0},
        {".5", 0.5},     {"5.", 5.0},    {"1e3", 1000.0},   {"2E-1", 0.2},       {"1e", 1.0},
        {"1e+x", 1.0},   {"abc", 0.0},   {"-", 0.0},        {".", 0.0},          {"1,5", 1.0},
        {"12:30", 12.0}, {" - 4", -4.0}, {"0x1A", 0.0},     {"1e999", INFINITY},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(LeadingNumber(text), value) << '"' << text << '"';
    }
}

TEST(TextFormat, WholeNumbersRoundHalvesToEvenAndStayIn16Bits) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"", 0},      {"2.5", 2},      {"3.5", 4},       {"-2.5", -2},       {"0.5", 0},       {"1.5", 2},
        {" 12 ", 12}, {"2.500001", 3}, {"40000", 32767}, {"-40000", -32768}, {"1e999", 32767},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(WholeNumber16(text), value) << '"' << text << '"';
    }
}

// Expected texts worked out from the exact decimal value of each double.
TEST(TextFormat, FormatDecimalWritesSixDecimalsHalvesAwayFromZero) {
    const std::vector<std::pair<double, std::string>> cases = {
        {-12.5, "-12.500000"},
        {0.1234567, "0.123457"},
        {45.0, "45.000000"},
        {0.0078125, "0.007813"},   // exactly halfway (1/128): up, not to the even 0.007812
        {-0.0078125, "-0.007813"}, // and down on the negative side
        {0.0390625, "0.039063"},   // 5/128, also halfway with an even sixth digit
        {1.0234375, "1.023438"},   // halfway with an odd sixth digit
        {0.0000005, "0.000000"},   // the double lies just below the half
        {-0.0, "0.000000"},        // a negative zero is no negative value
        {-0.0000001, "-0.000000"}, // a negative value keeps its sign
        {-30.75, "-30.750000"},
        {-13.0, "-13.000000"},
        {42.1, "42.100000"},
        {1e20, "100000000000000000000.000000"},
        {-2.9999999999, "-3.000000"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatDecimal(value), text);
    }
}

// The six decimals against the C library's own fixed-point text of the exact value, over values of
// every size a mission holds and beyond, the ones next to a half of the last digit above all. The
// C library takes an exact half to the even digit; those halves (odd multiples of 1/128) go away
// from zero instead, which its seven-decimal text shows.
TEST(TextFormat, FormatDecimalIsTheExactValueRoundedAtTheSixthDecimal) {
    const auto reference = [](double value) {
        char text[400];
        if (value == 0.0) {
            value = 0.0;
        }
        const double scaled = value * 128.0;
        if (std::isfinite(scaled) && std::fabs(std::fmod(scaled, 2.0)) == 1.0) {
            std::snprintf(text, sizeof text, "%.7f", value);
            std::string exact(text);
            exact.pop_back(); // the 5
            for (std::size_t i = exact.size(); i-- > 0;) {
                if (exact[i] == '.') {
                    continue;
                }
                if (exact[i] != '9') {
                    ++exact[i];
                    return exact;
                }
                exact[i] = '0'; // no odd multiple of 1/128 carries past its point
            }
            return exact;
        }
        std::snprintf(text, sizeof text, "%.6f", value);
        return std::string(text);
    };
    std::mt19937_64 random(24);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<double> values = {1e-30,        -3e-23,
                                  2.9e-23,      1e-7,
                                  4.9999995e-7, 2147483647.9999995,
                                  2147483648.5, -2147483648.0000005,
                                  1e15 + 0.3,   0.0000005,
                                  0.0000015,    -0.0000025};
    for (int i = 0; i < 20000; ++i) {
        const double magnitude = std::ldexp(1.0, static_cast<int>(random() % 80) - 40);
        const double value = unit(random) * magnitude;
        values.push_back(value);
        // The doubles next to the half between two six-decimal texts, on either side.
        const double half = (std::floor(value * 1e6) + 0.5) / 1e6;
        values.push_back(half);
        values.push_back(std::nextafter(half, 0.0));
        values.push_back(std::nextafter(half, 1e300));
        values.push_back(static_cast<double>(static_cast<long long>(random() % 40000001) - 20000000) / 128.0);
    }
    for (const double value : values) {
        ASSERT_EQ(FormatDecimal(value), reference(value)) << std::hexfloat << value;
    }
}

TEST(TextFormat, FormatShortestWritesPlainDecimals) {
    const std::vector<std::pair<double, std::string>> cases = {
        {4.0, "4"},  {3.5, "3.5"},     {1.0, "1"}, {0.1 + 1.0, "1.1"}, {1e21, "1000000000000000000000"},
        {-0.0, "0"}, {-2.25, "-2.25"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatShortest(value), text);
    }
}

// A locale whose decimal separator is a comma, for the C++ streams.
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST(TextFormat, NumbersKeepThePointUnderACommaLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    // The C library's locale too, where the system has a comma locale installed.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    bool commaC = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
            commaC = true;
            break;
        }
    }
    std::ostringstream probe;
    probe << 1234.5;
    EXPECT_EQ(probe.str(), "1.234,5"); // the locale is in force

    EXPECT_EQ(FormatDecimal(-12.5), "-12.500000");
    EXPECT_EQ(FormatDecimal(1234567.25), "1234567.250000");
    EXPECT_EQ(FormatShortest(3.5), "3.5");
    EXPECT_EQ(LeadingNumber("2.5"), 2.5);
    EXPECT_EQ(LeadingNumber("2,5"), 2.0);

    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previous);
    if (!commaC) {
        std::cout << "No comma locale in the C library here; checked the C++ locale only\n";
    }
}

TEST(TextFormat, EntryDateTimeMovesTheStartByTheOffsets) {
    struct Case {
        std::vector<int> values; // year, month, day, hour, minute, day, hour and minute offsets
        std::string date;
        std::string time;
    };
    const std::vector<Case> cases = {
        {{1941, 5, 10, 23, 0, 0, 1, 30}, "19410511", "0030"}, // past midnight
        {{1941, 5, 10, 23, 0, 0, 0, 0}, "19410510", "2300"},  // no offsets
        {{1942, 7, 10, 6, 0, 0, 25, 0}, "19420711", "0700"},  // 25 hours
        {{1942, 7, 10, 8, 0, 0, 2, 0}, "19420710", "1000"},
        {{1942, 2, 10, 0, 0, 19, 0, 0}, "19420301", "0000"},    // February of a common year
        {{1940, 2, 10, 0, 0, 19, 0, 0}, "19400229", "0000"},    // and of a leap year
        {{1941, 12, 10, 23, 59, 21, 0, 1}, "19420101", "0000"}, // into the next year
        {{1942, 7, 10, 8, 0, 0, 600, 0}, "19420804", "0800"},   // more than 546 hours: no overflow
        {{1942, 7, 10, 0, 30, 0, -1, 0}, "19420709", "2330"},   // a negative count moves the day back
        {{1942, 7, 10, 8, 0, -10, 0, -1440}, "19420629", "0800"},
        {{1945, 12, 10, 23, 59, 32767, 32767, 32767}, "20390616", "0106"}, // the largest offsets
    };
    test::RecordingPrompts prompts;
    for (const Case& c : cases) {
        std::vector<std::int16_t> v(c.values.begin(), c.values.end());
        EXPECT_EQ(EntryDateTime("date", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], prompts), c.date)
            << c.date;
        EXPECT_EQ(EntryDateTime("time", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], prompts), c.time)
            << c.time;
    }
    EXPECT_TRUE(prompts.Log.empty());
}

TEST(TextFormat, EntryDateTimeComparesItsSelectorWithoutCase) {
    test::RecordingPrompts prompts;
    EXPECT_EQ(EntryDateTime("DATE", 1941, 5, 10, 23, 0, 0, 1, 30, prompts), "19410511");
    EXPECT_EQ(EntryDateTime("Time", 1941, 5, 10, 23, 0, 0, 1, 30, prompts), "0030");
    EXPECT_EQ(EntryDateTime("tImE", 1941, 5, 10, 23, 0, 0, 1, 30, prompts), "0030");
    EXPECT_TRUE(prompts.Log.empty());

    EXPECT_EQ(EntryDateTime("datum", 1941, 5, 10, 23, 0, 0, 0, 0, prompts), "");
    EXPECT_EQ(EntryDateTime("date ", 1941, 5, 10, 23, 0, 0, 0, 0, prompts), "");
    EXPECT_EQ(prompts.Log,
              (std::vector<std::string>{
                  "Information: Internal error in EntryDateTime: wrong value for DateOrTime: datum",
                  "Information: Internal error in EntryDateTime: wrong value for DateOrTime: date "}));
}

TEST(TextFormat, OneLineTurnsEveryLineBreakIntoOneBlank) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Night attack", "Night attack"},
        {"a\r\nb", "a b"},  // CR LF is one break
        {"a\n\rb", "a  b"}, // LF CR are two
        {"a\r\rb", "a  b"},
        {"\nPath = /etc\r", " Path = /etc "},
        {"a\tb\x1A", "a\tb\x1A"}, // other control characters are not line breaks
        {"", ""},
    };
    for (const auto& [text, oneLine] : cases) {
        EXPECT_EQ(OneLine(text), oneLine) << '"' << text << '"';
    }
}

TEST(TextFormat, BlanksCapitalsAndPadding) {
    EXPECT_EQ(RemoveSpaces(" My  Mission\t2 "), "MyMission\t2");
    EXPECT_EQ(TrimBlanks("  5 \t "), "5 \t");
    EXPECT_EQ(TrimBlanks("   "), "");
    EXPECT_EQ(UpperCase("Merchant convoy"), "MERCHANT CONVOY");
    EXPECT_EQ(UpperCase("k\xC3\xB6nigsberg \xC3\x9F \xC2\xB5"),
              "K\xC3\x96NIGSBERG \xC3\x9F \xC2\xB5"); // ß, µ stay
    EXPECT_EQ(UpperCase("\xC3\xBF \xC5\x93 \xC5\xA1 \xC5\xBE \xC3\xB7"),
              "\xC5\xB8 \xC5\x92 \xC5\xA0 \xC5\xBD \xC3\xB7");
    EXPECT_EQ(UpperCase("a\xFF"
                        "b\xC3"),
              "A\xFF"
              "B\xC3"); // malformed bytes pass unchanged
    EXPECT_EQ(PadNumber(5, 2), "05");
    EXPECT_EQ(PadNumber(123, 2), "123");
    EXPECT_EQ(PadNumber(-1, 2), "-01");
}

// The writers' numbers on the stack: the same texts as the functions that make strings, at the
// ends of their ranges too.
TEST(TextFormat, NumberTextsAreTheFormattedTexts) {
    const std::vector<std::tuple<long long, int, std::string>> whole = {
        {0, 0, "0"},
        {7, 4, "0007"},
        {-7, 4, "-0007"},
        {1234, 2, "1234"},
        {std::numeric_limits<long long>::min(), 0, "-9223372036854775808"},
        {3, -5, "3"},
    };
    for (const auto& [value, width, text] : whole) {
        EXPECT_EQ(NumberText::Whole(value, width).View(), text);
    }
    EXPECT_EQ(NumberText::Whole(1, 400).View(), std::string(299, '0') + "1");
    EXPECT_EQ(NumberText::Decimal(-0.0078125).View(), "-0.007813");
    EXPECT_EQ(NumberText::Decimal(-std::numeric_limits<double>::max()).View().size(), 317u);
    EXPECT_EQ(NumberText::Decimal(std::numeric_limits<double>::infinity()).View(), "inf");
    EXPECT_EQ(NumberText::Shortest(std::numeric_limits<double>::max()).View().size(), 309u);
}

} // namespace
} // namespace tiefensang
