#pragma once

#include "core/MissionGenerator.h"
#include "core/SeedText.h" // ParseSeed, shared with the desktop program's seed box

#include <cstdint>
#include <optional>
#include <string_view>

namespace tiefensang {

// Strict readers for the numeric arguments. They take plain decimal digits only, so "010" is ten and
// "-1" is refused: a seed typed by a person must never turn into a different seed silently.

// A batch size from 1 to kMaxBatchCount.
inline constexpr int kMaxBatchCount = 999;
std::optional<int> ParseCount(std::string_view text);

// "OFFSET,LEG" in nautical miles, with a point as decimal separator, both greater than 0 and at most
// their bound. Every convoy's course lies inside the map box, and its leg points lie OFFSET to the side
// of it, so an offset of at most 60 miles (a degree, the map's graticule step) keeps them within a
// degree of the box. No course is longer than the box's diagonal (about 2462 miles): a longer leg could
// never turn, and the convoy would sail straight although it was asked to zig-zag.
inline constexpr int kMaxZigZagOffsetMiles = 60;
inline constexpr int kMaxZigZagLegMiles = 2400;

// The result is in the map's degrees (a nautical mile is a minute of arc, and the map counts a degree
// of longitude as one of latitude) and has the merchant switch on.
std::optional<ZigZagSettings> ParseZigZag(std::string_view text);

} // namespace tiefensang
