// The text encoding and the line writer on arbitrary bytes. Whatever the UTF-8 side holds, the
// Windows-1252 side is one byte per character and survives a round trip; the five bytes that
// Windows-1252 leaves undefined only come from the control characters of the same number.
#include "core/LineFile.h"
#include "core/Windows1252.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace tiefensang;
using tiefensang::fuzz::Require;

namespace {

bool IsUndefinedByte(unsigned char b) {
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// The UTF-8 form of the C1 control that an undefined byte stands for.
std::string ControlCharacterOf(unsigned char b) {
    return std::string{static_cast<char>(0xC2), static_cast<char>(b)};
}

std::vector<std::string_view> SplitAtLineFeeds(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t p = text.find('\n'); p != std::string_view::npos; p = text.find('\n', start)) {
        pieces.push_back(text.substr(start, p - start));
        start = p + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // Any bytes as UTF-8: at most one output byte per input byte, and the result is stable.
    const std::string encoded = Utf8ToWindows1252(input);
    Require(encoded.size() <= input.size(), "one byte per character at most");
    const std::string decoded = Windows1252ToUtf8(encoded);
    Require(Utf8ToWindows1252(decoded) == encoded, "encoded text survives a round trip");
    for (const char c : encoded) {
        const auto b = static_cast<unsigned char>(c);
        Require(!IsUndefinedByte(b) || input.find(ControlCharacterOf(b)) != std::string_view::npos,
                "an undefined byte only stands for its control character");
    }

    // Any bytes as Windows-1252: every one of the 256 bytes comes back unchanged.
    Require(Utf8ToWindows1252(Windows1252ToUtf8(input)) == input, "every byte survives a round trip");

    // The line writer writes exactly the encoded lines, each followed by CR LF; a CR inside a line
    // (the lines here hold no LF) becomes a CR LF of its own.
    const std::filesystem::path path = fuzz::ScratchDirectory() / "lines.txt";
    LineFile file;
    Require(file.Open(path.string()), "the line file opens");
    std::string expected;
    for (const std::string_view line : SplitAtLineFeeds(input)) {
        Require(file.WriteLine(line), "a line is written");
        for (const char c : Utf8ToWindows1252(line)) {
            expected += c == '\r' ? std::string("\r\n") : std::string(1, c);
        }
        expected += "\r\n";
    }
    Require(file.Close(), "the line file closes");
    const std::string written = fuzz::ReadBytes(path);
    Require(written == expected, "the file holds the encoded lines");
    Require(fuzz::AllLinesEndWithCrLf(written), "every line ends with CR LF");
    return 0;
}
