#include "core/GameFolderSearch.h"

#include "core/GamePaths.h"
#include "tests/support/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;

// A home folder of its own per test, with Wine prefixes laid out as Wine and its front ends lay them.
class GameFolderSearchTest : public ::testing::Test {
protected:
    // A folder below the home folder; with messages.ini it holds the game.
    std::string Folder(const std::string& relative, bool withMessages = false) const {
        // The search gives native paths, with backslashes on Windows.
        const fs::path folder = (m_home / PathFromUtf8(relative)).make_preferred();
        fs::create_directories(folder);
        if (withMessages) {
            std::ofstream(folder / "messages.ini", std::ios::binary) << "[Messages]\r\n";
        }
        return PathToUtf8(folder);
    }
    std::string Game(const std::string& relative) const { return Folder(relative, true); }
    std::string Home() const { return PathToUtf8(m_home); }

    static GameFolderSearchResult Find(const std::vector<GameSearchRoot>& roots) {
        return FindGameFolders(roots, GameFolderSearchLimits{std::chrono::hours(1), 100000},
                               [] { return std::chrono::steady_clock::now(); });
    }

    test::TempFolder m_folder{"tiefensang-search"};
    const fs::path m_home = m_folder.Path();
};

TEST_F(GameFolderSearchTest, FindsTheGameInTheUsualFoldersOfEveryKindOfWinePrefix) {
    const std::string deep = Game(".wine/drive_c/Program Files (x86)/Ubisoft/SSI/Silent Hunter II");
    const std::string lutris = Game("Games/sh2/drive_c/Games/Silent Hunter II");
    const std::string playOnLinux = Game(".PlayOnLinux/wineprefix/SH2/drive_c/Program Files/Silent Hunter 2");
    const std::string bottles = Game(
        ".var/app/com.usebottles.bottles/data/bottles/bottles/Subs/drive_c/Program Files/Silent Hunter II");
    const std::string crossOver = Game(".cxoffice/Sub/drive_c/Program Files/Silent Hunter II");
    const std::string other = Game("prefixes/extra/drive_c/Games/Silent Hunter II");
    // Not where games are installed, or deeper than an install folder goes.
    Game(".wine/drive_c/windows/Silent Hunter II");
    Game(".wine/drive_c/Program Files/a/b/c/Silent Hunter II");
    Game(".wine/Silent Hunter II");
    // A folder without messages.ini is no game, whatever its name.
    Folder(".wine/drive_c/Program Files/Silent Hunter II");
    // Another program's messages.ini is found, but after the folders that name the game.
    const std::string unnamed = Game(".wine/drive_c/Games/Wolfpack");

    const GameFolderSearchResult result =
        Find(WineGameSearchRoots(Home(), PathToUtf8(m_home / "prefixes" / "extra")));
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(result.Folders,
              (std::vector<std::string>{other, deep, playOnLinux, crossOver, bottles, lutris, unnamed}));
}

TEST_F(GameFolderSearchTest, AFolderReachedTwiceIsListedOnceAndAGameFolderIsNotSearchedFurther) {
    const std::string game = Game(".wine/drive_c/Games/Silent Hunter II");
    Game(".wine/drive_c/Games/Silent Hunter II/Backup");
    // WINEPREFIX naming ~/.wine itself.
    const GameFolderSearchResult result = Find(WineGameSearchRoots(Home(), PathToUtf8(m_home / ".wine")));
    EXPECT_EQ(result.Folders, std::vector<std::string>{game});
    EXPECT_TRUE(Find(WineGameSearchRoots("", "")).Folders.empty());
}

#ifndef _WIN32
// Links inside an install folder are not followed, so a link back up ends no search in a circle.
TEST_F(GameFolderSearchTest, ALinkRoundInACircleEndsTheSearchNormally) {
    const std::string programs = Folder(".wine/drive_c/Program Files");
    fs::create_directory_symlink(PathFromUtf8(programs), PathFromUtf8(programs) / "loop");
    const std::string game = Game(".wine/drive_c/Program Files/zz/Silent Hunter II");
    const GameFolderSearchResult result = Find(WineGameSearchRoots(Home(), ""));
    EXPECT_TRUE(result.Complete);
    EXPECT_EQ(result.Folders, std::vector<std::string>{game});
}
#endif

// A slow disk: every look at the clock finds 40 ms more gone. The search ends within its budget with
// what it found by then, and says that it did not get through.
TEST_F(GameFolderSearchTest, TheSearchStopsWhenItsTimeOrItsFoldersRunOut) {
    const std::string first = Game(".wine/drive_c/Games/Silent Hunter II");
    for (int i = 0; i < 20; ++i) {
        Folder(".wine/drive_c/Program Files/Maker " + std::to_string(i) + "/Label/Other");
    }
    Game(".wine/drive_c/Program Files/zz/Silent Hunter II");
    const std::vector<GameSearchRoot> roots = {
        {PathToUtf8(m_home / ".wine"), {"drive_c", "Games"}, 3},
        {PathToUtf8(m_home / ".wine"), {"drive_c", "Program Files*"}, 3},
    };

    auto now = std::chrono::steady_clock::time_point{};
    int looks = 0;
    const SearchClock slowDisk = [&] {
        ++looks;
        now += std::chrono::milliseconds(40);
        return now;
    };
    const GameFolderSearchResult timed =
        FindGameFolders(roots, GameFolderSearchLimits{std::chrono::milliseconds(400), 100000}, slowDisk);
    EXPECT_FALSE(timed.Complete);
    EXPECT_EQ(timed.Folders, std::vector<std::string>{first});
    EXPECT_LE(looks, 11); // the first look starts the clock, the tenth after it is past the budget

    const GameFolderSearchResult counted =
        FindGameFolders(roots, GameFolderSearchLimits{std::chrono::hours(1), 12},
                        [] { return std::chrono::steady_clock::now(); });
    EXPECT_FALSE(counted.Complete);
    EXPECT_EQ(counted.Folders, std::vector<std::string>{first});

    EXPECT_EQ(Find(roots).Folders.size(), 2u);
}

TEST(GameSearchRootsTest, WindowsLooksInTheInstallFoldersOfEveryDriveButTheFloppies) {
    const std::vector<GameSearchRoot> roots = WindowsGameSearchRoots();
    std::vector<std::string> bases;
    for (const GameSearchRoot& root : roots) {
        if (std::find(bases.begin(), bases.end(), root.Base) == bases.end()) {
            bases.push_back(root.Base);
        }
    }
    ASSERT_EQ(bases.size(), 24u);
    EXPECT_EQ(bases.front(), "C:\\");
    EXPECT_EQ(bases.back(), "Z:\\");
    const auto has = [&](const std::string& base, const std::vector<std::string>& steps, int depth) {
        return std::any_of(roots.begin(), roots.end(), [&](const GameSearchRoot& root) {
            return root.Base == base && root.Steps == steps && root.Depth == depth;
        });
    };
    EXPECT_TRUE(has("D:\\", {"Program Files*"}, 3));
    EXPECT_TRUE(has("D:\\", {"Games"}, 3));
    EXPECT_TRUE(has("D:\\", {}, 1));
}

} // namespace
} // namespace tiefensang
