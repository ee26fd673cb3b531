#include "ProgramEnvironment.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tiefensang {
namespace {

TEST(ProgramEnvironmentTest, TheSettingsFileStaysBesideTheProgramWhileItsDirectoryIsWritable) {
    QTemporaryDir program;
    ASSERT_TRUE(program.isValid());
    EXPECT_EQ(ChooseSettingsPath(program.path(), "/home/u/.config/Tiefensang"),
              QDir::toNativeSeparators(QDir(program.path()).filePath("Tiefensang.ini")));
    EXPECT_EQ(ChooseSettingsPath(program.path() + "/gone", "/home/u/.config/Tiefensang"),
              QDir::toNativeSeparators("/home/u/.config/Tiefensang/Tiefensang.ini"));
}

TEST(ProgramEnvironmentTest, TheHelpPageIsLookedForBesideTheProgramThenWhereTheInstallPutsIt) {
    EXPECT_EQ(HelpPageCandidatesFor("/opt/t/bin"),
              (QStringList{"/opt/t/bin/Help.htm", "/opt/t/share/tiefensang/Help.htm"}));
    EXPECT_EQ(FindHelpPage({"/nowhere/Help.htm"}), "");
}

} // namespace
} // namespace tiefensang
