// The command line's batch: --count 500 of the largest options into a fresh output directory, as a
// user collecting missions runs it. The rate counter missions/s is the figure.
#include "bench/BenchSupport.h"
#include "cli/Run.h"

#include <sstream>

namespace tiefensang::bench {
namespace {

void BM_CliBatch500Largest(benchmark::State& state) {
    const BenchDirectory dir("cli-batch");
    int run = 0;
    for (auto _ : state) {
        const std::string output = (dir.Path() / ("run" + std::to_string(run++))).string();
        std::ostringstream out;
        std::ostringstream err;
        const int code = Run({"--output", output, "--mission-dir", output, "--count", "500", "--seed", "1",
                              "--enemy-vessels", "Merchants", "--escorts", "Large", "--number-of-groups",
                              "Large", "--size-of-groups", "Large"},
                             out, err);
        if (code != 0) {
            state.SkipWithError("the batch failed");
            return;
        }
        state.PauseTiming();
        std::filesystem::remove_all(output);
        state.ResumeTiming();
    }
    state.counters["missions/s"] =
        benchmark::Counter(500.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CliBatch500Largest)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tiefensang::bench
