#pragma once

#include "gui/DesktopProgram.h"
#include "gui/MainWindow.h"
#include "gui/MessageBoxes.h"
#include "gui/OptionsDialog.h"
#include "gui/ProgramEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace tiefensang::test {

// A scratch world for one test: a program directory with its settings file, a directory laid out
// like the game's, a directory for the mission file, recorded desktop requests and scripted boxes.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        m_gameDir = root.filePath(QStringLiteral("Silent Hunter II"));
        for (const char* sub : {"Shell/Scenarios", "Text/English/Messages", "Text/German/Messages"}) {
            ASSERT_TRUE(QDir().mkpath(QDir(m_gameDir).filePath(QString::fromLatin1(sub))));
        }
        QFile marker(QDir(m_gameDir).filePath(QStringLiteral("messages.ini")));
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.close();
        m_programDir = root.filePath(QStringLiteral("program"));
        m_missionDir = root.filePath(QStringLiteral("missions"));
        ASSERT_TRUE(QDir().mkpath(m_programDir));
        ASSERT_TRUE(QDir().mkpath(m_missionDir));

        m_environment.SettingsPath = QDir(m_programDir).filePath(QStringLiteral("Tiefensang.ini"));
        m_environment.ProgramFilePath = QDir(m_programDir).filePath(QStringLiteral("tiefensang"));
        m_environment.HelpPageCandidates = {QDir(m_programDir).filePath(QStringLiteral("Help.htm"))};
        m_environment.MissionDirectory = m_missionDir;
        m_environment.Seed = 1942;
        m_environment.OpenUrl = [this](const QUrl& url) {
            m_opened.push_back(url);
            return m_openSucceeds;
        };
        SetMessageBoxScript(&m_boxes);

        m_dialogTimer.setInterval(5);
        QObject::connect(&m_dialogTimer, &QTimer::timeout, [this] { DriveDialog(); });
        m_dialogTimer.start();
    }

    void TearDown() override {
        m_dialogTimer.stop();
        SetMessageBoxScript(nullptr);
        m_program.reset();
        EXPECT_TRUE(m_dialogSteps.empty()) << "the options dialog did not come up for every step";
    }

    void WriteSettings(const std::string& bytes) const {
        QFile file(m_environment.SettingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    bool SettingsExist() const { return QFile::exists(m_environment.SettingsPath); }
    std::string ReadSettings() const {
        QFile file(m_environment.SettingsPath);
        if (!file.open(QIODevice::ReadOnly)) {
            return "(no settings file)";
        }
        return file.readAll().toStdString();
    }
    std::string ValidSettings() const { return "Path = " + m_gameDir.toStdString() + "\r\n"; }

    // Creates the main window and runs its start-up; the dialog steps answer the options dialog.
    bool StartWindow() {
        m_program = std::make_unique<DesktopProgram>(m_environment);
        return m_program->Start();
    }
    DesktopProgram& Program() { return *m_program; }
    MainWindow& Window() { return m_program->Window(); }

    // How long a window may take to become active and give the focus to a control, on a busy machine.
    static constexpr int kReadyMilliseconds = 10000;

    // Shows the main window and waits until it is the active window and its focus sink holds the
    // focus: only then do keys go where a user's keys go.
    void ShowReadyForKeys() {
        Program().ShowMainWindow();
        // Without a window manager (a bare X display) nothing else would activate it.
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window(), kReadyMilliseconds));
        QWidget* sink = Find<QWidget>("txtDummy");
        ASSERT_NE(sink, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([sink] { return sink->hasFocus(); }, kReadyMilliseconds))
            << "the focus sink never held the focus";
    }

    template <class Widget>
    Widget* Find(const char* name) {
        Widget* widget = Window().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Each step runs once the options dialog is up modally and active, so that keys reach it; the dialog
    // may stay up between steps.
    void WhenDialogIsUp(std::function<void(OptionsDialog&)> step) {
        m_dialogSteps.push_back(std::move(step));
    }

    QTemporaryDir m_root;
    QString m_gameDir;
    QString m_programDir;
    QString m_missionDir;
    ProgramEnvironment m_environment;
    MessageBoxScript m_boxes;
    std::vector<QUrl> m_opened;
    bool m_openSucceeds = true;
    int m_stepsRun = 0;

private:
    void DriveDialog() {
        auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            m_dialogUp.invalidate();
            return;
        }
        if (!dialog->isVisible() || !dialog->isActiveWindow()) {
            if (!m_dialogUp.isValid()) {
                m_dialogUp.start();
            } else if (m_dialogUp.hasExpired(kReadyMilliseconds)) {
                ADD_FAILURE() << "the options dialog is up but never became the active window";
                m_dialogUp.invalidate();
                dialog->done(0);
            }
            return;
        }
        m_dialogUp.invalidate();
        if (m_dialogSteps.empty()) {
            ADD_FAILURE() << "the options dialog came up unexpectedly";
            dialog->done(0);
            return;
        }
        const std::function<void(OptionsDialog&)> step = std::move(m_dialogSteps.front());
        m_dialogSteps.pop_front();
        ++m_stepsRun;
        step(*dialog);
    }

    std::unique_ptr<DesktopProgram> m_program;
    std::deque<std::function<void(OptionsDialog&)>> m_dialogSteps;
    QTimer m_dialogTimer;
    QElapsedTimer m_dialogUp; // since when the dialog is up but not yet active
};

} // namespace tiefensang::test
