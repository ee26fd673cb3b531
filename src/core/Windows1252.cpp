#include "core/Windows1252.h"

#include "core/Utf8.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tiefensang {

namespace {

// Code points of the bytes 0x80 to 0x9F; the undefined ones map to the C1 control of that number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char EncodeCodePoint(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<char>(cp);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

} // namespace

std::string Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    AppendUtf8AsWindows1252(out, utf8);
    return out;
}

void AppendUtf8AsWindows1252(std::string& out, std::string_view utf8) {
    const std::size_t start = out.size();
    out.resize(start + utf8.size());
    char* const end = EncodeUtf8AsWindows1252(utf8, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

// Each character takes one byte, and so does each byte of malformed UTF-8: never more bytes than
// the text has.
char* EncodeUtf8AsWindows1252(std::string_view utf8, char* out) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        if (lead < 0x80) {
            // Most text is plain ASCII: copy each run of it at once.
            std::size_t end = i + 1;
            while (end < utf8.size() && static_cast<std::uint8_t>(utf8[end]) < 0x80) {
                ++end;
            }
            std::memcpy(out, utf8.data() + i, end - i);
            out += end - i;
            i = end;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(utf8, i, cp);
        if (length == 0) {
            // One "?" for the offending byte; the bytes after it are looked at again.
            *out++ = '?';
            ++i;
            continue;
        }
        *out++ = EncodeCodePoint(cp);
        i += length;
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t asciiStart = 0; // plain ASCII goes over in runs
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            continue;
        }
        out.append(bytes.data() + asciiStart, i - asciiStart);
        asciiStart = i + 1;
        AppendUtf8(out, b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
    }
    out.append(bytes.data() + asciiStart, bytes.size() - asciiStart);
    return out;
}

} // namespace tiefensang
