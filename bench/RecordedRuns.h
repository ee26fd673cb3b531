#pragma once

#include "core/ChoiceTable.h"
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/Prompts.h"
#include "core/RandomSource.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tiefensang::bench {

// Runs recorded from the production source and played again, so that every iteration of a
// benchmark does the same work.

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

// Several recorded runs behind one source, so that one generator can make them in turn, as the
// desktop program's one generator makes every run of a session.
class RunsInTurn : public RandomSource {
public:
    explicit RunsInTurn(std::vector<ReplaySource> runs) : m_runs(std::move(runs)) {}
    double Next() override { return m_runs[m_current].Next(); }
    void NextRun() {
        m_current = (m_current + 1) % m_runs.size();
        m_runs[m_current].Rewind();
    }

private:
    std::vector<ReplaySource> m_runs;
    std::size_t m_current = 0;
};

struct Options {
    const char* Scope;
    const char* Vessels;
    const char* Escorts;
    const char* Number;
    const char* Size;
};

inline void Apply(ChoiceTable& choices, const Options& options) {
    choices.ResetChoices();
    choices.SetValue(choices.FindOption("Scope"), options.Scope);
    choices.SetValue(choices.FindOption("Enemy vessels"), options.Vessels);
    choices.SetValue(choices.FindOption("Escorts"), options.Escorts);
    choices.SetValue(choices.FindOption("Number of groups"), options.Number);
    choices.SetValue(choices.FindOption("Size of groups"), options.Size);
}

// The draws of the first seeds whose runs have the wanted number of enemy groups (any, when 0).
inline std::vector<ReplaySource> RecordRuns(const Options& options, int groups, int runs) {
    std::vector<ReplaySource> sources;
    MissionModel model;
    model.Header.GamePath = "/nonexistent-bench-directory";
    ChoiceTable choices;
    Apply(choices, options);
    QuietPrompts prompts;
    for (std::uint64_t seed = 1; static_cast<int>(sources.size()) < runs && seed < 100000; ++seed) {
        RecordingSource random(seed);
        MissionGenerator generator(model, choices, random, prompts);
        if (generator.GenerateMission() && (groups == 0 || generator.WorkingValues().GroupCount == groups)) {
            sources.emplace_back(std::move(random.Draws));
        }
    }
    return sources;
}

// 11 groups of "Large" merchant convoys with "Large" escorts: the largest mission the options give.
inline constexpr Options kLargestOptions = {"Medium", "Merchants", "Large", "Large", "Large"};
inline constexpr int kLargestGroupCount = 11;

} // namespace tiefensang::bench
