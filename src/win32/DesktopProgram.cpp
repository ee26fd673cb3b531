#include "DesktopProgram.h"

#include "SettingsLocation.h"
#include "Shell.h"

namespace tiefensang::win32 {

DesktopProgram::DesktopProgram(const ProgramPlaces& places)
    : m_prompts([this] { return BoxOwner(); },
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
      m_session(EnvironmentFor(places), *this, m_prompts) {
    MainWindowCommands commands;
    commands.Help = [this] { m_session.ShowHelp(); };
    commands.Options = [this] { m_session.OpenOptions(); };
    commands.Defaults = [this] { m_session.RestoreDefaults(); };
    commands.Generate = [this] { m_session.Generate(); };
    commands.Close = [this] { m_session.CloseProgram(); };
    commands.Step = [this](int option, bool up) { m_session.StepChoice(option, up); };
    m_window = std::make_unique<MainWindow>(std::move(commands));

    OptionsDialogEvents events;
    events.FileNameEdited = [this](const std::string& text) { m_session.SetFileName(text); };
    events.TitleEdited = [this](const std::string& text) { m_session.SetTitle(text); };
    events.DirectoryChanged = [this](const std::string& directory) { m_session.SetGamePath(directory); };
    events.GermanRadioToggled = [this](bool on) { m_session.SetGermanRadio(on); };
    events.CloseRequested = [this] { DialogCloseRequested(); };
    m_dialog = std::make_unique<OptionsDialog>(m_window->Handle(), std::move(events));

    std::vector<std::string> labels;
    for (int c = 0; c < m_session.ChoiceCount(); ++c) {
        labels.push_back(m_session.ChoiceLabel(c));
    }
    m_window->SetOptions(labels);
}

DesktopProgram::~DesktopProgram() = default;

DesktopEnvironment DesktopProgram::EnvironmentFor(const ProgramPlaces& places) {
    DesktopEnvironment environment;
    environment.SettingsPath = ChooseSettingsPath(places.ProgramDirectory, places.UserDataDirectory);
    environment.ProgramFilePath = places.ProgramFile;
    environment.HelpPageCandidates = HelpPageCandidates(places.ProgramDirectory);
    return environment;
}

bool DesktopProgram::Start() {
    return m_session.Start();
}

void DesktopProgram::ShowMainWindow() {
    m_window->ShowCentred();
}

// A box stands over the dialog while that is open, otherwise over the main window once it is shown.
HWND DesktopProgram::BoxOwner() const {
    if (m_dialog && m_dialog->Visible()) {
        return m_dialog->Handle();
    }
    if (m_window && m_window->Visible()) {
        return m_window->Handle();
    }
    return nullptr;
}

bool DesktopProgram::OpenDocument(const std::string& path) {
    return win32::OpenDocument(m_window->Handle(), path);
}

bool DesktopProgram::StartProgram(const std::string& path) {
    return win32::StartProgram(nullptr, path);
}

void DesktopProgram::ShowOptionsDialog() {
    m_dialog->ShowModally();
}

void DesktopProgram::MoveDirectoryChooser(const std::string& directory) {
    m_dialog->MoveChoosersTo(directory);
}

void DesktopProgram::ShowValues() {
    for (int c = 0; c < m_session.ChoiceCount(); ++c) {
        m_window->SetValue(c, m_session.ChoiceValue(c));
    }
    // Only when they differ, so that a box being typed in keeps its caret.
    if (m_dialog->FileName() != m_session.FileName()) {
        m_dialog->SetFileName(m_session.FileName());
    }
    if (m_dialog->Title() != m_session.Title()) {
        m_dialog->SetTitle(m_session.Title());
    }
    m_dialog->SetGermanRadio(m_session.GermanRadio());
}

void DesktopProgram::ShowGenerating(bool running) {
    m_window->SetGenerateVisible(!running);
}

void DesktopProgram::EndProgram() {
    m_dialog->Hide();
    m_window->Hide();
    ::PostQuitMessage(0);
}

void DesktopProgram::DialogCloseRequested() {
    switch (m_session.OptionsCloseRequested()) {
    case OptionsCloseOutcome::Hide:
    case OptionsCloseOutcome::EndProgram: // the session ends the program once the dialog is hidden
        m_dialog->Hide();
        break;
    case OptionsCloseOutcome::StayOpen:
        break;
    }
}

} // namespace tiefensang::win32
