// The line writer over a sink that fills like a disk, in memory, on every system.
#include "core/LineFile.h"

#include "tests/support/SinkThatFills.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tiefensang {
namespace {

using test::SinkThatFills;

// The same lines rendered straight into a string that holds bytes before them, and through a sink
// that takes blocks: what the lines make must be the same either way. The two strings, in that order.
template <typename Write>
std::pair<std::string, std::string> WrittenBothWays(const std::string& before, Write write) {
    std::string direct = before;
    std::string blocks;
    LineFile intoString;
    LineFile inBlocks;
    intoString.Attach(std::make_unique<StringSink>(direct));
    inBlocks.Attach(std::make_unique<SinkThatFills>(1000, std::make_unique<StringSink>(blocks)));
    for (LineFile* file : {&intoString, &inBlocks}) {
        write(*file);
        EXPECT_TRUE(file->Close());
    }
    return {direct, blocks};
}

// A disk that fills after so many bytes: the first write that does not fit fails within one block,
// every line after it too, and the file holds exactly the bytes that fitted. A disk with no room at
// all, or less than a line, fails the very first line, so a writer stops before it goes on to other
// files.
TEST(LineFile, ASinkThatFillsFailsWithinABlockAndKeepsWhatFitted) {
    const std::string line(50, 'x'); // 52 bytes with its CR LF
    constexpr std::size_t kLines = 5000;
    constexpr std::size_t kBlock = 64 * 1024;
    for (const std::size_t room : {std::size_t{0}, std::size_t{1}, std::size_t{52}, std::size_t{10000},
                                   kBlock, kBlock + 1, 3 * kBlock + 7}) {
        SCOPED_TRACE(room);
        std::string bytes;
        LineFile file;
        file.Attach(std::make_unique<SinkThatFills>(room, std::make_unique<StringSink>(bytes)));
        std::size_t taken = 0;
        while (taken < kLines && file.WriteLine(line)) {
            ++taken;
        }
        EXPECT_EQ(taken == 0, room < 52); // the first line goes to the sink at once
        EXPECT_LT(taken * 52, room + kBlock + 52);
        EXPECT_FALSE(file.WriteLine(line));
        EXPECT_TRUE(file.Failed());
        EXPECT_FALSE(file.Close());
        EXPECT_FALSE(file.IsOpen());
        std::string expected;
        while (expected.size() < room) {
            expected += line + "\r\n";
        }
        EXPECT_EQ(bytes, expected.substr(0, room));
    }
}

// Room for the whole file: every line goes through, however the blocks fall.
TEST(LineFile, ASinkWithRoomForAllTakesEveryByte) {
    std::string bytes;
    std::string expected;
    LineFile file;
    file.Attach(std::make_unique<SinkThatFills>(200000, std::make_unique<StringSink>(bytes)));
    for (int i = 0; i < 3000; ++i) {
        const std::string line = "Line = " + std::to_string(i) + " \xC3\xA4";
        ASSERT_TRUE(file.WriteLine(line));
        expected += "Line = " + std::to_string(i) + " \xE4\r\n";
    }
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(bytes, expected);
}

// A sink that took every byte but reports at its end that they did not reach their place (a write
// that the system only refuses when the file is closed) fails the file.
TEST(LineFile, ASinkThatFailsAtItsEndFailsTheClose) {
    class FailingAtClose : public ByteSink {
    public:
        bool Write(const char*, std::size_t) override { return true; }
        bool Close() override { return false; }
    };
    LineFile file;
    file.Attach(std::make_unique<FailingAtClose>());
    EXPECT_TRUE(file.WriteLine("first"));
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.Close()); // closed already
}

// A line built of pieces is written as the whole line would be: only its texts are encoded, a CR or
// an LF of a text that is not part of a CR LF becomes one, and a character cut short at the end of a
// text is broken, whatever follows it. The same bytes rendered straight into a string and through a
// sink that takes them in blocks.
TEST(LineFile, ALineOfPiecesIsWrittenAsTheWholeLine) {
    struct Piece {
        bool Text;
        std::string Bytes;
    };
    const std::vector<std::pair<std::vector<Piece>, std::string>> cases = {
        {{{false, "Name = "}, {true, "Gro\xC3\x9F"}}, "Name = Gro\xDF\r\n"},
        {{{true, "a\nb"}}, "a\r\nb\r\n"},
        {{{true, "a\r"}, {false, ",x"}}, "a\r\n,x\r\n"},
        {{{false, "x,"}, {true, "\na"}}, "x,\r\na\r\n"},
        {{{true, "a\r\nb\r\n"}}, "a\r\nb\r\n\r\n"},
        {{{true, "\r\r\n"}}, "\r\n\r\n\r\n"},
        {{{true, "\n\r"}}, "\r\n\r\n\r\n"},
        {{{true, "\xC3\xA4\n"}, {false, "!"}}, "\xE4\r\n!\r\n"},
        {{{true, "\xE2\x82"}, {false, "x"}}, "??x\r\n"},
        {{{false, ""}, {true, ""}}, "\r\n"},
    };
    for (const auto& [pieces, expected] : cases) {
        SCOPED_TRACE(expected);
        const auto [direct, blocks] = WrittenBothWays("before\r\n", [&pieces](LineFile& file) {
            ASSERT_TRUE(file.WriteAsciiLine("first"));
            for (const Piece& piece : pieces) {
                if (piece.Text) {
                    file.AppendText(piece.Bytes);
                } else {
                    file.AppendAscii(piece.Bytes);
                }
            }
            ASSERT_TRUE(file.EndLine());
            ASSERT_TRUE(file.WriteKey("Key", "\xC2\xB0"));
        });
        EXPECT_EQ(direct, "before\r\nfirst\r\n" + expected + "Key = \xB0\r\n");
        EXPECT_EQ(blocks, "first\r\n" + expected + "Key = \xB0\r\n");
    }
}

// Constant lines are the lines they hold wherever they stand: at a file's start, whose first line
// reaches the sink at once; after a line begun with a text that holds a break; and after any other.
TEST(LineFile, ConstantLinesAreWrittenAsTheLinesTheyHold) {
    const std::string expected = "a = 1\r\nb = 2\r\nx\r\nyc\r\nd\r\n\r\n";
    const auto [direct, blocks] = WrittenBothWays("", [](LineFile& file) {
        ASSERT_TRUE(file.WriteAsciiLines("a = 1\r\nb = 2\r\n"));
        file.AppendText("x\ny");
        ASSERT_TRUE(file.WriteAsciiLines("c\r\n"));
        ASSERT_TRUE(file.WriteAsciiLines("d\r\n\r\n"));
    });
    EXPECT_EQ(direct, expected);
    EXPECT_EQ(blocks, expected);

    std::string none;
    LineFile full;
    full.Attach(std::make_unique<SinkThatFills>(0, std::make_unique<StringSink>(none)));
    EXPECT_FALSE(full.WriteAsciiLines("a = 1\r\nb = 2\r\n"));
}

// A string lent as room, as a batch lends the strings of the mission before, is written over from
// its start: the file holds its own lines alone, whether the string held more bytes than they are,
// fewer, or none, and whether the lines outgrow its memory or not.
TEST(LineFile, AStringLentAsRoomHoldsTheNewLinesAlone) {
    const std::string line = "Location = -21.123456,51.654321";
    for (const std::size_t heldBytes :
         {std::size_t{0}, std::size_t{7}, std::size_t{3000}, std::size_t{300000}}) {
        for (const std::size_t lines : {std::size_t{1}, std::size_t{3}, std::size_t{10000}}) {
            SCOPED_TRACE(testing::Message() << heldBytes << " " << lines);
            std::string lent(heldBytes, 'x');
            LineFile file;
            file.Attach(std::make_unique<StringSink>(lent), LineFile::LentBytes::AreRoom);
            std::string expected;
            for (std::size_t i = 0; i < lines; ++i) {
                ASSERT_TRUE(file.WriteLine(line));
                expected += line + "\r\n";
            }
            ASSERT_TRUE(file.Close());
            EXPECT_EQ(lent, expected);
        }
    }
}

// Short texts are looked at in words, so a byte that needs the encoding or a line break is found
// at every place of texts of every length, by a line and by a key line alike; other control bytes
// and DEL stay as they are, and a piece is copied whole at every length.
TEST(LineFile, EveryByteOfATextIsLookedAtWhateverItsLength) {
    const std::vector<std::pair<char, std::string>> specials = {
        {'\n', "\r\n"},   {'\r', "\r\n"},   {'\xFF', "?"},
        {'\x80', "?"},    {'\t', "\t"},     {'\0', std::string(1, '\0')},
        {'\x1F', "\x1F"}, {'\x7F', "\x7F"}, {' ', " "},
    };
    for (std::size_t length = 1; length <= 40; ++length) {
        std::string text(length, 'a');
        for (std::size_t i = 0; i < length; ++i) {
            text[i] = static_cast<char>('a' + i % 26);
        }
        for (std::size_t at = 0; at < length; ++at) {
            for (const auto& [special, written] : specials) {
                SCOPED_TRACE(testing::Message() << length << " " << at << " " << int{special});
                std::string odd = text;
                odd[at] = special;
                std::string bytes;
                LineFile file;
                file.Attach(std::make_unique<StringSink>(bytes));
                file.AppendAscii(text);
                file.EndLine();
                file.WriteLine(odd);
                file.WriteKey("K", odd);
                ASSERT_TRUE(file.Close());
                const std::string expected = text.substr(0, at) + written + text.substr(at + 1) + "\r\n";
                EXPECT_EQ(bytes, text + "\r\n" + expected + "K = " + expected);
            }
        }
    }
}

} // namespace
} // namespace tiefensang
