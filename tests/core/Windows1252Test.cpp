#include "core/Windows1252.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

TEST(Windows1252, EncodesOneBytePerCharacter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain ASCII", "plain ASCII"},
        {"\xC2\xB0", "\xB0"},         // degree sign
        {"K\xC3\xB6nig", "K\xF6nig"}, // o umlaut
        {"\xE2\x82\xAC", "\x80"},     // euro sign
        {"\xE2\x80\x94", "\x97"},     // em dash
        {"\xE4\xB8\xAD", "?"},        // a character Windows-1252 lacks
        {"\xF0\x9F\x9A\xA2", "?"},    // outside the basic plane
        {"a\xFFz", "a?z"},            // a byte that is no UTF-8
        {"\xC3", "?"},                // cut short at the end
        {"\xC0\xAF", "??"},           // overlong form
        {"\xED\xA0\x80", "???"},      // a surrogate
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto& [utf8, bytes] : cases) {
        EXPECT_EQ(Utf8ToWindows1252(utf8), bytes) << utf8;
    }
}

TEST(Windows1252, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
    EXPECT_EQ(Windows1252ToUtf8("\xB0"), "\xC2\xB0");
}

} // namespace
} // namespace tiefensang
