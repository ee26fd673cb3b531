#include "DesktopSession.h"

#include "DesktopHost.h"
#include "GameLayout.h"
#include "GamePaths.h"
#include "MissionGenerator.h"
#include "MissionModel.h"
#include "Prompts.h"
#include "RandomSource.h"
#include "SettingsFile.h"
#include "SettingsLocation.h"
#include "TextFormat.h"

#include <exception>
#include <filesystem>
#include <system_error>

namespace tiefensang {

namespace {

constexpr const char* kNoGameDirectoryQuestion = "No valid Silent Hunter II directory selected.\r\nContinue?";

// Tells the host that the run is over however it ends, also through an exception.
class GeneratingScope {
public:
    GeneratingScope(DesktopHost& host, bool& generating) : m_host(host), m_generating(generating) {
        m_generating = true;
        m_host.ShowGenerating(true);
    }
    GeneratingScope(const GeneratingScope&) = delete;
    GeneratingScope& operator=(const GeneratingScope&) = delete;
    ~GeneratingScope() {
        m_generating = false;
        m_host.ShowGenerating(false);
    }

private:
    DesktopHost& m_host;
    bool& m_generating;
};

} // namespace

DesktopSession::DesktopSession(DesktopEnvironment environment, DesktopHost& host, Prompts& prompts)
    : m_environment(std::move(environment)), m_host(host), m_prompts(prompts),
      m_model(std::make_unique<MissionModel>()) {
    const ProgramSettings defaults;
    m_fileName = defaults.FileName;
    m_title = defaults.Title;
}

DesktopSession::~DesktopSession() = default;

bool DesktopSession::Start() {
    // The random source is seeded once for the whole run of the program.
    m_random = std::make_unique<MersenneRandomSource>(
        m_environment.Seed.value_or(MersenneRandomSource::ClockSeed()));
    m_generator = std::make_unique<MissionGenerator>(*m_model, m_choices, *m_random, m_prompts);
    m_generator->SetMissionDirectory(m_environment.MissionDirectory);

    m_choices.ResetChoices();
    m_host.ShowValues();
    LoadSettings();
    if (m_ended) {
        return false;
    }
    if (!m_gamePath.empty()) {
        m_host.MoveDirectoryChooser(m_gamePath);
    }
    return true;
}

std::string DesktopSession::ChoiceLabel(int index) const {
    return m_choices.OptionName(index) + "  ";
}

void DesktopSession::StepChoice(int index, bool up) {
    if (up) {
        m_choices.StepChoiceUp(index);
    } else {
        m_choices.StepChoiceDown(index);
    }
    m_host.ShowValues();
    SaveSettings();
}

void DesktopSession::RestoreDefaults() {
    m_choices.ResetChoices();
    m_host.ShowValues();
}

void DesktopSession::Generate() {
    if (m_generating || m_generator == nullptr) {
        return;
    }
    const GeneratingScope scope(m_host, m_generating);
    MissionHeader& header = m_model->Header;
    header.Title = m_title;
    header.FileName = m_fileName;
    header.GamePath = m_gamePath;
    m_generator->SetGermanRadio(m_germanRadio);
    try {
        m_generator->GenerateMission();
    } catch (const std::exception& failure) {
        m_prompts.ErrorBox(failure.what());
    }
}

void DesktopSession::ShowHelp() {
    const std::string page = FindHelpPage(m_environment.HelpPageCandidates);
    if (page.empty()) {
        m_prompts.ErrorBox("Could not find a browser");
        return;
    }
    if (!m_host.OpenDocument(page)) {
        m_prompts.ErrorBox("Help Page not Opened");
    }
}

void DesktopSession::OpenOptions() {
    m_host.ShowOptionsDialog();
    if (m_ended) {
        m_host.EndProgram();
    }
}

void DesktopSession::CloseProgram() {
    SaveSettings();
    const std::string gamePath = m_gamePath;
    EndProgram();
    if (StartsGameShellOnClose(m_environment.ProgramFilePath)) {
        // A shell that fails to start is not reported: the program ends all the same.
        m_host.StartProgram(ShellProgramPath(gamePath));
    }
}

void DesktopSession::SetFileName(std::string_view fileName) {
    m_fileName = OneLine(fileName);
}

void DesktopSession::SetTitle(std::string_view title) {
    m_title = OneLine(title);
}

OptionsCloseOutcome DesktopSession::OptionsCloseRequested() {
    if (IsGameDirectory(m_gamePath)) {
        return OptionsCloseOutcome::Hide;
    }
    if (!m_prompts.AskYesNo(kNoGameDirectoryQuestion)) {
        return OptionsCloseOutcome::StayOpen;
    }
    // Ended without writing the settings file.
    m_ended = true;
    return OptionsCloseOutcome::EndProgram;
}

void DesktopSession::LoadSettings() {
    ProgramSettings settings;
    settings.GamePath = m_gamePath;
    settings.FileName = m_fileName;
    settings.Title = m_title;
    settings.GermanRadio = m_germanRadio;
    const bool read = LoadSettingsFile(m_environment.SettingsPath, settings, m_choices);
    m_gamePath = settings.GamePath;
    m_fileName = settings.FileName;
    m_title = settings.Title;
    m_germanRadio = settings.GermanRadio;
    m_host.ShowValues();
    // No message: a missing file or a failed test is told by the options dialog opening.
    if (read && IsGameDirectory(m_gamePath)) {
        return;
    }
    OpenOptions();
}

void DesktopSession::SaveSettings() {
    ProgramSettings settings;
    settings.GamePath = m_gamePath;
    settings.FileName = m_fileName;
    settings.Title = m_title;
    settings.GermanRadio = m_germanRadio;
    // The per-user configuration folder may not exist yet; a failure shows in the save below.
    std::error_code ignored;
    std::filesystem::create_directories(PathFromUtf8(m_environment.SettingsPath).parent_path(), ignored);
    std::string error;
    if (SaveSettingsFile(m_environment.SettingsPath, settings, m_choices, error)) {
        m_settingsFailureShown = false;
        return;
    }
    // Told once: every arrow release would otherwise bring the same box again. After a write that
    // works, the next failure is told again.
    if (!m_settingsFailureShown) {
        m_settingsFailureShown = true;
        m_prompts.ErrorBox(error);
    }
}

void DesktopSession::EndProgram() {
    m_ended = true;
    m_host.EndProgram();
}

} // namespace tiefensang
