#include "tests/support/TestFiles.h"

#include "tests/support/ProcessId.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <system_error>

namespace tiefensang::test {

namespace {

// The suite and the test, with the separators of parameterised names made harmless in a file name.
std::string RunningTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        info == nullptr ? "no-test" : std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
        if (c == '/' || c == '\\') {
            c = '-';
        }
    }
    return name;
}

} // namespace

TempFolder::TempFolder(const std::string& prefix)
    : m_path(std::filesystem::temp_directory_path() /
             (prefix + "-" + std::to_string(CurrentProcessId()) + "-" + RunningTestName())) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void LayOutGameFolder(const std::filesystem::path& root, const std::string& markerBytes) {
    for (const char* folder : {"Shell/Scenarios", "Text/English/Messages", "Text/German/Messages"}) {
        std::filesystem::create_directories(root / folder);
    }
    WriteBytes(root / "messages.ini", markerBytes);
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

std::string ReadBytes(const std::filesystem::path& path) {
    return ReadFileBytes(path).value_or("");
}

std::map<std::string, std::string> Snapshot(const std::filesystem::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.is_regular_file() && entry.path().filename() != "Tiefensang.lock") {
            files[std::filesystem::relative(entry.path(), dir).generic_string()] = ReadBytes(entry.path());
        }
    }
    return files;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tiefensang::test
