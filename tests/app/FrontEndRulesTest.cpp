#include "app/WindowLayout.h"
#include "tests/app/SessionFixture.h"

#include <cstdint>
#include <limits>

namespace tiefensang::test {
namespace {

// What both desktop front ends show and do alike: the session says it, and each front end follows.
using FrontEndRulesTest = SessionTest;

TEST_F(FrontEndRulesTest, ARowLabelIsTheOptionsNameAndTwoBlanks) {
    ASSERT_GE(Session().ChoiceCount(), 11);
    EXPECT_EQ(Session().ChoiceLabel(0), "Area  ");
    EXPECT_EQ(Session().ChoiceLabel(8), "Number of groups  ");
}

TEST_F(FrontEndRulesTest, AnArrowReleasedGivesItsRowTheFocusAndStepsItsOption) {
    WriteSettings(ValidSettings());
    ASSERT_TRUE(Start());
    ASSERT_EQ(Session().FocusedRow(), 0);
    Session().ArrowReleased(1, true); // Period: up from "Random" wraps to "Late"
    EXPECT_EQ(Session().FocusedRow(), 1);
    EXPECT_EQ(Session().ChoiceValue(1), "Late");
    EXPECT_TRUE(Contains(ReadSettings(), "\r\nPeriod = Late\r\n"));
    Session().ArrowReleased(4, false); // Scope: down from "Medium"
    EXPECT_EQ(Session().FocusedRow(), 4);
    EXPECT_EQ(Session().ChoiceValue(4), "Large");
}

TEST_F(FrontEndRulesTest, TheStatusLineShowsAHandOnlyWhileAClickThereOpensAMap) {
    WriteSettings(ValidSettings() + "Number of groups = One\r\n");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Session().StatusLineShowsHand()); // before any run
    Session().SetSeedText("not a seed");
    Session().Generate(); // stops at the seed: a tooltip with no map behind it
    EXPECT_FALSE(Session().StatusLineShowsHand());
    Session().SetSeedText("");
    Session().Generate();
    EXPECT_TRUE(Session().StatusLineShowsHand());
    EXPECT_FALSE(Session().StatusToolTip().empty());
}

TEST_F(FrontEndRulesTest, TheSeedBoxTakesAsManyDigitsAsTheLargestSeedHas) {
    EXPECT_EQ(DesktopSession::kSeedBoxDigits,
              static_cast<int>(std::to_string(std::numeric_limits<std::uint64_t>::max()).size()));
}

TEST_F(FrontEndRulesTest, TheSeedBoxAndTheGermanRadioSwitchSayWhatTheyDo) {
    EXPECT_TRUE(
        Contains(DesktopSession::SeedBoxToolTip(), "the same seed and options make the same mission"));
    EXPECT_TRUE(Contains(DesktopSession::GermanRadioToolTip(), "German"));
}

struct DriveCase {
    const char* programFile;
    const char* drive;
};

TEST_F(FrontEndRulesTest, TheTreeStartsAtTheDriveTheProgramRunsFrom) {
    const DriveCase cases[] = {
        {"D:\\Games\\Tiefensang\\tiefensang.exe", "D:\\"},
        {"e:\\tiefensang.exe", "e:\\"},
        {"\\\\server\\share\\tiefensang.exe", "C:\\"}, // no drive letter: the usual system drive
        {"/usr/bin/tiefensang", "C:\\"},
        {"", "C:\\"},
    };
    for (const DriveCase& drive : cases) {
        SCOPED_TRACE(drive.programFile);
        m_environment.ProgramFilePath = drive.programFile;
        RecordingHost host;
        RecordingPrompts prompts;
        const DesktopSession session(m_environment, host, prompts);
        EXPECT_EQ(session.ChooserStartDrive(), drive.drive);
    }
}

TEST_F(FrontEndRulesTest, TheSettingsAreOneValueReadAndWrittenWhole) {
    WriteSettings(ValidSettings() + "Mission = Convoy\r\nTitle = Night attack\r\nGerman radio texts = Yes\r\n"
                                    "Window position = 12,34\r\n");
    ASSERT_TRUE(Start());
    const ProgramSettings& settings = Session().Settings();
    EXPECT_EQ(settings.GamePath, GameDir());
    EXPECT_EQ(settings.FileName, "Convoy");
    EXPECT_EQ(settings.Title, "Night attack");
    EXPECT_TRUE(settings.GermanRadio);
    EXPECT_EQ(settings.Window, (WindowPosition{12, 34}));
    Session().SetTitle("Dawn");
    EXPECT_EQ(Session().Settings().Title, "Dawn");
    Session().CloseProgram();
    EXPECT_TRUE(Contains(ReadSettings(), "Title = Dawn\r\n"));
    EXPECT_TRUE(Contains(ReadSettings(), "Mission = Convoy\r\n"));
}

// The controls' places as numbers, checked once here; the front ends' own tests check that their
// controls stand where the layout puts them.
TEST(WindowLayoutTest, TheMainWindowsControlsStandWhereTheyBelong) {
    EXPECT_EQ(layout::kMainWindow, (layout::Size{622, 438}));
    for (int row = 0; row < 11; ++row) {
        SCOPED_TRACE(row);
        const int top = 120 + 22 * row;
        EXPECT_EQ(layout::RowLabel(row), (layout::Box{22, top, 119, 22}));
        EXPECT_EQ(layout::RowValueBox(row), (layout::Box{144, top, 113, 15}));
        EXPECT_EQ(layout::RowUpArrow(row), (layout::Box{256, top, 17, 22}));
        EXPECT_EQ(layout::RowDownArrow(row), (layout::Box{272, top, 17, 22}));
        EXPECT_EQ(layout::RowFocusFrame(row), (layout::Box{19, top - 1, 273, 24}));
    }
    EXPECT_EQ(layout::kFocusSink, (layout::Box{144, 120, 49, 19}));
    const char* names[] = {"imgHelp", "imgOptions", "imgDefaults", "imgGenerate", "imgClose"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layout::kPanelButtons[static_cast<std::size_t>(i)].ObjectName, names[i]);
        EXPECT_EQ(layout::PanelButtonBox(i), (layout::Box{456, 240 + 32 * i, 115, 35})) << names[i];
        EXPECT_EQ(layout::kPanelButtons[static_cast<std::size_t>(i)].Picture.Drawn(),
                  (layout::Size{113, 33}));
    }
    EXPECT_EQ(layout::kStatusLine, (layout::Box{240, 400, 193, 20}));
    EXPECT_EQ(layout::kArrowUpPicture.Drawn(), (layout::Size{15, 20}));
    EXPECT_EQ(layout::kArrowDownPicture.Drawn(), (layout::Size{15, 20}));
}

TEST(WindowLayoutTest, TheOptionsDialogsControlsStandWhereTheyBelongInTabOrder) {
    using layout::DialogControl;
    EXPECT_EQ(layout::kOptionsDialog, (layout::Size{361, 429}));
    struct Expected {
        DialogControl control;
        const char* objectName;
        layout::Box bounds;
    };
    const Expected expected[] = {
        {DialogControl::Close, "cmdClose", {272, 8, 81, 25}},
        {DialogControl::FileNameLabel, "lblFileName", {16, 16, 49, 17}},
        {DialogControl::FileName, "txtFileName", {72, 15, 105, 19}},
        {DialogControl::TitleLabel, "lblDescription", {8, 40, 57, 17}},
        {DialogControl::Title, "txtDescription", {72, 39, 169, 19}},
        {DialogControl::LocationLabel, "lblGame", {16, 64, 105, 17}},
        {DialogControl::Drive, "drvGame", {16, 80, 329, 21}},
        {DialogControl::Directory, "dirGame", {16, 104, 329, 231}},
        {DialogControl::GameFolder, "lblGameFolder", {16, 337, 329, 32}},
        {DialogControl::GermanRadio, "chkGermanRadio", {16, 373, 329, 20}},
        {DialogControl::SeedLabel, "lblSeed", {16, 399, 49, 17}},
        {DialogControl::Seed, "txtSeed", {72, 398, 169, 19}},
    };
    ASSERT_EQ(layout::kDialogControls.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].objectName);
        EXPECT_EQ(layout::kDialogControls[i].Control, expected[i].control);
        EXPECT_EQ(layout::kDialogControls[i].ObjectName, expected[i].objectName);
        EXPECT_EQ(layout::kDialogControls[i].Bounds, expected[i].bounds);
    }
    EXPECT_EQ(layout::kDirectoryWithoutDrives, (layout::Box{16, 80, 329, 255}));
}

} // namespace
} // namespace tiefensang::test
