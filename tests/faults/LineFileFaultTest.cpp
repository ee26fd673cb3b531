#include "core/GamePaths.h"
#include "core/LineFile.h"
#include "tests/faults/FaultDirectory.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;
using test::FaultDirectory;

// Values may hold line breaks of any kind (a message typed on another system, a title given on the
// command line); the file still ends every line with CR LF.
TEST(LineFileFaultTest, LineBreaksInsideALineBecomeCrLf) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\nb", "a\r\nb\r\n"},   {"a\rb", "a\r\nb\r\n"},         {"a\r\nb", "a\r\nb\r\n"},
        {"\n\r", "\r\n\r\n\r\n"}, {"x\r\r\ny", "x\r\n\r\ny\r\n"}, {"\xC3\xA4\n", "\xE4\r\n\r\n"},
    };
    FaultDirectory dir;
    for (const auto& [line, bytes] : cases) {
        SCOPED_TRACE(line);
        LineFile file;
        ASSERT_TRUE(file.Open(PathToUtf8(dir / "lines.txt")));
        EXPECT_TRUE(file.WriteLine(line));
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(FaultDirectory::Read(dir / "lines.txt"), bytes);
    }
}

// A temporary is created only where nothing stands: a file, a link to a file or a link to nowhere
// already at its path makes the creation fail, and neither the file nor the link's target is touched
// or made.
TEST(LineFileFaultTest, CreatingANewFileFailsOnAFileOrALinkAndLeavesItsTargetAlone) {
    FaultDirectory dir;
    FaultDirectory::Write(dir / "existing.txt", "kept\r\n");
    FaultDirectory::Write(dir / "target.txt", "target\r\n");
    fs::create_symlink(dir / "target.txt", dir / "link.txt");
    fs::create_symlink(dir / "nowhere.txt", dir / "dangling.txt");
    for (const char* name : {"existing.txt", "link.txt", "dangling.txt"}) {
        SCOPED_TRACE(name);
        LineFile file;
        const bool created = file.CreateNew(PathToUtf8(dir / name));
        EXPECT_FALSE(created);
        if (created) { // as a writer would go on
            file.WriteLine("written through");
            file.Close();
        }
    }
    EXPECT_EQ(FaultDirectory::Read(dir / "existing.txt"), "kept\r\n");
    EXPECT_EQ(FaultDirectory::Read(dir / "target.txt"), "target\r\n");
    EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "nowhere.txt")));

    LineFile fresh;
    ASSERT_TRUE(fresh.CreateNew(PathToUtf8(dir / "fresh.txt")));
    EXPECT_TRUE(fresh.WriteLine("new"));
    EXPECT_TRUE(fresh.Close());
    EXPECT_EQ(FaultDirectory::Read(dir / "fresh.txt"), "new\r\n");
}

TEST(LineFileFaultTest, AFullDiskFailsTheFirstLine) {
    FaultDirectory dir;
    FaultDirectory::MakeFullDisk(dir / "full.txt");
    LineFile file;
    ASSERT_TRUE(file.Open(PathToUtf8(dir / "full.txt")));
    EXPECT_FALSE(file.WriteLine("first"));
    EXPECT_FALSE(file.WriteLine("second"));
    EXPECT_FALSE(file.Close());
}

// The process's file size limit stands in for a disk that fills while the file is written.
TEST(LineFileFaultTest, ADiskThatFillsLaterFailsWithinABlockAndKeepsWhatFitted) {
    FaultDirectory dir;
    const std::string line(50, 'x'); // 52 bytes with its CR LF
    constexpr rlim_t kLimit = 10000;
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = old;
    limited.rlim_cur = kLimit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    LineFile file;
    const bool opened = file.Open(PathToUtf8(dir / "filling.txt"));
    std::size_t written = 0;
    while (opened && written < 10000 && file.WriteLine(line)) {
        ++written;
    }
    const bool closed = file.Close();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(opened);
    EXPECT_FALSE(closed);
    // The failure shows at the latest one 64 KB block after the limit.
    EXPECT_LT(written * 52, kLimit + 64 * 1024 + 52);
    const std::string bytes = FaultDirectory::Read(dir / "filling.txt");
    EXPECT_EQ(bytes.size(), kLimit);
    std::string expected;
    while (expected.size() < kLimit) {
        expected += line + "\r\n";
    }
    EXPECT_EQ(bytes, expected.substr(0, kLimit));
}

} // namespace
} // namespace tiefensang
