#pragma once

#include <cstddef>
#include <string>

namespace tiefensang::test {

// How often part stands in text, overlapping occurrences counted.
inline std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

} // namespace tiefensang::test
