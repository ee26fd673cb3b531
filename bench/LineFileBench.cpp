// The line writer that every file of the tool goes through, against writing its bytes at once.
#include "bench/BenchSupport.h"
#include "core/LineFile.h"
#include "core/Windows1252.h"

#include <string>
#include <vector>

namespace tiefensang::bench {
namespace {

// Lines shaped like a scenario file's: short keys, numbers with six decimals, some non-ASCII text.
std::vector<std::string> MissionLikeLines(int count) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The kinds take turns by the remainder of i, so a count of 100 gives 25 lines of each,
        // the last kind being an empty line.
        switch (i % 4) {
        case 0:
            lines.push_back("[UNIT" + std::to_string(i) + "]");
            break;
        case 1:
            lines.push_back("Location = -23.456789,51.234567");
            break;
        case 2:
            // The literal is split after \x9F because a hex escape takes in every hex digit that
            // follows, and the "e" of "er" is one. \xBC needs no split, since "r" is not a hex
            // digit.
            lines.push_back("Name = Gro\xC3\x9F"
                            "er Kurf\xC3\xBCrst " +
                            std::to_string(i));
            break;
        default:
            lines.push_back("");
            break;
        }
    }
    return lines;
}

void BM_LineFile(benchmark::State& state) {
    const BenchDirectory dir("linefile");
    const std::vector<std::string> lines = MissionLikeLines(static_cast<int>(state.range(0)));
    std::string bytes;
    for (const std::string& line : lines) {
        // Converted and joined before any timing, so the floor pays for nothing but its file and
        // the one write.
        bytes += Utf8ToWindows1252(line) + "\r\n";
    }
    const std::string path = (dir.Path() / "lines.txt").string();
    const std::filesystem::path floorPath = dir.Path() / "floor.txt";
    MeasureAgainstFloor(
        state,
        [&] {
            LineFile file;
            file.Open(path);
            for (const std::string& line : lines) {
                file.WriteLine(line);
            }
            file.Close();
        },
        [&] { WriteFloor(floorPath, bytes); });
    // MeasureAgainstFloor got no byte count and so sets no rate; this one counts the bytes after
    // conversion, line ends included.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_LineFile)->Arg(100)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Utf8ToWindows1252(benchmark::State& state) {
    // Mixes ASCII with two-byte sequences (degree sign, o umlaut) and three-byte ones (dash, euro
    // sign). The last two have Windows-1252 codes that differ from their Unicode numbers.
    const std::string text = "Geleitzug HX 229: 50\xC2\xB0 32' N, 023\xC2\xB0 15' W, Kurs 090 \xE2\x80\x94 "
                             "K\xC3\xB6nigin \xE2\x82\xAC";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Utf8ToWindows1252(text));
    }
    // Counts the UTF-8 bytes read, not the shorter converted text.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Utf8ToWindows1252);

} // namespace
} // namespace tiefensang::bench
