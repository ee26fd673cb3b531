/*
 * Turns argument text into range-checked numbers, or nullopt when it is malformed or out of range.
 * Characters are screened first, then from_chars converts, and its result counts only if it
 * consumed the whole text. ParseZigZag applies this to each side of its comma.
 */
#include "cli/NumberArguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tiefensang {

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr double kMilesPerDegree = 60.0;

std::optional<double> ParsePositiveMiles(std::string_view text, int maxMiles) {
    // from_chars would also take "inf", "nan" and hexadecimal forms; a plain decimal is all we want.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        return std::nullopt;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check catches what the screen lets through: "1.2.3" converts to 1.2 and stops at the
    // second point.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value <= 0.0 ||
        value > maxMiles) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<int> ParseCount(std::string_view text) {
    if (!AllDigits(text)) {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Too many digits for an int set error instead of wrapping; "0" and "1000" fail the range.
    if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxBatchCount) {
        return std::nullopt;
    }
    return value;
}

std::optional<ZigZagSettings> ParseZigZag(std::string_view text) {
    // Splits at the first comma, so "1,2,3" leaves "2,3" as the leg, which the character screen
    // refuses.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<double> offset = ParsePositiveMiles(text.substr(0, comma), kMaxZigZagOffsetMiles);
    const std::optional<double> leg = ParsePositiveMiles(text.substr(comma + 1), kMaxZigZagLegMiles);
    if (!offset || !leg) {
        return std::nullopt;
    }
    ZigZagSettings zigZag;
    zigZag.Merchants = true;
    // For example, "30,120" gives an offset of 0.5 and a leg of 2.0 degrees.
    zigZag.LateralOffset = *offset / kMilesPerDegree;
    zigZag.LegLength = *leg / kMilesPerDegree;
    return zigZag;
}

} // namespace tiefensang
