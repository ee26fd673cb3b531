#include "win32/DesktopProgram.h"

#include "app/SettingsLocation.h"
#include "core/GameFolderSearch.h"
#include "win32/Shell.h"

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
    commands.Step = [this](int option, bool up) {
        // An arrow's row takes the focus, so that the keys go on where the mouse left off.
        m_session.FocusRow(option);
        m_session.StepChoice(option, up);
    };
    commands.Key = [this](DesktopKey key) { m_session.PressKey(key); };
    commands.StatusClicked = [this] { m_session.OpenMap(); };
    commands.Dragged = [this](int left, int top) {
        m_session.SetMainWindowPosition(WindowPosition{left, top});
    };
    m_window = std::make_unique<MainWindow>(std::move(commands));

    OptionsDialogEvents events;
    events.FileNameEdited = [this](const std::string& text) { m_session.SetFileName(text); };
    events.TitleEdited = [this](const std::string& text) { m_session.SetTitle(text); };
    events.DirectoryChanged = [this](const std::string& directory) {
        m_session.SetGamePath(directory);
        m_dialog->SetGameFolderLine(m_session.GameFolderLine());
    };
    events.SeedEdited = [this](const std::string& text) { m_session.SetSeedText(text); };
    events.GermanRadioToggled = [this](bool on) { m_session.SetGermanRadio(on); };
    events.CloseRequested = [this] { DialogCloseRequested(); };
    m_dialog = std::make_unique<OptionsDialog>(m_window->Handle(), std::move(events));

    std::vector<std::string> labels;
    std::vector<std::string> toolTips;
    for (int c = 0; c < m_session.ChoiceCount(); ++c) {
        labels.push_back(m_session.ChoiceLabel(c));
        toolTips.push_back(m_session.ChoiceToolTip(c));
    }
    m_window->SetOptions(labels, toolTips);
}

DesktopProgram::~DesktopProgram() = default;

DesktopEnvironment DesktopProgram::EnvironmentFor(const ProgramPlaces& places) {
    DesktopEnvironment environment;
    environment.SettingsPath = ChooseSettingsPath(places.ProgramDirectory, places.UserDataDirectory);
    environment.ProgramFilePath = places.ProgramFile;
    environment.HelpPageCandidates = HelpPageCandidates(places.ProgramDirectory);
    environment.HomeDirectory = places.HomeDirectory;
    environment.FindGameFolders = [] { return tiefensang::FindGameFolders().Folders; };
    return environment;
}

bool DesktopProgram::Start() {
    return m_session.Start();
}

void DesktopProgram::ShowMainWindow() {
    m_window->ShowAt(m_session.MainWindowPosition());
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
    m_dialog->SetGameFolderLine(m_session.GameFolderLine());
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
    if (m_dialog->SeedText() != m_session.SeedText()) {
        m_dialog->SetSeedText(m_session.SeedText());
    }
    m_window->SetFocusedRow(m_session.FocusedRow());
}

void DesktopProgram::ShowGenerating(bool running) {
    m_window->SetGenerateVisible(!running);
    if (!running) {
        // The seed of the run that ended, and the way to its map.
        m_window->SetStatusToolTip(m_session.StatusToolTip());
    }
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
