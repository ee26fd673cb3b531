// The generation run alone, on a model that lives across runs as the program's does. Every
// benchmark replays draws recorded from the production source, so each iteration does the same work.
#include "BenchSupport.h"
#include "ChoiceTable.h"
#include "MissionGenerator.h"
#include "MissionModel.h"
#include "Prompts.h"
#include "RandomSource.h"

#include <string>
#include <utility>
#include <vector>

namespace tiefensang::bench {
namespace {

class QuietPrompts : public Prompts {
public:
    void ErrorBox(const std::string&) override { ++Boxes; }
    void InfoBox(const std::string&) override { ++Boxes; }
    bool AskYesNo(const std::string&) override { return false; }
    void ShowStatus(const std::string&) override {}
    int Boxes = 0;
};

// Remembers every draw of the source it wraps.
class RecordingSource : public RandomSource {
public:
    explicit RecordingSource(std::uint64_t seed) : m_source(seed) {}
    double Next() override { return Draws.emplace_back(m_source.Next()); }
    std::vector<double> Draws;

private:
    MersenneRandomSource m_source;
};

// Plays recorded draws again from the start after every Rewind.
class ReplaySource : public RandomSource {
public:
    explicit ReplaySource(std::vector<double> draws) : m_draws(std::move(draws)) {}
    double Next() override { return m_draws[m_next++ % m_draws.size()]; }
    void Rewind() { m_next = 0; }

private:
    std::vector<double> m_draws;
    std::size_t m_next = 0;
};

struct Options {
    const char* Scope;
    const char* Vessels;
    const char* Escorts;
    const char* Number;
    const char* Size;
};

void Apply(ChoiceTable& choices, const Options& options) {
    choices.ResetChoices();
    choices.SetValue(choices.FindOption("Scope"), options.Scope);
    choices.SetValue(choices.FindOption("Enemy vessels"), options.Vessels);
    choices.SetValue(choices.FindOption("Escorts"), options.Escorts);
    choices.SetValue(choices.FindOption("Number of groups"), options.Number);
    choices.SetValue(choices.FindOption("Size of groups"), options.Size);
}

// The draws of the first seeds whose runs have the wanted number of enemy groups (any, when 0).
std::vector<ReplaySource> RecordRuns(const Options& options, int groups, int runs) {
    std::vector<ReplaySource> sources;
    MissionModel model;
    ChoiceTable choices;
    Apply(choices, options);
    QuietPrompts prompts;
    for (std::uint64_t seed = 1; static_cast<int>(sources.size()) < runs && seed < 100000; ++seed) {
        RecordingSource random(seed);
        MissionGenerator generator(model, choices, random, prompts);
        generator.SetMissionDirectory("/nonexistent-bench-directory");
        if (generator.GenerateMission() && (groups == 0 || generator.WorkingValues().GroupCount == groups)) {
            sources.emplace_back(std::move(random.Draws));
        }
    }
    return sources;
}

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
    std::size_t run = 0;
    std::size_t units = 0;
    for (auto _ : state) {
        ReplaySource& random = sources[run++ % sources.size()];
        random.Rewind();
        MissionGenerator generator(model, choices, random, prompts);
        generator.SetMissionDirectory("/nonexistent-bench-directory");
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

// 11 groups of "Large" merchant convoys with "Large" escorts: the largest mission the options give.
void BM_GenerateLargest(benchmark::State& state) {
    RunGeneration(state, {"Medium", "Merchants", "Large", "Large", "Large"}, 11);
}
BENCHMARK(BM_GenerateLargest)->Unit(benchmark::kMicrosecond);

// One convoy on a "Huge" scope: the placement of the U-boat draws until it lands in the ring.
void BM_GenerateSingleConvoyHuge(benchmark::State& state) {
    RunGeneration(state, {"Huge", "Merchants", "Random", "One", "Medium"}, 1);
}
BENCHMARK(BM_GenerateSingleConvoyHuge)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tiefensang::bench
