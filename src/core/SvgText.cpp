/*
 * Turns text and coordinates into pieces that can be put into XML as they are. Both functions
 * accept any input and replace what cannot be shown instead of reporting an error.
 */
#include "core/SvgText.h"

#include "core/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace tiefensang {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

} // namespace

std::string XmlText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, i, cp);
        // Only one byte is skipped, so a valid character right after a broken one is still found
        // and the loop moves on.
        if (length == 0) {
            out += kReplacement;
            ++i;
            continue;
        }
        i += length;
        switch (cp) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if ((cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF) {
                out += '?';
            } else {
                AppendUtf8(out, cp);
            }
        }
    }
    return out;
}

std::string SvgNumber(double value) {
    // These would be written as words, which are no SVG numbers.
    if (!std::isfinite(value)) {
        return "0";
    }
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // The text did not fit: 1e70 alone has 71 digits before the point.
    if (error != std::errc()) {
        return "0";
    }
    return std::string(buffer, end);
}

} // namespace tiefensang
