#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tiefensang {

// The files that this program keeps beside a target while it replaces it: "." + the target's name +
// "." + process + "-" + number + ending. ".tmp" holds the new bytes, ".old" the previous file while
// the new set is put in place.
inline constexpr std::string_view kTemporaryEnding = ".tmp";
inline constexpr std::string_view kKeptAsideEnding = ".old";

// A new name beside a target's file name, for this process.
std::string SideFileName(std::string_view targetFileName, std::string_view ending);

// The process number in a side file's name, and the target's name in target; nothing when the name
// is not of that form, or its process number is 0 or does not fit in 64 bits.
std::optional<std::uint64_t> SideFileProcess(std::string_view name, std::string_view ending,
                                             std::string_view* target = nullptr);

} // namespace tiefensang
