/*
 * Derives the file name and the seed of one mission from its 1-based index in a batch: mission 7
 * of 12 named Patrol becomes Patrol-07.
 */
#include "cli/BatchNaming.h"

namespace tiefensang {

std::string BatchMissionName(const std::string& name, int index, int count) {
    if (count == 1) {
        return name;
    }
    const std::string width = std::to_string(count);
    std::string number = std::to_string(index);
    if (number.size() < width.size()) {
        number.insert(0, width.size() - number.size(), '0');
    }
    return name + "-" + number;
}

std::uint64_t BatchMissionSeed(std::uint64_t first, int index) {
    return first + static_cast<std::uint64_t>(index - 1);
}

} // namespace tiefensang
