#pragma once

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
};

inline constexpr const char* kGermanRadioKey = "German radio texts";

inline constexpr const char* kWindowPositionKey = "Window position";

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

// Reads a settings file (Windows-1252) line by line; later lines win. False when it cannot be opened
// as a file, and then nothing changes.
bool LoadSettingsFile(const std::string& utf8Path, ProgramSettings& settings, ChoiceTable& choices);

// The lines that the settings file holds, in order.
std::vector<std::string> SettingsLines(const ProgramSettings& settings, const ChoiceTable& choices);

// Replaces the settings file whole: the lines go to a temporary file beside it, which then takes its
// place, so an interrupted write leaves the old file as it was. False with a reason when it fails.
bool SaveSettingsFile(const std::string& utf8Path, const ProgramSettings& settings,
                      const ChoiceTable& choices, std::string& error);

} // namespace tiefensang
