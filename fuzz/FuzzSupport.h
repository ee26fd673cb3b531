#pragma once

#include "tests/support/ProcessId.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace tiefensang::fuzz {

// A broken property aborts, so that libFuzzer keeps the input as a crash and the replay test fails.
inline void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz property violated: %s\n", what);
        std::abort();
    }
}

// A directory of this process for the files a target writes: in memory where the system has
// /dev/shm, so that a long run does not wear the disk; on Windows, where "/dev/shm" would name a
// directory on the current drive, in the temporary directory, so that the path is a full one.
// It is removed when the process ends normally.
inline const std::filesystem::path& ScratchDirectory() {
    struct Scratch {
        Scratch() {
#ifdef _WIN32
            const std::filesystem::path base = std::filesystem::temp_directory_path();
#else
            std::error_code error;
            std::filesystem::path base("/dev/shm");
            if (!std::filesystem::is_directory(base, error)) {
                base = std::filesystem::temp_directory_path();
            }
#endif
            Path = base / ("tiefensang-fuzz-" + std::to_string(test::CurrentProcessId()));
            std::filesystem::create_directories(Path);
        }
        ~Scratch() {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
        std::filesystem::path Path;
    };
    static const Scratch scratch;
    return scratch.Path;
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// True when every line of the bytes ends with CR LF and neither CR nor LF stands anywhere else.
inline bool AllLinesEndWithCrLf(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') {
                return false;
            }
            ++i;
        } else if (bytes[i] == '\n') {
            return false;
        }
    }
    return bytes.empty() || bytes.back() == '\n';
}

} // namespace tiefensang::fuzz
