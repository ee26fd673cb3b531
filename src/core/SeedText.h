#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tiefensang {

// A seed as a person types it, in the command line's --seed and the desktop program's seed box: plain
// decimal digits only, 0 to 18446744073709551615, so "010" is ten and "-1" or "1e3" are refused. A
// seed typed by a person must never turn into a different seed silently.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

// The line that names a mission's seed, as the map's legend and the status line show it: "Seed 1942".
std::string SeedNote(std::uint64_t seed);

} // namespace tiefensang
