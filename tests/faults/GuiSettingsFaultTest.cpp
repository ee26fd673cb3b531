#include "tests/support/DiskThatFills.h"

#include <unistd.h>
// The fault table on the desktop program's settings paths: a broken settings file never stops the
// start-up (the options dialog asks for what is missing), keeps every value it still holds, and a
// save that fails is reported and leaves the old file whole.
#include "tests/gui/GuiFixture.h"

#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <filesystem>

namespace tiefensang::test {
namespace {

namespace fs = std::filesystem;

using GuiSettingsFaultTest = GuiTest;

void ChooseGameAndClose(OptionsDialog& dialog, const QString& directory) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("dirGame"));
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    tree->setCurrentIndex(model->index(directory));
    QTest::keyClick(&dialog, Qt::Key_Return);
}

struct BrokenSettings {
    const char* Name;
    std::string Bytes;
    const char* Area; // what the window shows afterwards
    const char* Scope;
};

TEST_F(GuiSettingsFaultTest, ABrokenSettingsFileOpensTheDialogAndKeepsWhatItHolds) {
    std::string binary;
    for (int b = 0; b < 256; ++b) {
        binary += static_cast<char>(b);
    }
    const std::vector<BrokenSettings> cases = {
        {"empty", "", "North Atlantic", "Medium"},
        {"binary", binary + "\nScope = Huge\r\n" + binary, "North Atlantic", "Huge"},
        {"almost a megabyte",
         "Area = Bay of Biscay\r\nTitle = " + std::string(1000u << 10, 'x') + "\r\nScope = Large\r\n",
         "Bay of Biscay", "Large"},
        {"fifty megabytes, which is not read", // too large for a settings file: the defaults stay
         "Area = Bay of Biscay\r\nTitle = " + std::string(50u << 20, 'x') + "\r\nScope = Large\r\n",
         "North Atlantic", "Medium"},
        {"without its game directory line", "Area = Bay of Biscay\r\nMission = Patrol\r\n", "Bay of Biscay",
         "Medium"},
    };
    for (const BrokenSettings& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteSettings(c.Bytes);
        WhenDialogIsUp([this](OptionsDialog& dialog) { ChooseGameAndClose(dialog, m_gameDir); });
        ASSERT_TRUE(StartWindow());
        EXPECT_EQ(m_stepsRun, 1);
        // Reading says nothing, the dialog is the message; only a file too large to read is named.
        if (std::string(c.Name).find("not read") == std::string::npos) {
            EXPECT_TRUE(m_boxes.Log.empty());
        } else {
            EXPECT_EQ(m_boxes.Log,
                      std::vector<std::string>{"Error: The settings file is larger than 1 MB, so it is not "
                                               "read:\r\n" +
                                               m_environment.SettingsPath.toStdString()});
            m_boxes.Log.clear();
        }
        EXPECT_EQ(Find<QLineEdit>("txtChoice0")->text().toStdString(), c.Area);
        EXPECT_EQ(Find<QLineEdit>("txtChoice4")->text().toStdString(), c.Scope);

        QTest::mouseClick(Find<QWidget>("imgDown1"), Qt::LeftButton);
        const std::string saved = ReadSettings();
        EXPECT_LT(saved.size(), 1024u);
        EXPECT_NE(saved.find("\r\nPath = " + m_gameDir.toStdString() + "\r\n"), std::string::npos);
        EXPECT_NE(saved.find(std::string("\r\nArea = ") + c.Area + "\r\n"), std::string::npos);
        EXPECT_NE(saved.find(std::string("\r\nScope = ") + c.Scope + "\r\n"), std::string::npos);
        m_stepsRun = 0;
    }
}

TEST_F(GuiSettingsFaultTest, ASettingsFileThatIsADirectoryIsReportedAtTheFirstSave) {
    ASSERT_TRUE(QDir().mkpath(m_environment.SettingsPath + "/inside"));
    WhenDialogIsUp([this](OptionsDialog& dialog) { ChooseGameAndClose(dialog, m_gameDir); });
    ASSERT_TRUE(StartWindow());
    EXPECT_TRUE(m_boxes.Log.empty());
    QTest::mouseClick(Find<QWidget>("imgDown1"), Qt::LeftButton);
    EXPECT_EQ(m_boxes.Log, std::vector<std::string>{"Error: Can't write file:\r\n" +
                                                    m_environment.SettingsPath.toStdString()});
    EXPECT_TRUE(QFileInfo(m_environment.SettingsPath + "/inside").isDir());
}

// An interrupted or failing save: the full disk takes the replacement, or a regular file stands
// where the settings directory should be. The old file stays whole.
TEST_F(GuiSettingsFaultTest, AFailedSaveIsReportedAndTheOldFileSurvivesWhole) {
    WriteSettings(ValidSettings() + "Scope = Huge\r\n");
    ASSERT_TRUE(StartWindow());
    const std::string replacement =
        m_environment.SettingsPath.toStdString() + "." + std::to_string(::getpid()) + ".new";
    {
        DiskThatFills full(0);
        QTest::mouseClick(Find<QWidget>("imgDown1"), Qt::LeftButton);
    }
    EXPECT_EQ(m_boxes.Log, std::vector<std::string>{"Error: Can't write file:\r\n" + replacement});
    EXPECT_EQ(ReadSettings(), ValidSettings() + "Scope = Huge\r\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status(replacement)));

    // The next click writes again, and works.
    QTest::mouseClick(Find<QWidget>("imgDown1"), Qt::LeftButton);
    EXPECT_EQ(m_boxes.Log.size(), 1u);
    EXPECT_NE(ReadSettings().find("\r\nScope = Huge\r\n"), std::string::npos);
}

TEST_F(GuiSettingsFaultTest, ASettingsDirectoryThatIsARegularFileIsReported) {
    m_environment.SettingsPath = QDir(m_programDir).filePath(QStringLiteral("config/Tiefensang.ini"));
    QFile blocker(QDir(m_programDir).filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("a regular file");
    blocker.close();
    WhenDialogIsUp([this](OptionsDialog& dialog) { ChooseGameAndClose(dialog, m_gameDir); });
    ASSERT_TRUE(StartWindow());
    QTest::mouseClick(Find<QWidget>("imgDown1"), Qt::LeftButton);
    EXPECT_EQ(m_boxes.Log, std::vector<std::string>{"Error: Can't write file:\r\n" +
                                                    m_environment.SettingsPath.toStdString() + "." +
                                                    std::to_string(::getpid()) + ".new"});
}

} // namespace
} // namespace tiefensang::test
