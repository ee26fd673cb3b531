// The settings file is rewritten after every arrow click, so its save is on the click's path.
#include "bench/BenchSupport.h"
#include "core/ChoiceTable.h"
#include "core/SettingsFile.h"

namespace tiefensang::bench {
namespace {

// Path, settings and choices stay the same throughout, so each iteration repeats the same save,
// over the file of the one before once that exists.
void BM_SaveSettingsFile(benchmark::State& state) {
    const BenchDirectory dir("settings-save");
    const std::string path = (dir.Path() / kSettingsFileName).string();
    ProgramSettings settings;
    settings.GamePath = "/games/Silent Hunter II";
    ChoiceTable choices;
    choices.ResetChoices();
    std::string error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveSettingsFile(path, settings, choices, error));
    }
}
BENCHMARK(BM_SaveSettingsFile)->Unit(benchmark::kMicrosecond);

void BM_LoadSettingsFile(benchmark::State& state) {
    const BenchDirectory dir("settings-load");
    const std::string path = (dir.Path() / kSettingsFileName).string();
    ProgramSettings settings;
    settings.GamePath = "/games/Silent Hunter II";
    ChoiceTable choices;
    choices.ResetChoices();
    std::string error;
    // Saved once ahead of the loop, so that the iterations time loading and no writing.
    SaveSettingsFile(path, settings, choices, error);
    for (auto _ : state) {
        // New targets in each iteration keep a load from starting with the values of the previous
        // one. Making them and resetting the choices happens inside the timed loop, so the
        // reported time includes both.
        ProgramSettings read;
        ChoiceTable readChoices;
        readChoices.ResetChoices();
        benchmark::DoNotOptimize(LoadSettingsFile(path, read, readChoices));
    }
}
BENCHMARK(BM_LoadSettingsFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tiefensang::bench
