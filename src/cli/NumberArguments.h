#pragma once

#include "MissionGenerator.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tiefensang {

// Strict readers for the numeric arguments. They take plain decimal digits only, so "010" is ten and
// "-1" is refused: a seed typed by a person must never turn into a different seed silently.

// An unsigned 64-bit seed.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

// A batch size from 1 to kMaxBatchCount.
inline constexpr int kMaxBatchCount = 999;
std::optional<int> ParseCount(std::string_view text);

// "OFFSET,LEG" in degrees, both finite and greater than 0, with a point as decimal separator. The result
// has the merchant switch on.
std::optional<ZigZagSettings> ParseZigZag(std::string_view text);

} // namespace tiefensang
