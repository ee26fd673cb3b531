#include "core/FileNames.h"

#include "core/GameLayout.h"
#include "core/GamePaths.h"
#include "core/SystemFile.h"
#include "core/TextFormat.h"
#include "core/Utf8.h"
#include "core/Windows1252.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace tiefensang {

namespace {

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string AsciiLowerText(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = AsciiLower(c);
    }
    return lower;
}

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || codePoint == 0x7F || (codePoint >= 0x80 && codePoint <= 0x9F);
}

// Windows gives these names to devices in every folder, whatever extension follows them; it also
// drops blanks before the extension. The superscript digits count as well (¹ ² ³ in Windows-1252).
bool IsDeviceName(std::string_view fileName) {
    std::string stem = AsciiLowerText(fileName.substr(0, fileName.find('.')));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    for (const char* device : {"con", "prn", "aux", "nul", "conin$", "conout$"}) {
        if (stem == device) {
            return true;
        }
    }
    if (stem.size() < 4 || (stem.compare(0, 3, "com") != 0 && stem.compare(0, 3, "lpt") != 0)) {
        return false;
    }
    const std::string_view digit = std::string_view(stem).substr(3);
    return (digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\xC2\xB9" ||
           digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

} // namespace

bool IsValidFileName(std::string_view fileName) {
    if (fileName.empty()) {
        return true;
    }
    if (fileName == "." || fileName == ".." || fileName.back() == '.' || fileName.back() == ' ' ||
        IsDeviceName(fileName)) {
        return false;
    }
    for (std::size_t i = 0; i < fileName.size();) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(fileName, i, codePoint);
        if (length == 0 || IsControl(codePoint) ||
            (codePoint < 0x80 &&
             std::string_view("/\\:*?\"<>|").find(static_cast<char>(codePoint)) != std::string_view::npos)) {
            return false;
        }
        std::string one;
        AppendUtf8(one, codePoint);
        if (Utf8ToWindows1252(one) == "?") {
            return false;
        }
        i += length;
    }
    return true;
}

std::string InvalidFileNameMessage(std::string_view fileName) {
    return "Invalid filename: '" + std::string(fileName) + "'";
}

namespace {

// The length of a name without its blanks and its last four characters (".sdf"), in the system's
// own characters: most scenarios of a full folder are passed over on it, without converting their
// names.
std::size_t StemLengthWithoutBlanks(const std::filesystem::path::string_type& name) {
    std::size_t length = 0;
    for (const auto c : name) {
        length += c == ' ' ? 0 : 1;
    }
    const std::size_t extension = kScenarioExtension.size();
    return length < extension ? 0 : length - extension;
}

} // namespace

std::optional<std::string> ScenarioSharingMessages(const std::string& gamePath, const std::string& fileName) {
    const std::string ownPrefix = AsciiLowerText(MessageFilePrefix(fileName));
    const std::size_t ownLength = PathFromUtf8(ownPrefix).native().size();
    std::optional<std::string> found;
    ForEachEntryName(PathFromUtf8(ScenarioFolderPath(gamePath)),
                     [&](const std::filesystem::path::string_type& entry) {
                         if (found || StemLengthWithoutBlanks(entry) != ownLength) {
                             return;
                         }
                         const std::filesystem::path name(entry);
                         if (AsciiLowerText(PathToUtf8(name.extension())) != kScenarioExtension) {
                             return;
                         }
                         const std::string other = PathToUtf8(name.stem());
#ifdef _WIN32
                         const bool sameFile = AsciiLowerText(other) == AsciiLowerText(fileName);
#else
                         const bool sameFile = other == fileName;
#endif
                         if (!sameFile && AsciiLowerText(MessageFilePrefix(other)) == ownPrefix) {
                             found = other;
                         }
                     });
    return found;
}

std::string SharedMessagesMessage(std::string_view fileName, std::string_view otherScenario) {
    return InvalidFileNameMessage(fileName) + "\r\nIts message files would replace those of the scenario '" +
           std::string(otherScenario) + "'.";
}

std::optional<std::string> TitleProblem(std::string_view title) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < title.size(); ++characters) {
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(title, i, codePoint);
        if (length == 0) {
            ++i; // a byte that is no UTF-8 is written as one "?"
            continue;
        }
        if (IsControl(codePoint)) {
            return "Invalid title: it holds a line break or another control character.";
        }
        i += length;
    }
    if (characters > kMaxTitleCharacters) {
        return "Invalid title: it is longer than " + std::to_string(kMaxTitleCharacters) + " characters.";
    }
    return std::nullopt;
}

std::string CantWriteFileMessage(const std::string& utf8Path) {
    return "Can't write file:\r\n" + FullPathText(utf8Path);
}

std::string FullPathText(const std::string& utf8Path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(PathFromUtf8(utf8Path), error);
    if (error) {
        return utf8Path;
    }
    return PathToUtf8(full.make_preferred());
}

} // namespace tiefensang
