// A whole generation run, as the desktop program's Generate makes it, into a game directory and a
// mission directory that are broken in one way each. Every case names the boxes the user sees and
// what lies on disk afterwards; nothing is reported as written that was not.
#include "ChoiceTable.h"
#include "FaultDirectory.h"
#include "GamePaths.h"
#include "MissionGenerator.h"
#include "MissionModel.h"
#include "RandomSource.h"
#include "RecordingPrompts.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;
using testing::FaultDirectory;

constexpr std::uint64_t kSeed = 2024;

struct Layout {
    fs::path Game;
    fs::path Missions;
    fs::path Scenario() const { return Game / "Shell" / "Scenarios" / "Patrol.sdf"; }
    fs::path English() const { return Game / "Text" / "English" / "Messages" / "Patrol1.msg"; }
    fs::path German() const { return Game / "Text" / "German" / "Messages" / "Patrol1.msg"; }
    fs::path Mission() const { return Missions / "Patrol.mis"; }
};

Layout LayOut(const fs::path& root) {
    Layout layout{root / "game", root / "missions"};
    fs::create_directories(layout.Game / "Shell" / "Scenarios");
    fs::create_directories(layout.Game / "Text" / "English" / "Messages");
    fs::create_directories(layout.Game / "Text" / "German" / "Messages");
    fs::create_directories(layout.Missions);
    FaultDirectory::Write(layout.Game / "messages.ini", "\r\n");
    return layout;
}

std::vector<std::string> Generate(const Layout& layout) {
    MissionModel model;
    model.Header.FileName = "Patrol";
    model.Header.Title = "Patrol";
    model.Header.GamePath = PathToUtf8(layout.Game);
    ChoiceTable choices;
    choices.ResetChoices();
    MersenneRandomSource random(kSeed);
    testing::RecordingPrompts prompts;
    MissionGenerator generator(model, choices, random, prompts);
    generator.SetMissionDirectory(PathToUtf8(layout.Missions));
    EXPECT_TRUE(generator.GenerateMission());
    EXPECT_EQ(prompts.Log.back(), "Status: Mission generated.");
    return prompts.Boxes();
}

std::string CantWrite(const fs::path& path) {
    return "Error: Can't write file:\r\n" + PathToUtf8(path);
}

// The files of an undisturbed run with the same seed in the same place (the mission file names the
// game directory); the place is emptied again afterwards.
struct Reference {
    std::string Scenario, Message, Mission;
};

Reference Undisturbed(const fs::path& root) {
    const Layout layout = LayOut(root);
    EXPECT_TRUE(Generate(layout).empty());
    Reference reference{FaultDirectory::Read(layout.Scenario()), FaultDirectory::Read(layout.English()),
                        FaultDirectory::Read(layout.Mission())};
    fs::remove_all(layout.Game);
    fs::remove_all(layout.Missions);
    return reference;
}

enum class Expect { Whole, Missing, Directory, Prefix };

struct GameFault {
    const char* Name;
    std::function<void(const Layout&)> Break;
    std::function<std::vector<std::string>(const Layout&)> Boxes;
    Expect Scenario, English, German, Mission;
};

void ExpectFile(const fs::path& path, Expect expect, const std::string& whole, const char* what) {
    SCOPED_TRACE(what);
    switch (expect) {
    case Expect::Whole:
        EXPECT_TRUE(FaultDirectory::Read(path) == whole);
        break;
    case Expect::Missing:
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)) && fs::is_regular_file(fs::symlink_status(path)));
        break;
    case Expect::Directory:
        EXPECT_TRUE(fs::is_directory(path));
        break;
    case Expect::Prefix: {
        const std::string bytes = FaultDirectory::Read(path);
        EXPECT_LT(bytes.size(), whole.size());
        EXPECT_TRUE(bytes == whole.substr(0, bytes.size()));
        break;
    }
    }
}

TEST(GameFaultTest, EveryFaultIsReportedAndLeavesTheDiskAsDescribed) {
    using B = std::vector<std::string>;
    const auto none = [](const Layout&) { return B{}; };
    const std::vector<GameFault> cases = {
        {"no Shell/Scenarios", [](const Layout& l) { fs::remove_all(l.Game / "Shell"); },
         [](const Layout& l) { return B{CantWrite(l.Scenario())}; }, Expect::Missing, Expect::Missing,
         Expect::Missing, Expect::Whole},
        {"no English message directory", [](const Layout& l) { fs::remove_all(l.English().parent_path()); },
         none, Expect::Whole, Expect::Missing, Expect::Whole, Expect::Whole},
        {"no message directories", [](const Layout& l) { fs::remove_all(l.Game / "Text"); }, none,
         Expect::Whole, Expect::Missing, Expect::Missing, Expect::Whole},
        {"scenario file is a directory", [](const Layout& l) { fs::create_directories(l.Scenario()); },
         [](const Layout& l) { return B{CantWrite(l.Scenario())}; }, Expect::Directory, Expect::Missing,
         Expect::Missing, Expect::Whole},
        {"full disk under the scenario file",
         [](const Layout& l) { FaultDirectory::MakeFullDisk(l.Scenario()); },
         [](const Layout& l) { return B{CantWrite(l.Scenario())}; }, Expect::Missing, Expect::Missing,
         Expect::Missing, Expect::Whole},
        {"full disk under a message file", [](const Layout& l) { FaultDirectory::MakeFullDisk(l.German()); },
         [](const Layout& l) { return B{CantWrite(l.German())}; }, Expect::Whole, Expect::Whole,
         Expect::Missing, Expect::Whole},
        {"full disk under the mission file",
         [](const Layout& l) { FaultDirectory::MakeFullDisk(l.Mission()); },
         [](const Layout& l) { return B{CantWrite(l.Mission())}; }, Expect::Whole, Expect::Whole,
         Expect::Whole, Expect::Missing},
        {"mission directory is a regular file",
         [](const Layout& l) {
             fs::remove_all(l.Missions);
             FaultDirectory::Write(l.Missions, "not a directory");
         },
         [](const Layout& l) { return B{CantWrite(l.Mission())}; }, Expect::Whole, Expect::Whole,
         Expect::Whole, Expect::Missing},
    };
    for (const GameFault& c : cases) {
        SCOPED_TRACE(c.Name);
        FaultDirectory dir;
        const Reference reference = Undisturbed(dir.Root());
        const Layout layout = LayOut(dir.Root());
        c.Break(layout);
        EXPECT_EQ(Generate(layout), c.Boxes(layout));
        ExpectFile(layout.Scenario(), c.Scenario, reference.Scenario, "scenario file");
        ExpectFile(layout.English(), c.English, reference.Message, "English message file");
        ExpectFile(layout.German(), c.German, reference.Message, "German message file");
        ExpectFile(layout.Mission(), c.Mission, reference.Mission, "mission file");
    }
}

// A disk that fills in the middle of a file: the largest file size the process may write stands in
// for it, and works for root too. Both writers report their file and keep what fitted.
TEST(GameFaultTest, ADiskThatFillsMidFileIsReportedByBothWriters) {
    FaultDirectory dir;
    const Reference reference = Undisturbed(dir.Root());
    ASSERT_GT(reference.Scenario.size(), 3 * 4096u);
    ASSERT_GT(reference.Mission.size(), 3 * 4096u);
    const Layout layout = LayOut(dir.Root());

    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
    rlimit limited = old;
    limited.rlim_cur = 3 * 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const std::vector<std::string> boxes = Generate(layout);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(boxes, (std::vector<std::string>{CantWrite(layout.Mission()), CantWrite(layout.Scenario())}));
    ExpectFile(layout.Mission(), Expect::Prefix, reference.Mission, "mission file");
    ExpectFile(layout.Scenario(), Expect::Prefix, reference.Scenario, "scenario file");
    ExpectFile(layout.English(), Expect::Whole, reference.Message, "English message file");
}

} // namespace
} // namespace tiefensang
