#include "DesktopProgram.h"

#include "GamePaths.h"
#include "MissionGenerator.h"
#include "MissionModel.h"
#include "RandomSource.h"
#include "Shell.h"
#include "WideText.h"

#include <cwctype>
#include <exception>

namespace tiefensang::win32 {

namespace {

// Whether Close starts the game's shell: the program file's name without extension is "vivi" in any
// letter case.
bool StartsGameShellOnClose(const std::string& programFile) {
    std::wstring name = Widen(programFile);
    const std::size_t slash = name.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        name.erase(0, slash + 1);
    }
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) {
        name.erase(dot);
    }
    for (wchar_t& c : name) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    return name == L"vivi";
}

} // namespace

DesktopProgram::DesktopProgram(ProgramPlaces places)
    : m_places(std::move(places)), m_prompts([this] { return BoxOwner(); },
                                             [this](const std::string& text) {
                                                 if (m_window) {
                                                     m_window->ShowStatus(text);
                                                 }
                                             },
                                             [this] {
                                                 if (m_window) {
                                                     m_window->PaintNow();
                                                 }
                                             }),
      m_model(std::make_unique<MissionModel>()) {
    m_settingsPath = (CanCreateFilesIn(m_places.ProgramDirectory) ? m_places.ProgramDirectory
                                                                  : m_places.UserDataDirectory) +
                     "\\" + kSettingsFileName;
    MainWindowCommands commands;
    commands.Help = [this] { Help(); };
    commands.Options = [this] { OpenOptions(); };
    commands.Defaults = [this] { Defaults(); };
    commands.Generate = [this] { Generate(); };
    commands.Close = [this] { Close(); };
    commands.Step = [this](int option, bool up) { Step(option, up); };
    m_window = std::make_unique<MainWindow>(std::move(commands));

    OptionsDialogEvents events;
    events.FileNameEdited = [this](const std::string& text) { m_settings.FileName = text; };
    events.TitleEdited = [this](const std::string& text) { m_settings.Title = text; };
    events.DirectoryChanged = [this](const std::string& directory) { m_settings.GamePath = directory; };
    events.CloseRequested = [this] { DialogCloseRequested(); };
    m_dialog = std::make_unique<OptionsDialog>(m_window->Handle(), std::move(events));
}

DesktopProgram::~DesktopProgram() = default;

HWND DesktopProgram::BoxOwner() const {
    if (m_dialog && m_dialog->Visible()) {
        return m_dialog->Handle();
    }
    if (m_window && m_window->Visible()) {
        return m_window->Handle();
    }
    return nullptr;
}

bool DesktopProgram::Start() {
    m_random = std::make_unique<MersenneRandomSource>(MersenneRandomSource::ClockSeed());
    m_generator = std::make_unique<MissionGenerator>(*m_model, m_choices, *m_random, m_prompts);

    std::vector<std::string> names;
    for (int c = 0; c < m_choices.OptionCount(); ++c) {
        names.push_back(m_choices.OptionName(c));
    }
    m_window->SetOptions(names);
    m_choices.ResetChoices();
    ShowChoices();
    LoadSettings();
    if (m_ended) {
        return false;
    }
    if (!m_settings.GamePath.empty()) {
        m_dialog->MoveChoosersTo(m_settings.GamePath);
    }
    return true;
}

void DesktopProgram::ShowMainWindow() {
    m_window->ShowCentred();
}

void DesktopProgram::ShowChoices() {
    for (int c = 0; c < m_choices.OptionCount(); ++c) {
        m_window->SetValue(c, m_choices.Value(c));
    }
}

void DesktopProgram::LoadSettings() {
    const bool read = LoadSettingsFile(m_settingsPath, m_settings, m_choices);
    ShowChoices();
    m_dialog->SetFileName(m_settings.FileName);
    m_dialog->SetTitle(m_settings.Title);
    if (read && IsGameDirectory(m_settings.GamePath)) {
        return;
    }
    m_dialog->ShowModally();
}

void DesktopProgram::SaveSettings() {
    const std::size_t slash = m_settingsPath.find_last_of('\\');
    if (slash != std::string::npos) {
        CreateDirectories(m_settingsPath.substr(0, slash));
    }
    std::string error;
    if (SaveSettingsFile(m_settingsPath, m_settings, m_choices, error)) {
        m_settingsFailureShown = false;
        return;
    }
    // Told once: every arrow click would otherwise bring the same box again.
    if (!m_settingsFailureShown) {
        m_settingsFailureShown = true;
        m_prompts.ErrorBox(error);
    }
}

void DesktopProgram::Step(int option, bool up) {
    if (up) {
        m_choices.StepChoiceUp(option);
    } else {
        m_choices.StepChoiceDown(option);
    }
    ShowChoices();
    SaveSettings();
}

void DesktopProgram::Help() {
    const std::string page = m_places.ProgramDirectory + "\\Help.htm";
    if (::GetFileAttributesW(Widen(page).c_str()) == INVALID_FILE_ATTRIBUTES) {
        m_prompts.ErrorBox("Could not find a browser");
        return;
    }
    if (!OpenDocument(m_window->Handle(), page)) {
        m_prompts.ErrorBox("Help Page not Opened");
    }
}

void DesktopProgram::OpenOptions() {
    m_dialog->ShowModally();
}

void DesktopProgram::Defaults() {
    m_choices.ResetChoices();
    ShowChoices();
}

void DesktopProgram::Generate() {
    if (m_generating) {
        return;
    }
    m_generating = true;
    m_window->SetGenerateVisible(false);
    MissionHeader& header = m_model->Header;
    header.Title = m_settings.Title;
    header.FileName = m_settings.FileName;
    header.GamePath = m_settings.GamePath;
    try {
        m_generator->GenerateMission();
    } catch (const std::exception& failure) {
        m_prompts.ErrorBox(failure.what());
    }
    m_window->SetGenerateVisible(true);
    m_generating = false;
}

void DesktopProgram::Close() {
    SaveSettings();
    const std::string gamePath = m_settings.GamePath;
    EndProgram();
    if (StartsGameShellOnClose(m_places.ProgramFile)) {
        StartProgram(nullptr, GameFilePath(gamePath, {"Shell", "Shell1.exe"}));
    }
}

void DesktopProgram::DialogCloseRequested() {
    if (IsGameDirectory(m_settings.GamePath)) {
        m_dialog->Hide();
        return;
    }
    if (!m_prompts.AskYesNo("No valid Silent Hunter II directory selected.\r\nContinue?")) {
        return;
    }
    EndProgram();
}

void DesktopProgram::EndProgram() {
    m_ended = true;
    m_dialog->Hide();
    m_window->Hide();
    ::PostQuitMessage(0);
}

} // namespace tiefensang::win32
