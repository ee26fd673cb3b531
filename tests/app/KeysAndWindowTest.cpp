/*
 * Drives started sessions the way the window would, with key presses, clicked rows and a dragged
 * window, and checks the effect in the session's own state, the settings file and the host's log.
 * The settings file is read right after a step, so a step must be saved at once and not only on
 * closing. The last test covers the tooltip of every row.
 */
#include "tests/app/SessionFixture.h"

namespace tiefensang::test {
namespace {

using KeysTest = SessionTest;

TEST_F(KeysTest, TabMovesTheFocusRoundTheRowsAndTheStepKeysStepTheFocusedOption) {
    WriteSettings(ValidSettings());
    ASSERT_TRUE(Start());
    const int rows = Session().ChoiceCount();
    // With two rows, back and forward from row 0 would end on the same row, and the wrap would
    // prove nothing.
    ASSERT_GE(rows, 3);
    EXPECT_EQ(Session().FocusedRow(), 0);
    Session().PressKey(DesktopKey::PreviousRow);
    EXPECT_EQ(Session().FocusedRow(), rows - 1);
    Session().PressKey(DesktopKey::NextRow);
    EXPECT_EQ(Session().FocusedRow(), 0);
    Session().PressKey(DesktopKey::NextRow);
    EXPECT_EQ(Session().FocusedRow(), 1);

    // Row 1 is "Period": up from "Random" wraps to "Late", down comes back; each step writes.
    m_host.ValuesShown = 0;
    Session().PressKey(DesktopKey::StepUp);
    EXPECT_EQ(Session().ChoiceValue(1), "Late");
    EXPECT_TRUE(Contains(ReadSettings(), "\r\nPeriod = Late\r\n"));
    Session().PressKey(DesktopKey::StepDown);
    EXPECT_EQ(Session().ChoiceValue(1), "Random");
    EXPECT_TRUE(Contains(ReadSettings(), "\r\nPeriod = Random\r\n"));
    EXPECT_GE(m_host.ValuesShown, 2);

    // A click on a row's arrow gives that row the focus.
    Session().FocusRow(4);
    EXPECT_EQ(Session().FocusedRow(), 4);
    // Rows count from 0, so this index is one past the last and has to leave the focus alone.
    Session().FocusRow(rows); // no such row
    EXPECT_EQ(Session().FocusedRow(), 4);
}

TEST_F(KeysTest, TheCommandKeysDoWhatTheButtonsDo) {
    WriteSettings(ValidSettings() + "Number of groups = One\r\n");
    ASSERT_TRUE(Start());
    m_host.Log.clear();
    Session().PressKey(DesktopKey::Help); // no help page in the scratch program folder
    Session().PressKey(DesktopKey::Generate);
    // One box for two commands: help finds no page and reports it, while the run after it raises
    // none.
    ASSERT_EQ(m_prompts.Boxes().size(), 1U);
    EXPECT_TRUE(m_prompts.Boxes()[0].starts_with("Error: Could not find a browser\r\n"))
        << m_prompts.Boxes()[0];
    EXPECT_TRUE(Session().MapAvailable());
    Session().PressKey(DesktopKey::Close);
    EXPECT_TRUE(Session().Ended());
    EXPECT_EQ(m_host.Log,
              (std::vector<std::string>{"ShowGenerating: on", "ShowGenerating: off", "EndProgram"}));
}

using WindowTest = SessionTest;

TEST_F(WindowTest, WhereTheWindowWasDraggedIsWrittenAndReadBackButNotBeforeItWasDragged) {
    WriteSettings(ValidSettings());
    ASSERT_TRUE(Start());
    EXPECT_EQ(Session().MainWindowPosition(), std::nullopt);
    // The step forces a save, so the missing line below shows that there is no position to write,
    // not that nothing was written.
    Session().StepChoice(0, true);
    EXPECT_FALSE(Contains(ReadSettings(), "Window position"));
    // A negative coordinate must survive the way through the file, sign included.
    Session().SetMainWindowPosition(WindowPosition{300, -20});
    Session().CloseProgram();
    EXPECT_TRUE(Contains(ReadSettings(), "\r\nWindow position = 300,-20\r\n"));

    // The second session gets a host of its own, as the fixture's still belongs to the first.
    RecordingHost host;
    DesktopSession next(m_environment, host, m_prompts);
    host.Session = &next;
    ASSERT_TRUE(next.Start());
    EXPECT_EQ(next.MainWindowPosition(), (WindowPosition{300, -20}));
}

TEST_F(WindowTest, EveryRowSaysWhatItsValuesMean) {
    WriteSettings(ValidSettings());
    ASSERT_TRUE(Start());
    for (int c = 0; c < Session().ChoiceCount(); ++c) {
        const std::string tip = Session().ChoiceToolTip(c);
        const std::vector<std::string> values = Session().Choices().Values(c);
        // Every value is named, but those of the weather and the U-boat, whose names say it all.
        const std::string& option = Session().Choices().OptionName(c);
        // A value counts as explained when its name, a colon and a blank are in the tip, as in
        // "Early: ".
        for (const std::string& value : values) {
            if (option != "Weather" && option != "U-boat") {
                EXPECT_TRUE(Contains(tip, value + ": ")) << option << ": " << value;
            }
        }
        EXPECT_FALSE(tip.empty()) << option;
    }
    const auto tip = [this](const char* option) {
        return Session().ChoiceToolTip(Session().Choices().FindOption(option));
    };
    EXPECT_TRUE(Contains(tip("Period"), "Early: 1939 or 1940\n"));
    EXPECT_TRUE(Contains(tip("Scope"), "Huge: 1/4, 9.5\u00b0 by 3.88\u00b0"));
    EXPECT_TRUE(Contains(tip("Size of groups"), "Large: 20 to 39 / 6 to 10"));
    EXPECT_TRUE(Contains(tip("Number of groups"), "Large: 7 to 11"));
}

} // namespace
} // namespace tiefensang::test
