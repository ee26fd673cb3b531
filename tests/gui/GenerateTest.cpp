/*
 * Clicks the Generate button in a fully started program and checks what a run leaves behind: the
 * status line, the recorded message boxes and the files in the mission and game folders. The
 * settings are written before StartWindow, because the start-up reads them. A run finishes inside
 * the mouseClick call, so its results are checked straight after it, without waiting.
 */
#include "tests/gui/GuiFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace tiefensang::test {
namespace {

using GenerateTest = GuiTest;

// QDir sorts by name unless told otherwise, so results can be compared with ordered lists. A
// folder that does not exist also gives an empty list.
QStringList FilesIn(const QString& directory) {
    return QDir(directory).entryList(QDir::Files);
}

TEST_F(GenerateTest, ARunEndsWithItsStatusAndBringsTheButtonBack) {
    WriteSettings(ValidSettings() + "Mission = Patrol\r\nNumber of groups = One\r\n");
    ASSERT_TRUE(StartWindow());
    Program().ShowMainWindow();
    auto* status = Find<QLabel>("lblStatus");
    EXPECT_FALSE(status->isVisible());
    QTest::mouseClick(Find<QWidget>("imgGenerate"), Qt::LeftButton);

    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), "Mission generated.");
    EXPECT_TRUE(Find<QWidget>("imgGenerate")->isVisible());
    QTest::mouseClick(Find<QWidget>("imgGenerate"), Qt::LeftButton); // one generator, run after run
    EXPECT_EQ(status->text(), "Mission generated.");
}

TEST_F(GenerateTest, ARunWritesTheMissionIntoTheGame) {
    WriteSettings(ValidSettings() + "Mission = Patrol\r\nTitle = Night attack\r\nNumber of groups = One\r\n");
    ASSERT_TRUE(StartWindow());
    Program().ShowMainWindow();
    QTest::mouseClick(Find<QWidget>("imgGenerate"), Qt::LeftButton);

    // GoogleTest evaluates the streamed part only on failure, so front() is never called on an
    // empty log.
    EXPECT_TRUE(m_boxes.Log.empty()) << m_boxes.Log.front();
    EXPECT_EQ(Find<QLabel>("lblStatus")->text(), "Mission generated.");
    EXPECT_EQ(FilesIn(m_missionDir), QStringList{"Patrol.mis"});
    EXPECT_EQ(FilesIn(QDir(m_gameDir).filePath("Shell/Scenarios")), QStringList{"Patrol.sdf"});
    EXPECT_FALSE(FilesIn(QDir(m_gameDir).filePath("Text/English/Messages")).isEmpty());
    EXPECT_FALSE(FilesIn(QDir(m_gameDir).filePath("Text/German/Messages")).isEmpty());
    QFile mission(QDir(m_missionDir).filePath("Patrol.mis"));
    ASSERT_TRUE(mission.open(QIODevice::ReadOnly));
    EXPECT_TRUE(mission.readAll().contains("Description = Night attack\r\n"));

    // The dialog's values reach the mission at every run, not only at the first.
    Program().Options().SetFileName("Second");
    QTest::mouseClick(Find<QWidget>("imgGenerate"), Qt::LeftButton);
    EXPECT_EQ(FilesIn(m_missionDir), (QStringList{"Patrol.mis", "Second.mis"}));
    EXPECT_EQ(FilesIn(QDir(m_gameDir).filePath("Shell/Scenarios")),
              (QStringList{"Patrol.sdf", "Second.sdf"}));
}

TEST_F(GenerateTest, AnInvalidOptionFromTheSettingsStopsTheRunBeforeAnyFile) {
    WriteSettings(ValidSettings() + "Time of day = Noon\r\n");
    ASSERT_TRUE(StartWindow());
    Program().ShowMainWindow();
    std::vector<bool> buttonShownAtBox;
    // Samples the button while the box is up; after the click it is visible again, so its hidden
    // state could not be seen from outside.
    m_boxes.OnBox = [&] { buttonShownAtBox.push_back(Find<QWidget>("imgGenerate")->isVisible()); };
    QTest::mouseClick(Find<QWidget>("imgGenerate"), Qt::LeftButton);

    EXPECT_EQ(m_boxes.Log, std::vector<std::string>{"Error: Invalid time of day: 'Noon'"});
    EXPECT_EQ(buttonShownAtBox, std::vector<bool>{false});
    EXPECT_TRUE(Find<QWidget>("imgGenerate")->isVisible());
    // The stopped run puts no closing text in the status line, so the text set at its beginning
    // stays.
    EXPECT_EQ(Find<QLabel>("lblStatus")->text(), "Generating mission ...");
    EXPECT_TRUE(FilesIn(m_missionDir).isEmpty());
    EXPECT_TRUE(FilesIn(QDir(m_gameDir).filePath("Shell/Scenarios")).isEmpty());
}

} // namespace
} // namespace tiefensang::test
