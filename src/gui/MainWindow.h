#pragma once

#include "ChoiceTable.h"
#include "MessageBoxes.h"
#include "ProgramEnvironment.h"

#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;

namespace tiefensang {

class BackgroundPicture;
class MissionGenerator;
class OptionsDialog;
class PictureButton;
class RandomSource;
class ValueBox;
struct MissionModel;

// The main window: the choice panel (one row per option), five picture buttons and the status line
// on the background picture, in a fixed frameless window.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(ProgramEnvironment environment);
    ~MainWindow() override;

    // The load reaction: reads the settings and opens the options dialog when the game directory is
    // not known yet. False when the user ended the program from the dialog; the window is then not
    // to be shown.
    bool Start();
    // Shows the window centred on its screen.
    void ShowCentred();

    // The options dialog, created at its first use and kept for the program's life.
    OptionsDialog& Options();
    Prompts& Prompter() { return m_prompts; }
    const ChoiceTable& Choices() const { return m_choices; }

    // The window's commands, as its buttons give them.
    void ShowHelp();
    void OpenOptions();
    void RestoreDefaults();
    void Generate();
    void CloseProgram();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ChoiceRow {
        QLabel* Label;
        ValueBox* Value;
        PictureButton* Up;
        PictureButton* Down;
    };

    void CreateRows();
    PictureButton* CreateButton(const char* name, const QString& picture, int top);
    void ShowChoices();
    void StepChoice(int c, bool up);
    void LoadSettings();
    void SaveSettings();
    void ShowStatusText(const QString& text);
    void EndProgram();

    ProgramEnvironment m_environment;
    MessageBoxes m_prompts;
    std::unique_ptr<RandomSource> m_random;
    ChoiceTable m_choices;
    std::unique_ptr<MissionModel> m_model;
    std::unique_ptr<MissionGenerator> m_generator;
    OptionsDialog* m_options = nullptr;

    BackgroundPicture* m_imgMain;
    QLineEdit* m_txtDummy;
    QLabel* m_lblStatus;
    std::vector<ChoiceRow> m_rows;
    PictureButton* m_imgGenerate = nullptr;

    bool m_ended = false;
    bool m_settingsFailureShown = false;
};

} // namespace tiefensang
