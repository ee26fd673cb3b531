#include "cli/Run.h"
#include "core/GamePaths.h"
#include "tests/app/SessionFixture.h"

#include <map>
#include <sstream>

namespace tiefensang::test {
namespace {

namespace fs = std::filesystem;

using SameAsCommandLineTest = SessionTest;

// The seed shown by the desktop program, typed into the command line with the same options and
// names, makes the same mission, map included, and the other way round.
TEST_F(SameAsCommandLineTest, TheSameSeedOptionsAndNameGiveTheSameFilesAsTheCommandLine) {
    WriteSettings(ValidSettings() +
                  "Mission = Convoy\r\nTitle = Night attack\r\nPeriod = Late\r\n"
                  "Escorts = Large\r\nNumber of groups = Small\r\nRealism = Historical\r\n");
    ASSERT_TRUE(Start());
    Session().SetSeedText("20260");
    Session().Generate();
    Session().OpenMap();
    ASSERT_EQ(m_prompts.Boxes(), std::vector<std::string>{});

    const auto desktopGame = Snapshot(m_gameDir);
    const auto desktopMissions = Snapshot(m_root / "missions");
    EXPECT_EQ(desktopGame.size(), 4U) << "messages.ini, the scenario and two message files";
    EXPECT_EQ(desktopMissions.size(), 2U) << "the mission file and its map";

    // The command line writes into the same folders, which the mission file names, once the desktop
    // program's files are out of the way.
    for (const fs::path& dir :
         {m_gameDir / "Shell" / "Scenarios", m_gameDir / "Text" / "English" / "Messages",
          m_gameDir / "Text" / "German" / "Messages", m_root / "missions"}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            fs::remove(entry.path());
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    const int exitCode = tiefensang::Run(
        {"--game-dir", GameDir(), "--mission-dir", PathToUtf8(m_root / "missions"), "--seed", "20260",
         "--name", "Convoy", "--title", "Night attack", "--period", "Late", "--escorts", "Large",
         "--number-of-groups", "Small", "--realism", "Historical", "--map"},
        out, err);
    ASSERT_EQ(exitCode, 0) << err.str();

    for (const auto& [files, dir] :
         {std::pair{&desktopGame, m_gameDir}, std::pair{&desktopMissions, m_root / "missions"}}) {
        const auto cliFiles = Snapshot(dir);
        ASSERT_EQ(cliFiles.size(), files->size());
        for (const auto& [name, bytes] : *files) {
            EXPECT_TRUE(cliFiles.count(name) == 1 && cliFiles.at(name) == bytes) << name << " differs";
        }
    }
}

} // namespace
} // namespace tiefensang::test
