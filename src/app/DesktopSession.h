#pragma once

#include "ChoiceTable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tiefensang {

class DesktopHost;
class MissionGenerator;
class Prompts;
class RandomSource;
struct MissionModel;

// Everything the session takes from the machine it runs on. A front end fills it from its own
// location (SettingsLocation.h); tests point every path at a temporary directory. Paths are UTF-8.
struct DesktopEnvironment {
    // Full path of the settings file, read at start-up and rewritten after every arrow release.
    std::string SettingsPath;
    // The program's own file; its name decides whether Close starts the game's shell.
    std::string ProgramFilePath;
    // Where the help page may be, in order; the first one that exists is opened.
    std::vector<std::string> HelpPageCandidates;
    // Where the mission file goes; empty means the current directory.
    std::string MissionDirectory;
    // A fixed seed for the random source; without one it is seeded from the clock.
    std::optional<std::uint64_t> Seed;
};

// What the options dialog does when its Close is pressed (or Enter, Esc, a window manager's close).
enum class OptionsCloseOutcome {
    Hide,       // the game directory holds the game: the dialog hides
    StayOpen,   // the user answered No to the question: the dialog stays for another directory
    EndProgram, // the user gave up: the dialog closes, and the session ends the program once
                // ShowOptionsDialog has returned
};

// The desktop program's behaviour without a toolkit: the choice table, the mission model, the
// generator and its random source, the three settings of the options dialog (file name, title, game
// directory) and the dialog's state. A front end builds the windows, forwards every click to one of
// these methods, and shows what the session tells it through DesktopHost and Prompts.
class DesktopSession {
public:
    DesktopSession(DesktopEnvironment environment, DesktopHost& host, Prompts& prompts);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // The start-up, before the main window is shown: seeds the random source, sets every option to
    // its default, reads the settings file and opens the options dialog when the file is missing or
    // its game directory does not hold the game, then moves the directory chooser to the game
    // directory. False when the user ended the program from the dialog; the main window is then not
    // to be shown.
    bool Start();

    // The option rows, in the choice table's column order.
    int ChoiceCount() const { return m_choices.OptionCount(); }
    // The row's label: the option's name followed by two blanks.
    std::string ChoiceLabel(int index) const;
    // The option's current value, as its value box shows it.
    const std::string& ChoiceValue(int index) const { return m_choices.Value(index); }
    const ChoiceTable& Choices() const { return m_choices; }

    // The release of a mouse button over an arrow of row index: steps the option up (towards the top
    // of its list) or down, and writes the settings file.
    void StepChoice(int index, bool up);
    // Defaults: every option to its default; the settings file is not written.
    void RestoreDefaults();
    // Generate: one run from the current options and settings. A second call while a run is under
    // way (a front end whose status repaint lets clicks through) does nothing.
    void Generate();
    bool Generating() const { return m_generating; }
    // Help: opens the help page through the host, or says why not.
    void ShowHelp();
    // Options: shows the options dialog modally; ends the program when the user gives up in it.
    void OpenOptions();
    // Close: writes the settings file, ends the program and, for a program file named "vivi",
    // starts the game's shell.
    void CloseProgram();
    // True once the program has been ended (Close, or giving up in the options dialog).
    bool Ended() const { return m_ended; }

    // The options dialog's three settings. The file name and the title are one line each: a line
    // break that comes in with pasted text (CR, LF or CR LF) becomes one blank, so it can never start
    // lines of its own in the settings, scenario or mission file.
    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string_view fileName);
    const std::string& Title() const { return m_title; }
    void SetTitle(std::string_view title);
    // The game directory, as the directory chooser reports it at every change.
    const std::string& GamePath() const { return m_gamePath; }
    void SetGamePath(std::string gamePath) { m_gamePath = std::move(gamePath); }
    // The dialog's switch for the contact report in German in the German message file (off by
    // default); kept in the settings file and read by the next Generate.
    bool GermanRadio() const { return m_germanRadio; }
    void SetGermanRadio(bool germanRadio) { m_germanRadio = germanRadio; }

    // The options dialog's Close: tests the game directory and asks when it fails.
    OptionsCloseOutcome OptionsCloseRequested();

    const DesktopEnvironment& Environment() const { return m_environment; }

private:
    void LoadSettings();
    void SaveSettings();
    void EndProgram();

    DesktopEnvironment m_environment;
    DesktopHost& m_host;
    Prompts& m_prompts;
    ChoiceTable m_choices;
    std::unique_ptr<MissionModel> m_model;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<MissionGenerator> m_generator;

    std::string m_fileName;
    std::string m_title;
    std::string m_gamePath;
    bool m_germanRadio = false;

    bool m_generating = false;
    bool m_ended = false;
    bool m_settingsFailureShown = false;
};

} // namespace tiefensang
