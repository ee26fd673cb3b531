// The line writer over a sink that fills like a disk, in memory, on every system.
#include "core/LineFile.h"

#include "tests/support/SinkThatFills.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

using test::SinkThatFills;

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

} // namespace
} // namespace tiefensang
