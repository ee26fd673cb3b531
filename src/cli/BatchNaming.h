#pragma once

#include <cstdint>
#include <string>

namespace tiefensang {

// The file name of mission index (1 to count) of a batch: the name itself for a batch of one, else
// NAME-i with i zero-padded to the width of count (NAME-01 ... NAME-12), so that the files sort in order.
std::string BatchMissionName(const std::string& name, int index, int count);

// Mission index of a batch uses the seed first + index - 1, counted modulo 2^64 like the seed itself.
std::uint64_t BatchMissionSeed(std::uint64_t first, int index);

} // namespace tiefensang
