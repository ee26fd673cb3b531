#include "SettingsFile.h"

#include "ChoiceTable.h"
#include "GamePaths.h"
#include "LineFile.h"
#include "TextFormat.h"
#include "Windows1252.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>

namespace tiefensang {

namespace {

constexpr std::string_view kSeparator = " = ";
constexpr std::size_t kMaxValueCharacters = 500;

// The first n characters (code points) of a UTF-8 text.
std::string_view FirstCharacters(std::string_view utf8, std::size_t n) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < utf8.size() && count < n; ++count) {
        ++i;
        while (i < utf8.size() && (static_cast<std::uint8_t>(utf8[i]) & 0xC0) == 0x80) {
            ++i;
        }
    }
    return utf8.substr(0, i);
}

// Lines end at CR LF, at a lone LF or at a lone CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

std::optional<int> ParsePixel(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<WindowPosition> ParseWindowPosition(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> left = ParsePixel(text.substr(0, comma));
    const std::optional<int> top = ParsePixel(text.substr(comma + 1));
    if (!left || !top) {
        return std::nullopt;
    }
    return WindowPosition{*left, *top};
}

std::string IniKey(std::string_view line) {
    const std::size_t p = line.find(kSeparator);
    return std::string(p == std::string_view::npos ? line : line.substr(0, p));
}

std::string IniValue(std::string_view line) {
    const std::size_t p = line.find(kSeparator);
    if (p == std::string_view::npos) {
        return {};
    }
    return TrimBlanks(FirstCharacters(line.substr(p + kSeparator.size()), kMaxValueCharacters));
}

void ApplySettingsLine(std::string_view line, ProgramSettings& settings, ChoiceTable& choices) {
    if (line.empty() || line.front() == ';' || line.find(kSeparator) == std::string_view::npos) {
        return;
    }
    const std::string key = IniKey(line);
    const std::string value = IniValue(line);
    if (key == "Path") {
        settings.GamePath = value;
    } else if (key == "Mission") {
        if (!value.empty()) {
            settings.FileName = value;
        }
    } else if (key == "Title") {
        if (!value.empty()) {
            settings.Title = value;
        }
    } else if (key == kGermanRadioKey) {
        settings.GermanRadio = value == "Yes";
    } else if (key == kWindowPositionKey) {
        settings.Window = ParseWindowPosition(value);
    } else {
        for (int c = 0; c < choices.OptionCount(); ++c) {
            if (choices.OptionName(c) == key) {
                choices.SetValue(c, value);
            }
        }
    }
}

bool LoadSettingsFile(const std::string& utf8Path, ProgramSettings& settings, ChoiceTable& choices) {
    const std::filesystem::path path = PathFromUtf8(utf8Path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream.is_open()) {
        return false;
    }
    // Read in one piece: a hand-edited file may be large, and byte by byte that takes seconds.
    std::string bytes;
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        stream.read(bytes.data(), size);
        bytes.resize(static_cast<std::size_t>(stream.gcount()));
    }
    const std::string text = Windows1252ToUtf8(bytes);
    for (const std::string_view line : SplitLines(text)) {
        ApplySettingsLine(line, settings, choices);
    }
    return true;
}

std::vector<std::string> SettingsLines(const ProgramSettings& settings, const ChoiceTable& choices) {
    std::vector<std::string> lines = {";", "; Tiefensang.ini - Settings for Tiefensang", ";"};
    if (!settings.GamePath.empty()) {
        lines.push_back("Path = " + settings.GamePath);
    }
    lines.push_back("Mission = " + settings.FileName);
    lines.push_back("Title = " + settings.Title);
    if (settings.GermanRadio) {
        lines.push_back(std::string(kGermanRadioKey) + " = Yes");
    }
    if (settings.Window) {
        lines.push_back(std::string(kWindowPositionKey) + " = " + std::to_string(settings.Window->Left) +
                        "," + std::to_string(settings.Window->Top));
    }
    lines.push_back("; Last random choices");
    for (int c = 0; c < choices.OptionCount(); ++c) {
        if (!choices.Value(c).empty()) {
            lines.push_back(choices.OptionName(c) + " = " + choices.Value(c));
        }
    }
    return lines;
}

bool SaveSettingsFile(const std::string& utf8Path, const ProgramSettings& settings,
                      const ChoiceTable& choices, std::string& error) {
    const std::string temporaryPath = utf8Path + ".new";
    LineFile file;
    if (!file.Open(temporaryPath)) {
        error = "Can't write file:\r\n" + temporaryPath;
        return false;
    }
    for (const std::string& line : SettingsLines(settings, choices)) {
        if (!file.WriteLine(line)) {
            break;
        }
    }
    std::error_code ignored;
    if (!file.Close()) {
        std::filesystem::remove(PathFromUtf8(temporaryPath), ignored);
        error = "Can't write file:\r\n" + temporaryPath;
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(PathFromUtf8(temporaryPath), PathFromUtf8(utf8Path), renameError);
    if (renameError) {
        std::filesystem::remove(PathFromUtf8(temporaryPath), ignored);
        error = "Can't write file:\r\n" + utf8Path;
        return false;
    }
    return true;
}

} // namespace tiefensang
