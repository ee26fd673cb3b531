/*
 * Checks how program settings and the random choices travel to the settings file and back. Reading
 * tests put raw bytes in the file and call LoadSettingsFile; writing tests call SaveSettingsFile
 * and compare the raw bytes, and several then load into a new ProgramSettings to prove the round
 * trip. Single lines go straight to ApplySettingsLine without a file. The fixture gives each test
 * its own temporary folder, default settings and freshly reset choices, so no test sees what
 * another one wrote.
 */
#include "core/SettingsFile.h"

#include "core/ChoiceTable.h"
#include "core/GamePaths.h"
#include "tests/support/ProcessId.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { m_choices.ResetChoices(); }

    // The core takes UTF-8 paths; path::string() would give the ANSI code page on Windows.
    fs::path FilePath() const { return m_dir / kSettingsFileName; }
    std::string Path() const { return PathToUtf8(FilePath()); }

    void WriteRaw(const std::string& bytes) const { test::WriteBytes(FilePath(), bytes); }
    std::string ReadRaw() const { return test::ReadBytes(FilePath()); }
    const std::string& Choice(const char* name) const { return m_choices.Value(m_choices.FindOption(name)); }

    // Has to stand before m_dir: members are initialised in the order of declaration, and m_dir
    // takes its value from this folder.
    test::TempFolder m_folder{"tiefensang-settings"};
    const fs::path m_dir = m_folder.Path();
    ProgramSettings m_settings;
    ChoiceTable m_choices;
};

// The separator is an equals sign with a blank on each side, and the first one counts. In "Path  =
// x" it begins at the second blank, so the first blank stays in the key.
TEST_F(SettingsFileTest, KeysAndValuesSplitAtTheFirstSeparator) {
    EXPECT_EQ(IniKey("Title = a = b"), "Title");
    EXPECT_EQ(IniValue("Title = a = b"), "a = b");
    EXPECT_EQ(IniKey("Path  = x"), "Path ");
    EXPECT_EQ(IniValue("Mission =   padded   "), "padded");
    const std::string longValue(600, 'x');
    EXPECT_EQ(IniValue("Title = " + longValue), std::string(500, 'x'));
    // The cut at 500 characters comes before the trailing blanks are trimmed: 499 letters and one
    // blank survive the cut, then the blank goes and 499 are left.
    EXPECT_EQ(IniValue("Title = " + std::string(499, 'x') + "  y"), std::string(499, 'x'));
}

TEST_F(SettingsFileTest, ReadingRules) {
    WriteRaw("; comment\r\n"
             "Scope = Huge\r\n"
             "scope = Small\r\n"    // keys are case-sensitive
             "Escorts = Plenty\r\n" // taken over unchecked
             "Area = First\r\n"
             "Area = Second\r\n"    // the last line wins
             "Path  = /ignored\r\n" // key ends in a blank
             "Mission = \r\n"       // empty: the box keeps its text
             "Title = My title\r\n"
             "no separator here\r\n"
             "\r\n"
             "Unknown = 1\r\n"
             "Period = Late"); // no line end on the last line
    ASSERT_TRUE(LoadSettingsFile(Path(), m_settings, m_choices));
    EXPECT_EQ(Choice("Scope"), "Huge");
    EXPECT_EQ(Choice("Escorts"), "Plenty");
    EXPECT_EQ(Choice("Area"), "Second");
    EXPECT_EQ(Choice("Period"), "Late");
    // No line names this option, so it keeps the value it had after the reset.
    EXPECT_EQ(Choice("Weather"), "Random");
    // The line's key was "Path " with a blank at its end, which matches no known key, so the
    // directory stays empty.
    EXPECT_EQ(m_settings.GamePath, "");
    EXPECT_EQ(m_settings.FileName, "Tiefensang");
    EXPECT_EQ(m_settings.Title, "My title");
}

TEST_F(SettingsFileTest, AnEmptyPathLineEmptiesTheGameDirectory) {
    // Set beforehand so that the change shows. An empty Path value clears the setting, whereas an
    // empty Mission value leaves the old text alone.
    m_settings.GamePath = "/games/sh2";
    WriteRaw("Path = \r\n");
    ASSERT_TRUE(LoadSettingsFile(Path(), m_settings, m_choices));
    EXPECT_EQ(m_settings.GamePath, "");
}

TEST_F(SettingsFileTest, AMissingFileOrADirectoryChangesNothing) {
    EXPECT_FALSE(LoadSettingsFile(Path(), m_settings, m_choices));
    // A directory now bears the name of the settings file; loading must report failure for it just
    // as for a missing file.
    fs::create_directory(FilePath());
    EXPECT_FALSE(LoadSettingsFile(Path(), m_settings, m_choices));
    EXPECT_EQ(Choice("Scope"), "Medium");
}

TEST_F(SettingsFileTest, DefaultsAreWrittenToTheByte) {
    m_settings.GamePath = "/games/Silent Hunter II";
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error)) << error;
    // Fixes the order of the lines, the comment lines and the CR LF line ends. A new setting that
    // is written by default has to be added here.
    EXPECT_EQ(ReadRaw(), ";\r\n"
                         "; Tiefensang.ini - Settings for Tiefensang\r\n"
                         ";\r\n"
                         "Path = /games/Silent Hunter II\r\n"
                         "Mission = Tiefensang\r\n"
                         "Title = Tiefensang\r\n"
                         "; Last random choices\r\n"
                         "Area = North Atlantic\r\n"
                         "Period = Random\r\n"
                         "Time of day = Random\r\n"
                         "Weather = Random\r\n"
                         "Scope = Medium\r\n"
                         "U-boat = Random\r\n"
                         "Enemy vessels = Random\r\n"
                         "Escorts = Random\r\n"
                         "Number of groups = Medium\r\n"
                         "Size of groups = Medium\r\n"
                         "Realism = Game\r\n");
    // Saving goes through a temporary file, named by the settings path, the process number and
    // ".new"; after a successful save it must be gone.
    EXPECT_FALSE(fs::exists(PathFromUtf8(Path() + "." + std::to_string(test::CurrentProcessId()) + ".new")));
}

// An empty game path or choice gets no line at all, while an empty mission name is still written
// as "Mission = " with nothing after it.
TEST_F(SettingsFileTest, EmptyValuesAreLeftOutOrWrittenEmpty) {
    m_settings.FileName = "";
    m_choices.SetValue(m_choices.FindOption("Area"), "");
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error));
    const std::string text = ReadRaw();
    EXPECT_EQ(text.find("Path = "), std::string::npos);
    EXPECT_NE(text.find("\r\nMission = \r\n"), std::string::npos);
    EXPECT_EQ(text.find("Area = "), std::string::npos);
}

TEST_F(SettingsFileTest, ARoundTripKeepsEveryValueAndNonAsciiText) {
    // The literal is split because the letter e is also a hex digit: joined to \x9F, it would be
    // read as part of the escape.
    m_settings.GamePath = "/spiele/Stra\xC3\x9F"
                          "e";
    m_settings.Title = "K\xC3\xB6nigin \xE2\x82\xAC";
    m_choices.SetValue(m_choices.FindOption("U-boat"), "Type VIIC/41");
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error));
    // Text is UTF-8 in memory but Windows-1252 in the file: the two bytes C3 B6 become F6, and the
    // three bytes of the euro sign become 80.
    EXPECT_NE(ReadRaw().find("Title = K\xF6nigin \x80\r\n"), std::string::npos);

    ProgramSettings read;
    ChoiceTable readChoices;
    readChoices.ResetChoices();
    ASSERT_TRUE(LoadSettingsFile(Path(), read, readChoices));
    EXPECT_EQ(read.GamePath, m_settings.GamePath);
    EXPECT_EQ(read.Title, m_settings.Title);
    // Comparing the lines that would be written covers every setting and choice at once, including
    // those this test does not name.
    EXPECT_EQ(SettingsLines(read, readChoices), SettingsLines(m_settings, m_choices));
}

// A game directory that Windows-1252 cannot hold, or one of any length, comes back as it was saved;
// the file stays Windows-1252 as long as every value fits it.
TEST_F(SettingsFileTest, EveryGameDirectoryComesBackWhole) {
    struct Case {
        const char* Name;
        std::string GamePath;
        bool Utf8;
    };
    // The d after \xB3 is written as \x64, since a plain d would be taken as one more hex digit.
    // The long paths go well beyond the 500 characters at which other values are cut.
    const std::vector<Case> cases = {
        {"Windows-1252", "C:\\Spiele\\\xC3\x89t\xC3\xA9 \xE2\x82\xAC", false},
        {"a Polish city", "/home/gracz/\xC5\x81\xC3\xB3\x64\xC5\xBA/SH2", true},
        {"a thousand characters", "/" + std::string(999, 'd'), false},
        {"a thousand characters with a Cyrillic letter", "/\xD0\x96" + std::string(998, 'd'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_settings.GamePath = c.GamePath;
        std::string error;
        ASSERT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error)) << error;
        const std::string bytes = ReadRaw();
        // rfind with position 0 asks whether the text begins with these bytes. A UTF-8 file opens
        // with the byte-order mark and a Windows-1252 file directly with the semicolon, so exactly
        // one of the two checks holds for each case.
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF;\r\n", 0) == 0, c.Utf8);
        EXPECT_EQ(bytes.rfind(";\r\n", 0) == 0, !c.Utf8);

        ProgramSettings read;
        ChoiceTable readChoices;
        readChoices.ResetChoices();
        ASSERT_TRUE(LoadSettingsFile(Path(), read, readChoices));
        EXPECT_EQ(read.GamePath, c.GamePath);
        EXPECT_EQ(SettingsLines(read, readChoices), SettingsLines(m_settings, m_choices));
    }
}

// A byte-order mark is no part of the first key; the value of any other key is still cut at 500
// characters.
TEST_F(SettingsFileTest, AByteOrderMarkIsIgnoredAndOnlyTheGamePathIsKeptAtAnyLength) {
    // The mark stands right before the key Path; if it were read as part of that key, the line
    // would match nothing and the directory would stay empty.
    WriteRaw("\xEF\xBB\xBFPath = /games/\xC5\x81\xC3\xB3\x64\xC5\xBA\r\nTitle = " + std::string(600, 't') +
             "\r\n");
    ProgramSettings read;
    ASSERT_TRUE(LoadSettingsFile(Path(), read, m_choices));
    EXPECT_EQ(read.GamePath, "/games/\xC5\x81\xC3\xB3\x64\xC5\xBA");
    EXPECT_EQ(read.Title, std::string(500, 't'));

    // Blanks at the end are trimmed from the path too, although its length is not limited.
    WriteRaw("Path = /" + std::string(2000, 'p') + "  \r\n");
    ASSERT_TRUE(LoadSettingsFile(Path(), read, m_choices));
    EXPECT_EQ(read.GamePath, "/" + std::string(2000, 'p'));
}

// The German radio texts line stands only while the switch is on; only "Yes" turns it on.
TEST_F(SettingsFileTest, GermanRadioTextsAreKeptWhileOn) {
    m_settings.GermanRadio = true;
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error));
    // Also pins the place of the line, after the title and before the random choices.
    EXPECT_NE(ReadRaw().find("Title = Tiefensang\r\nGerman radio texts = Yes\r\n; Last random choices\r\n"),
              std::string::npos);
    ProgramSettings read;
    ASSERT_TRUE(LoadSettingsFile(Path(), read, m_choices));
    EXPECT_TRUE(read.GermanRadio);

    for (const char* line :
         {"German radio texts = No", "German radio texts = yes", "German radio texts = "}) {
        ProgramSettings on;
        // Starts switched on, so that a false result proves the line turned it off and was not
        // just passed over. Even "yes" in small letters does so.
        on.GermanRadio = true;
        ApplySettingsLine(line, on, m_choices);
        EXPECT_FALSE(on.GermanRadio) << line;
    }
    EXPECT_EQ(ProgramSettings().GermanRadio, false);
}

// The language line stands only once the player chose a language; its value is kept as it was read,
// and the rest of the file is the same bytes whatever language the programs show.
TEST_F(SettingsFileTest, TheLanguageLineStandsOnlyOnceOneWasChosen) {
    EXPECT_EQ(ProgramSettings().Language, "");
    for (const std::string& line : SettingsLines(m_settings, m_choices)) {
        EXPECT_EQ(line.find("Language"), std::string::npos) << line;
    }
    m_settings.Language = "Deutsch";
    // Set as well to pin the order of the two optional lines: the window position comes before the
    // language.
    m_settings.Window = WindowPosition{3, 4};
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error));
    EXPECT_NE(ReadRaw().find("Window position = 3,4\r\nLanguage = Deutsch\r\n; Last random choices\r\n"),
              std::string::npos);
    ProgramSettings read;
    ASSERT_TRUE(LoadSettingsFile(Path(), read, m_choices));
    EXPECT_EQ(read.Language, "Deutsch");
    ApplySettingsLine("Language = English", read, m_choices);
    EXPECT_EQ(read.Language, "English");
    // An empty value clears the language, which brings back the state in which no line is written.
    ApplySettingsLine("Language = ", read, m_choices);
    EXPECT_EQ(read.Language, "");
}

// The window's place is written only once the window has been dragged; a line that is not two whole
// numbers leaves the window centred.
TEST_F(SettingsFileTest, TheWindowPositionIsKeptOnlyOnceTheWindowWasDragged) {
    EXPECT_EQ(ProgramSettings().Window, std::nullopt);
    for (const std::string& line : SettingsLines(m_settings, m_choices)) {
        EXPECT_EQ(line.find("Window"), std::string::npos) << line;
    }
    // A negative coordinate is valid, as for a window on a monitor to the left of the main one, so
    // the sign has to survive saving and loading.
    m_settings.Window = WindowPosition{-1200, 35};
    std::string error;
    ASSERT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error));
    EXPECT_NE(ReadRaw().find("Title = Tiefensang\r\nWindow position = -1200,35\r\n; Last random choices\r\n"),
              std::string::npos);
    ProgramSettings read;
    ASSERT_TRUE(LoadSettingsFile(Path(), read, m_choices));
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ(read.Window, (WindowPosition{-1200, 35}));

    const struct {
        const char* line;
        std::optional<WindowPosition> position;
    } cases[] = {
        {"Window position = 10, 20", WindowPosition{10, 20}},
        {"Window position = 10", std::nullopt},
        {"Window position = 10,", std::nullopt},
        {"Window position = ten,20", std::nullopt},
        {"Window position = 1.5,20", std::nullopt},
        {"Window position = 10,20,30", std::nullopt},
        {"Window position = 99999999999,0", std::nullopt},
        {"Window position = ", std::nullopt},
    };
    for (const auto& c : cases) {
        ProgramSettings settings;
        // Starts with a position, so that the cases without one show that a bad line clears the
        // old value and does not merely leave it.
        settings.Window = WindowPosition{1, 1};
        ApplySettingsLine(c.line, settings, m_choices);
        EXPECT_EQ(settings.Window, c.position) << c.line;
    }
}

TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWhole) {
    WriteRaw("Path = /games/sh2\r\n");
    // The temporary file, named after the process, cannot be created.
    const std::string temporary = Path() + "." + std::to_string(test::CurrentProcessId()) + ".new";
    // A directory under the temporary file's name makes creating that file fail, so the save stops
    // before it touches the settings file.
    fs::create_directory(PathFromUtf8(temporary));
    std::string error;
    EXPECT_FALSE(SaveSettingsFile(Path(), m_settings, m_choices, error));
    // The message names the temporary file, not the settings file, because that is the one that
    // could not be written.
    EXPECT_EQ(error, "Can't write file:\r\n" + temporary);
    EXPECT_EQ(ReadRaw(), "Path = /games/sh2\r\n");
}

// A save clears the temporaries of saves that were killed; one whose number no process can have (it
// does not fit a process number, or not even 64 bits) is passed over, and the save goes on.
TEST_F(SettingsFileTest, TemporariesWithNumbersThatFitNoProcessArePassedOver) {
    // This number is one below the largest signed 32-bit value, so it reads as a process number,
    // and the test counts on no running process having it.
    const std::string killed = Path() + ".2147483646.new";
    // The first two numbers are too large for 32 and for 64 bits, and "12a" is not a number at
    // all. None can be tied to a process, so these files must still be there after the save.
    const std::vector<std::string> staying = {Path() + ".99999999999.new",
                                              Path() + ".99999999999999999999999.new", Path() + ".12a.new"};
    test::WriteBytes(PathFromUtf8(killed), "half a save");
    for (const std::string& path : staying) {
        test::WriteBytes(PathFromUtf8(path), "not a save of this program");
    }
    std::string error;
    EXPECT_TRUE(SaveSettingsFile(Path(), m_settings, m_choices, error)) << error;
    EXPECT_FALSE(fs::exists(PathFromUtf8(killed)));
    for (const std::string& path : staying) {
        EXPECT_TRUE(fs::exists(PathFromUtf8(path))) << path;
    }
}

} // namespace
} // namespace tiefensang
