#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tiefensang::test {

// A fresh folder for the running test below the system's temporary folder, named after the prefix,
// the process and the test, so that tests running at the same time never meet in one. Anything left
// by an earlier process of the same number goes first; the folder and everything in it go when the
// object does.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Lays out root like a game directory: messages.ini with the given bytes, Shell/Scenarios and the
// English and German message folders.
void LayOutGameFolder(const std::filesystem::path& root, const std::string& markerBytes);

// The bytes of a file, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);

// The bytes of a file; empty when it cannot be opened.
std::string ReadBytes(const std::filesystem::path& path);

// The bytes as the whole file, replacing what it held.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace tiefensang::test
