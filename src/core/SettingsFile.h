#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiefensang {

class ChoiceTable;

// Where the desktop program's main window stood when it was last dragged, in screen pixels.
struct WindowPosition {
    int Left = 0;
    int Top = 0;
    bool operator==(const WindowPosition&) const = default;
};

// What the settings file keeps besides the options: the game directory and the options dialog's two
// boxes. The boxes start as "Tiefensang", the dialog's own defaults.
struct ProgramSettings {
    std::string GamePath;
    std::string FileName = "Tiefensang";
    std::string Title = "Tiefensang";
    // The contact report in German in the German message file. Off by default; the file holds its
    // line, "German radio texts = Yes", only while it is on.
    bool GermanRadio = false;
    // Where the main window was dragged to. Unknown by default: the window is then centred, and the
    // file holds the line, "Window position = LEFT,TOP", only once the window has been dragged.
    std::optional<WindowPosition> Window;
    // The language the player chose in the options dialog for what the desktop programs show
    // ("English" or "Deutsch"). Empty by default: the programs follow the system's language, and the
    // file holds the line, "Language = ...", only once the player chose one.
    std::string Language;
};

inline constexpr const char* kGermanRadioKey = "German radio texts";

inline constexpr const char* kWindowPositionKey = "Window position";

inline constexpr const char* kLanguageKey = "Language";

// "LEFT,TOP" in whole pixels, each with an optional minus sign and blanks around it; nothing for any
// other text.
std::optional<WindowPosition> ParseWindowPosition(std::string_view text);

inline constexpr const char* kSettingsFileName = "Tiefensang.ini";

// The key of a settings line: everything before the first " = ", unchanged.
std::string IniKey(std::string_view line);
// The value: at most 500 characters after the first " = ", blanks trimmed at both ends.
std::string IniValue(std::string_view line);

// Takes one line of a settings file (UTF-8). Comment lines and lines without " = " are passed over;
// unknown keys are ignored; option values are taken over unchecked.
void ApplySettingsLine(std::string_view line, ProgramSettings& settings, ChoiceTable& choices);

// The largest settings file that is read; a larger one is refused whole.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1024} * 1024;

// Reads a settings file line by line, later lines winning: Windows-1252, or UTF-8 when it starts with
// a byte-order mark (which is not part of the first key). The game directory is kept at any length.
// False when it cannot be opened as a file or is larger than kMaxSettingsFileBytes; then nothing
// changes, and error says why.
bool LoadSettingsFile(const std::string& utf8Path, ProgramSettings& settings, ChoiceTable& choices,
                      std::string& error);
// True when the file at the path is too large to be read as a settings file.
bool IsSettingsFileTooLarge(const std::string& utf8Path);
bool LoadSettingsFile(const std::string& utf8Path, ProgramSettings& settings, ChoiceTable& choices);

// The lines that the settings file holds, in order.
std::vector<std::string> SettingsLines(const ProgramSettings& settings, const ChoiceTable& choices);

// The bytes of a settings file with these lines: Windows-1252 while every line fits it, otherwise
// UTF-8 behind a byte-order mark, so that no letter of a game directory is lost; CR LF after each.
std::string SettingsFileBytes(const std::vector<std::string>& lines);

// Replaces the settings file whole: the lines go to a temporary file beside it, named after this
// process so that two programs saving at once never share one, which then takes the file's place;
// an interrupted write leaves the old file as it was. False with a reason when it fails.
bool SaveSettingsFile(const std::string& utf8Path, const ProgramSettings& settings,
                      const ChoiceTable& choices, std::string& error);

} // namespace tiefensang
