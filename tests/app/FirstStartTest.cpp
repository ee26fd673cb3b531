/*
 * Checks what the player meets when no stored folder holds the game: the search, the folder where
 * the tree starts, and the line under it. The fixture replaces the search with one that counts its
 * calls and returns m_found, so a test fills that list and queues its dialog action before Start.
 * The order in the host's log shows the tree being moved before the dialog opens.
 */
#include "tests/app/SessionFixture.h"

namespace tiefensang::test {
namespace {

namespace fs = std::filesystem;

// The words of the line under the tree for a folder without and with messages.ini, which is the
// file that decides.
const std::string kNotTheGame = "No messages.ini in this folder: choose the folder of Silent Hunter II.";
const std::string kTheGame = "This folder holds Silent Hunter II (messages.ini).";

// The first start looks for the game before the options dialog opens; the fixture's search answers
// with what the test lays out.
class FirstStartTest : public SessionTest {
protected:
    void SetUp() override {
        // The base comes first, because the home folder is made under the m_root it sets up.
        SessionTest::SetUp();
        m_home = m_root / "home";
        fs::create_directories(m_home);
        m_environment.HomeDirectory = PathToUtf8(m_home);
        // The search reads m_found when it is called, not here, so a test can still fill the list
        // after SetUp.
        m_environment.FindGameFolders = [this] {
            ++m_searches;
            return m_found;
        };
    }
    // The line under the tree each time the dialog is up, before Close is pressed.
    void RecordLineThenChoose(const std::string& directory) {
        // Records one line for an empty directory, which leaves the found folder as it is, and two
        // otherwise: before and after the choice.
        WhenDialogIsUp([this, directory](DesktopSession& session) {
            m_lines.push_back(session.GameFolderLine());
            if (!directory.empty()) {
                session.SetGamePath(directory);
                m_lines.push_back(session.GameFolderLine());
            }
        });
    }

    fs::path m_home;
    std::vector<std::string> m_found;
    int m_searches = 0;
    std::vector<std::string> m_lines;
};

TEST_F(FirstStartTest, AGameFoundWhereItIsUsuallyInstalledIsWhereTheTreeStartsAndTheDialogSaysSo) {
    const fs::path other = m_root / "other copy";
    fs::create_directories(other);
    Write(other / "messages.ini", "");
    // The first folder found is the one used; the rest are only counted, hence "1 other folder"
    // for two entries.
    m_found = {GameDir(), PathToUtf8(other)};
    RecordLineThenChoose(""); // the player confirms with Close
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_searches, 1);
    EXPECT_EQ(m_host.Log, (std::vector<std::string>{"MoveDirectoryChooser: " + GameDir(), "ShowOptionsDialog",
                                                    "MoveDirectoryChooser: " + GameDir()}));
    EXPECT_EQ(
        m_lines,
        std::vector<std::string>{
            "Silent Hunter II found here (messages.ini), and in 1 other folder. Press Close to use it."});
    EXPECT_EQ(m_prompts.Boxes(), std::vector<std::string>{});
    EXPECT_EQ(Session().GamePath(), GameDir());
    // Once chosen elsewhere, the line says only whether that folder holds the game.
    Session().SetGamePath(PathToUtf8(other));
    EXPECT_EQ(Session().GameFolderLine(), kTheGame);
}

TEST_F(FirstStartTest, WithoutAGameFoundTheTreeOpensAtTheHomeFolderAndTheLineFollowsTheSelection) {
    RecordLineThenChoose(GameDir());
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_host.Log.front(), "MoveDirectoryChooser: " + PathToUtf8(m_home));
    EXPECT_EQ(m_lines, (std::vector<std::string>{kNotTheGame, kTheGame}));
    EXPECT_EQ(Session().GamePath(), GameDir());
}

TEST_F(FirstStartTest, AStoredFolderThatStillExistsComesBeforeTheHomeFolder) {
    const fs::path emptied = m_root / "emptied";
    fs::create_directories(emptied);
    // The stored folder exists but lacks messages.ini, so the search still runs and the dialog
    // opens, starting there.
    WriteSettings("Path = " + PathToUtf8(emptied) + "\r\n");
    RecordLineThenChoose(GameDir());
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_searches, 1);
    EXPECT_EQ(m_host.Log.front(), "MoveDirectoryChooser: " + PathToUtf8(emptied));
}

TEST_F(FirstStartTest, AStoredFolderThatIsGoneGivesWayToTheHomeFolder) {
    WriteSettings("Path = " + PathToUtf8(m_root / "gone") + "\r\n");
    RecordLineThenChoose(GameDir());
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_host.Log.front(), "MoveDirectoryChooser: " + PathToUtf8(m_home));
}

TEST_F(FirstStartTest, AValidSettingsFileNeedsNoSearch) {
    WriteSettings(ValidSettings());
    ASSERT_TRUE(Start());
    EXPECT_EQ(m_searches, 0);
    EXPECT_EQ(Session().GameFolderLine(), kTheGame);
}

} // namespace
} // namespace tiefensang::test
