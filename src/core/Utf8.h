#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tiefensang {

// Decodes the character that starts at text[i]. Returns its length in bytes, or 0 when the bytes there
// are no well-formed UTF-8 (overlong forms, surrogates and sequences cut short included).
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& codePoint);

// Appends one code point (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

} // namespace tiefensang
