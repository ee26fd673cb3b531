/*
 * Collects the arguments as UTF-8 without the program name, on Windows from the process's wide
 * command line and elsewhere from argv.
 */
#include "cli/Utf8Arguments.h"

#ifdef _WIN32
// shellapi.h needs what windows.h declares, so the order stays.
// clang-format off
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
// clang-format on
#endif

namespace tiefensang {

#ifdef _WIN32

namespace {

std::string WideToUtf8(const wchar_t* wide) {
    // With length -1 the size counts the terminating zero, so 1 stands for an empty text and 0 for
    // a failure; both give an empty string.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    text.pop_back(); // the terminating zero
    return text;
}

} // namespace

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        // Without the wide list, argv has to serve. With argc 0 nothing is skipped, or the range
        // would start past its end.
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        args.push_back(WideToUtf8(wide[i]));
    }
    ::LocalFree(wide);
    return args;
}

#else

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif

} // namespace tiefensang
