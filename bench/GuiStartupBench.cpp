// The desktop program's start-up to its first shown window (offscreen), and its peak memory. Every
// iteration starts the probe as a new process with a settings file that names a valid game
// directory, so the window shows without the options dialog; the wall time from the start of the
// process to the first paint is the benchmark's time, and the largest resident set of any run is the
// counter peak_MB.
#include "bench/BenchSupport.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef TIEFENSANG_GUI_STARTUP_PROBE
#error "the path of the probe program is needed"
#endif

namespace tiefensang::bench {
namespace {

struct ProbeRun {
    double Seconds = 0.0;
    double InMainSeconds = 0.0;
    long PeakKilobytes = 0;
    bool Ok = false;
};

ProbeRun RunProbe(const std::string& settings, const std::string& missions) {
    int pipeEnds[2];
    ProbeRun run;
    if (::pipe(pipeEnds) != 0) {
        return run;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(pipeEnds[1], STDOUT_FILENO);
        ::close(pipeEnds[0]);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(TIEFENSANG_GUI_STARTUP_PROBE, TIEFENSANG_GUI_STARTUP_PROBE, settings.c_str(),
                missions.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    char buffer[64] = {};
    const ssize_t n = ::read(pipeEnds[0], buffer, sizeof buffer - 1);
    run.Seconds = SecondsSince(start); // the first paint, as the parent sees it
    ::close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.Ok = n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.InMainSeconds = n > 0 ? std::atof(buffer) / 1e6 : 0.0;
    run.PeakKilobytes = usage.ru_maxrss;
    return run;
}

void BM_GuiStartupToFirstWindow(benchmark::State& state) {
    const BenchDirectory dir("gui-startup");
    const auto game = dir.Path() / "game";
    std::filesystem::create_directories(game / "Shell" / "Scenarios");
    std::ofstream(game / "messages.ini") << "\r\n";
    const std::string settings = (dir.Path() / "Tiefensang.ini").string();
    std::ofstream(settings, std::ios::binary) << "Path = " << game.string() << "\r\n";
    long peak = 0;
    double inMain = 0.0;
    for (auto _ : state) {
        const ProbeRun run = RunProbe(settings, dir.Path().string());
        if (!run.Ok) {
            state.SkipWithError("the probe did not show its window");
            return;
        }
        state.SetIterationTime(run.Seconds);
        inMain += run.InMainSeconds;
        peak = std::max(peak, run.PeakKilobytes);
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
    state.counters["in_main_ms"] = inMain * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GuiStartupToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
} // namespace tiefensang::bench
