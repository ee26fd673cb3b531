#pragma once

#include "app/DesktopHost.h"
#include "app/DesktopSession.h"
#include "core/ChoiceTable.h"
#include "gui/MessageBoxes.h"
#include "gui/ProgramEnvironment.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;

namespace tiefensang {

class BackgroundPicture;
class OptionsDialog;
class PictureButton;
class ValueBox;

// The main window: the choice panel (one row per option), five picture buttons and the status line
// on the background picture, in a fixed frameless window. It is a view of the desktop session: it
// builds the controls, forwards every click to the session and shows what the session tells it.
class MainWindow : public QWidget, private DesktopHost {
    Q_OBJECT
public:
    explicit MainWindow(ProgramEnvironment environment);
    ~MainWindow() override;

    // The load reaction: builds the option rows, then the session's start-up, which reads the settings
    // and opens the options dialog when the game directory is not known yet. False when the user
    // ended the program from the dialog; the window is then not to be shown.
    bool Start();
    // Shows the window centred on its screen.
    void ShowCentred();

    // The options dialog, created at its first use and kept for the program's life.
    OptionsDialog& Options();
    DesktopSession& Session() { return m_session; }
    const ChoiceTable& Choices() const { return m_session.Choices(); }

    // The window's commands, as its buttons give them.
    void ShowHelp() { m_session.ShowHelp(); }
    void OpenOptions() { m_session.OpenOptions(); }
    void RestoreDefaults() { m_session.RestoreDefaults(); }
    void Generate() { m_session.Generate(); }
    void CloseProgram() { m_session.CloseProgram(); }
    void OpenMap() { m_session.OpenMap(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // The keys reach the hidden focus sink first, and a click on the status line opens the map.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ChoiceRow {
        QLabel* Label;
        ValueBox* Value;
        PictureButton* Up;
        PictureButton* Down;
    };

    // What the session asks of the window.
    bool OpenDocument(const std::string& path) override;
    bool StartProgram(const std::string& path) override;
    void ShowOptionsDialog() override;
    void MoveDirectoryChooser(const std::string& directory) override;
    void ShowValues() override;
    void ShowGenerating(bool running) override;
    void EndProgram() override;

    void CreateRows();
    PictureButton* CreateButton(const char* name, const QString& picture, int top);
    void ShowStatusText(const QString& text);
    // True when the key is one of the window's and was handed to the session.
    bool HandleKey(const QKeyEvent& key);
    void ShowFocus();

    ProgramEnvironment m_environment;
    MessageBoxes m_prompts;
    DesktopSession m_session;
    OptionsDialog* m_options = nullptr;

    BackgroundPicture* m_imgMain;
    QLineEdit* m_txtDummy;
    QLabel* m_lblStatus;
    // The frame round the row that has the focus, which the step keys step.
    QWidget* m_focusFrame;
    std::vector<ChoiceRow> m_rows;
    PictureButton* m_imgGenerate = nullptr;
    // Set once the user starts dragging: only the window's own moves are kept in the settings.
    bool m_userMoving = false;
};

} // namespace tiefensang
