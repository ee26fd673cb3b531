#include "core/SeedText.h"

#include <algorithm>
#include <charconv>

namespace tiefensang {

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string SeedNote(std::uint64_t seed) {
    return "Seed " + std::to_string(seed);
}

} // namespace tiefensang
