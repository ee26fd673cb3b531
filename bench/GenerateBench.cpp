// The generation run alone, with one model and one generator that live across runs as the desktop
// program's do. Every benchmark replays draws recorded from the production source, so each
// iteration does the same work.
#include "bench/BenchSupport.h"
#include "bench/RecordedRuns.h"
#include "core/ChoiceTable.h"
#include "core/MissionFileWriter.h"
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/MissionRun.h"
#include "core/Prompts.h"
#include "core/RandomSource.h"
#include "core/ScenarioWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace tiefensang::bench {
namespace {

void RunGeneration(benchmark::State& state, const Options& options, int groups) {
    std::vector<ReplaySource> sources = RecordRuns(options, groups, 16);
    if (sources.empty()) {
        state.SkipWithError("no recorded run has the wanted shape");
        return;
    }
    MissionModel model;
    model.Header.FileName = "Bench";
    model.Header.GamePath = "/nonexistent-bench-directory";
    ChoiceTable choices;
    Apply(choices, options);
    QuietPrompts prompts;
    RunsInTurn random(std::move(sources));
    MissionGenerator generator(model, choices, random, prompts);
    std::size_t units = 0;
    for (auto _ : state) {
        random.NextRun();
        benchmark::DoNotOptimize(generator.GenerateMission());
        units += model.Units.Count();
    }
    state.counters["units"] =
        benchmark::Counter(static_cast<double>(units) / static_cast<double>(state.iterations()));
}

void BM_GenerateScope(benchmark::State& state) {
    static const char* const kScopes[] = {"Small", "Medium", "Large", "Huge"};
    const char* scope = kScopes[state.range(0)];
    state.SetLabel(scope);
    RunGeneration(state, {scope, "Random", "Random", "Medium", "Medium"}, 0);
}
BENCHMARK(BM_GenerateScope)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_GenerateLargest(benchmark::State& state) {
    RunGeneration(state, kLargestOptions, kLargestGroupCount);
}
BENCHMARK(BM_GenerateLargest)->Unit(benchmark::kMicrosecond);

// One convoy on a "Huge" scope: the placement of the U-boat draws until it lands in the ring.
void BM_GenerateSingleConvoyHuge(benchmark::State& state) {
    RunGeneration(state, {"Huge", "Merchants", "Random", "One", "Medium"}, 1);
}
BENCHMARK(BM_GenerateSingleConvoyHuge)->Unit(benchmark::kMicrosecond);

// The two writers of the largest mission, which find no directory to write to and give up at once:
// the runs above generate only and touch no file.
void BM_WritersRefused(benchmark::State& state) {
    std::vector<ReplaySource> sources = RecordRuns(kLargestOptions, kLargestGroupCount, 1);
    MissionModel model;
    model.Header.FileName = "Bench";
    model.Header.GamePath = "/nonexistent-bench-directory";
    ChoiceTable choices;
    Apply(choices, kLargestOptions);
    QuietPrompts prompts;
    MissionGenerator generator(model, choices, sources.front(), prompts);
    generator.GenerateMission();
    const std::string missionFile = MissionFilePathFor("/nonexistent-bench-directory", model.Header.FileName);
    for (auto _ : state) {
        WriteMissionFile(model, missionFile, prompts);
        CreateSdfFile(model, prompts);
    }
}
BENCHMARK(BM_WritersRefused)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tiefensang::bench
