#pragma once

#include "ChoiceTable.h"
#include "MainWindow.h"
#include "MessageBoxes.h"
#include "OptionsDialog.h"
#include "ProgramPlaces.h"
#include "SettingsFile.h"

#include <memory>
#include <string>

namespace tiefensang {
class MissionGenerator;
class RandomSource;
struct MissionModel;
} // namespace tiefensang

namespace tiefensang::win32 {

// The Windows desktop program: its two windows, its message boxes and the shell, and the rules that
// join them.
//
// INTERIM: the rules here (start-up order, settings, Generate, Help, Close, the dialog's Close) copy
// the Qt program's until the toolkit-free desktop session takes them over; then this class keeps only
// the windows and the host side.
class DesktopProgram {
public:
    explicit DesktopProgram(ProgramPlaces places);
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    // The load reaction; false when the user ended the program from the options dialog.
    bool Start();
    void ShowMainWindow();

private:
    HWND BoxOwner() const;
    void ShowChoices();
    void LoadSettings();
    void SaveSettings();
    void Step(int option, bool up);
    void Help();
    void OpenOptions();
    void Defaults();
    void Generate();
    void Close();
    void DialogCloseRequested();
    void EndProgram();

    ProgramPlaces m_places;
    std::string m_settingsPath;
    ChoiceTable m_choices;
    ProgramSettings m_settings;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<OptionsDialog> m_dialog;
    MessageBoxes m_prompts;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<MissionModel> m_model;
    std::unique_ptr<MissionGenerator> m_generator;
    bool m_ended = false;
    bool m_settingsFailureShown = false;
    bool m_generating = false;
};

} // namespace tiefensang::win32
