// Runs of the command line in child processes, into one game directory: killed at any moment, or
// several at once. The mission there is always one whole mission, never a mix of two.
#include "cli/Run.h"
#include "core/GamePaths.h"
#include "core/MissionFileSet.h"
#include "tests/faults/FaultDirectory.h"
#include "tests/support/RecordingPrompts.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;
using test::FaultDirectory;

struct Place {
    fs::path Root;
    fs::path Game() const { return Root / "game"; }
    std::vector<fs::path> Files() const {
        return {Game() / "Shell" / "Scenarios" / "Patrol.sdf",
                Game() / "Text" / "English" / "Messages" / "Patrol1.msg",
                Game() / "Text" / "German" / "Messages" / "Patrol1.msg", Root / "missions" / "Patrol.mis"};
    }
    std::vector<std::string> Args(std::uint64_t seed) const {
        return {"--output", PathToUtf8(Game()), "--mission-dir", PathToUtf8(Root / "missions"),
                "--name",   "Patrol",           "--seed",        std::to_string(seed)};
    }
    std::vector<std::string> Read() const {
        std::vector<std::string> bytes;
        for (const fs::path& file : Files()) {
            bytes.push_back(FaultDirectory::Read(file));
        }
        return bytes;
    }
};

int RunQuietly(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    return Run(args, out, err);
}

// A child process that makes one run and ends with its exit code.
pid_t StartRun(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(RunQuietly(args));
    }
    return child;
}

int ExitCodeOf(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::chrono::microseconds Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
}

// A run killed at any moment, again and again: every file is either the previous mission's or the
// new one's, whole; once the journal of a killed set is finished (as the next run does first) the
// four files belong to one mission; and the next run leaves no temporary behind.
TEST(MissionSetFaultTest, ARunKilledAtAnyMomentLeavesOneWholeMission) {
    FaultDirectory dir;
    const Place place{dir.Root()};
    ASSERT_EQ(RunQuietly(place.Args(78)), 0);
    const std::vector<std::string> fresh = place.Read();
    // The kills spread over the whole of a child's run, as long as the longest one seen so far: on a
    // busy machine or under a sanitizer a child takes many times what a run in this process takes,
    // and kills spread over the shorter time would all fall before the set is put in place.
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(ExitCodeOf(StartRun(place.Args(77))), 0);
    std::chrono::microseconds runTime = Since(started);
    const std::vector<std::string> previous = place.Read();

    std::mt19937 random(12);
    int previousRounds = 0;
    int freshRounds = 0;
    for (int round = 0; round < 80; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::uniform_int_distribution<long long> delay(0, runTime.count() * 3 / 2 + 200);
        const pid_t child = StartRun(place.Args(78));
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        ExitCodeOf(child);

        const std::vector<std::string> after = place.Read();
        for (std::size_t i = 0; i < after.size(); ++i) {
            ASSERT_TRUE(after[i] == previous[i] || after[i] == fresh[i]) << PathToUtf8(place.Files()[i]);
        }
        test::RecordingPrompts quiet;
        MissionFileSet::FinishInterruptedSet(PathToUtf8(place.Game()), PathToUtf8(place.Root / "missions"),
                                             quiet);
        ASSERT_EQ(quiet.Log, std::vector<std::string>{});
        const std::vector<std::string> settled = place.Read();
        ASSERT_TRUE(settled == previous || settled == fresh);
        (settled == previous ? previousRounds : freshRounds) += 1;

        // The next run (a process of its own, as every run of the command line) puts the previous
        // mission back and clears what the killed one left.
        started = std::chrono::steady_clock::now();
        ASSERT_EQ(ExitCodeOf(StartRun(place.Args(77))), 0);
        runTime = std::max(runTime, Since(started));
        ASSERT_EQ(place.Read(), previous);
        ASSERT_EQ(FaultDirectory::Temporaries(dir.Root()), std::vector<std::string>{});
    }
    // Both ends were met: the kills fell before and after the set was put in place.
    EXPECT_GT(previousRounds, 0);
    EXPECT_GT(freshRounds, 0);
}

// 2 to 8 runs at once with one name in one game directory, each with its own seed: each waits for the
// directory's lock, all succeed, and what lies there is the whole mission of one of them.
TEST(MissionSetFaultTest, RunsAtOnceInOneDirectoryLeaveOneWholeMission) {
    FaultDirectory dir;
    const Place place{dir.Root()};
    std::vector<std::vector<std::string>> missions;
    for (std::uint64_t seed = 100; seed < 108; ++seed) {
        ASSERT_EQ(RunQuietly(place.Args(seed)), 0);
        missions.push_back(place.Read());
    }
    for (int runs = 2; runs <= 8; ++runs) {
        for (int round = 0; round < 3; ++round) {
            SCOPED_TRACE(std::to_string(runs) + " runs, round " + std::to_string(round));
            std::vector<pid_t> children;
            for (int i = 0; i < runs; ++i) {
                children.push_back(StartRun(place.Args(100 + static_cast<std::uint64_t>(i))));
            }
            for (const pid_t child : children) {
                EXPECT_EQ(ExitCodeOf(child), 0);
            }
            const std::vector<std::string> after = place.Read();
            bool oneOfThem = false;
            for (int i = 0; i < runs; ++i) {
                oneOfThem = oneOfThem || after == missions[static_cast<std::size_t>(i)];
            }
            EXPECT_TRUE(oneOfThem);
            EXPECT_EQ(FaultDirectory::Temporaries(dir.Root()), std::vector<std::string>{});
        }
    }
}

} // namespace
} // namespace tiefensang
