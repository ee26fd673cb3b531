#pragma once

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace tiefensang::bench {

// A directory of this process for the files a benchmark writes, removed at the end.
class BenchDirectory {
public:
    explicit BenchDirectory(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() /
                 ("tiefensang-bench-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~BenchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    BenchDirectory(const BenchDirectory&) = delete;
    BenchDirectory& operator=(const BenchDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The floor that a writer is measured against: the same bytes in one plain buffered write, with
// the file created, written and closed just as a writer does it.
inline void WriteFloor(const std::filesystem::path& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

using Clock = std::chrono::steady_clock;

inline double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times work and its floor side by side in every iteration (so that both see the same cache and
// disk state) and reports the ratio work time / floor time as the counter "x_floor" (x_memcpy and
// so on for a floor of another name), and with bytes, the bytes per second of the floor beside
// those of the work. The benchmark itself reports the work's time; it must be registered with
// UseManualTime().
template <typename Work, typename Floor>
void MeasureAgainstFloor(benchmark::State& state, Work&& work, Floor&& floor,
                         const std::string& floorName = "floor", std::size_t bytes = 0) {
    double workSeconds = 0.0;
    double floorSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point workStart = Clock::now();
        work();
        const double w = SecondsSince(workStart);
        const Clock::time_point floorStart = Clock::now();
        floor();
        floorSeconds += SecondsSince(floorStart);
        workSeconds += w;
        state.SetIterationTime(w);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters[floorName + "_us"] = benchmark::Counter(floorSeconds * 1e6 / iterations);
    state.counters["x_" + floorName] =
        benchmark::Counter(floorSeconds > 0.0 ? workSeconds / floorSeconds : 0.0);
    if (bytes > 0) {
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(bytes));
        state.counters[floorName + "_bytes_per_second"] = benchmark::Counter(
            floorSeconds > 0.0 ? static_cast<double>(bytes) * iterations / floorSeconds : 0.0,
            benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    }
}

// The floor of rendering in memory: the same bytes copied into a buffer that is there already.
inline void CopyFloor(std::string& target, const std::string& bytes) {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
}

} // namespace tiefensang::bench
