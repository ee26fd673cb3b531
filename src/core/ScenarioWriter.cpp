// Where each part of the scenario file is written, in the order of the file. Every key line goes
// through ScenarioOutput::Key, so a key taken from a scenario file, searched for in quotes ("Origin"),
// finds its line.
//   header comment, [SCENARIO]              ScenarioWriter.cpp           WriteScenarioHead
//   ; Radio messages, [RADIOn], .msg files  scenario/ScenarioRadio.cpp   WriteRadioBlock
//   [SIDE1], [SIDE2]                        ScenarioWriter.cpp           WriteSides
//   [OBJECTIVEn]                            scenario/ScenarioObjectives.cpp
//   ; Groups, [GROUPn]                      scenario/ScenarioGroups.cpp
//     their OrderN lines                    scenario/ScenarioOrders.cpp
//   [UNITn]                                 scenario/ScenarioUnits.cpp
//   the five blank lines at the end         ScenarioWriter.cpp           WriteScenario
#include "core/ScenarioWriter.h"

#include "core/FileNames.h"
#include "core/GameLayout.h"
#include "core/LineFile.h"
#include "core/MissionFileSet.h"
#include "core/MissionModel.h"
#include "core/OptionTables.h"
#include "core/Prompts.h"
#include "core/TextFormat.h"
#include "core/scenario/ScenarioBlocks.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tiefensang {

namespace scenario {

// Turns a line that the file did not take into an exception, so the blocks need not check each
// line they write. CreateSdfFile catches it and tells the user.
void ScenarioOutput::EndLine() {
    if (!m_file.EndLine()) {
        throw WriteFailure{};
    }
}

// Finishes a line begun by Key or NumberedKey, which have already appended the key when they
// return. Each such chain must end with this call before another line is begun, or the two would
// run together.
void ScenarioOutput::PieceLine::End() {
    if (!m_file.EndLine()) {
        throw WriteFailure{};
    }
}

void ScenarioOutput::Line(AsciiLiteral ascii) {
    m_file.AppendAscii(ascii.View());
    EndLine();
}

// The name comes without brackets, and the number follows it directly: "GROUP" and "12" give
// [GROUP12].
void ScenarioOutput::Section(AsciiLiteral name, std::string_view asciiNumber) {
    m_file.AppendAscii("[");
    m_file.AppendAscii(name.View());
    m_file.AppendAscii(asciiNumber);
    m_file.AppendAscii("]");
    EndLine();
}

void ScenarioOutput::Section(AsciiLiteral name, std::size_t number) {
    Section(name, NumberText::Whole(static_cast<long long>(number)).View());
}

// Flushes between sections, so that a failed write ends the work here and not only when the file
// is finished.
void ScenarioOutput::EndSection() {
    if (!m_file.Flush()) {
        throw WriteFailure{};
    }
}

void ScenarioOutput::Key(AsciiLiteral key, std::string_view value) {
    m_file.AppendAscii(key.View());
    m_file.AppendAscii(" = ");
    m_file.AppendText(value);
    EndLine();
}

ScenarioOutput::PieceLine ScenarioOutput::Key(AsciiLiteral key) {
    m_file.AppendAscii(key.View());
    m_file.AppendAscii(" = ");
    return PieceLine(m_file);
}

// The number is appended as it stands, with no blank before it: the key "Order" and the number "3"
// begin the line "Order3 = ".
ScenarioOutput::PieceLine ScenarioOutput::NumberedKey(AsciiLiteral key, std::string_view number) {
    m_file.AppendAscii(key.View());
    m_file.AppendText(number);
    m_file.AppendAscii(" = ");
    return PieceLine(m_file);
}

ScenarioContext::ScenarioContext(const MissionModel& missionModel, Prompts& userPrompts,
                                 ScenarioOutput& output, MissionFileSet& fileSet)
    : model(missionModel), prompts(userPrompts), out(output), files(fileSet) {
    const MissionHeader& header = model.Header;
    const std::string_view time = header.Time;
    startYear = WholeNumber16(header.Year);
    startMonth = static_cast<std::int16_t>(MonthNumberOf(header.Month));
    startHour = WholeNumber16(time.substr(0, 2));
    // For "06:45" the hour is read from "06" and the minute from "45". The start is capped at the
    // text's length because substr throws when it begins past the end; a time of two characters
    // leaves an empty minute text instead.
    startMinute = WholeNumber16(time.substr(std::min<std::size_t>(3, time.size()), 2));
    const std::size_t groups = model.Groups.Count();
    // Both indexes store positions in the model's lists, so the groups and locations must keep
    // their order for as long as this context is used.
    m_groupIndex.Reset(groups);
    for (std::size_t i = 0; i < groups; ++i) {
        m_groupIndex.Add(model.Groups[i].Name, i); // a later twin keeps the first position
    }
    const std::size_t locations = model.Locations.Count();
    m_locationIndex.Reset(locations);
    for (std::size_t i = 0; i < locations; ++i) {
        m_locationIndex.Add(model.Locations[i].Name, i);
    }
}

std::ptrdiff_t ScenarioContext::FindGroup(std::string_view name) const {
    return m_groupIndex.Find(name);
}

std::ptrdiff_t ScenarioContext::FindLocation(std::string_view name) const {
    return m_locationIndex.Find(name);
}

// The first argument chooses which half of the moment comes back: the radio block calls this twice
// with the same offset, once with "date" and once with "time". The offset arrives as text and is
// turned into numbers here, while the start comes from the context.
std::string ScenarioContext::EntryText(std::string_view dateOrTime, std::string_view days,
                                       std::string_view hours, std::string_view minutes) const {
    return EntryDateTime(dateOrTime, startYear, startMonth, startDay, startHour, startMinute,
                         WholeNumber16(days), WholeNumber16(hours), WholeNumber16(minutes), prompts);
}

} // namespace scenario

namespace {

using scenario::ScenarioContext;

// A weather name outside the table gets an empty code: the header never holds one, and there is
// no code of the game to guess.
std::string_view WeatherCode(std::string_view weather) {
    const WeatherMeaning* meaning = MeaningOf(kWeathers, weather);
    return meaning != nullptr ? meaning->ScenarioCode : std::string_view();
}

// The [SCENARIO] time: the hour read as a number in two digits, the minute characters as they stand.
void WriteScenarioTime(scenario::ScenarioOutput& out, std::string_view time) {
    // "06:45" comes out as 0645. A time of three characters or fewer has no minute part, and the
    // check keeps substr from starting past the end.
    const std::string_view minutes = time.size() > 3 ? time.substr(3, 2) : std::string_view{};
    out.Key("Time").Number(NumberText::Whole(WholeNumber16(time.substr(0, 2)), 2)).Text(minutes).End();
}

bool WriteScenarioHead(ScenarioContext& context) {
    const MissionHeader& header = context.model.Header;
    scenario::ScenarioOutput& out = context.out;
    out.Line(";");
    out.Line("; Mission generated by Tiefensang");
    out.Line("");
    out.Line("[SCENARIO]");
    // Year, month and a fixed day of 10 are written without separators: the year 1943 and month 3
    // give 19430310.
    out.Key("Date").Text(header.Year).Number(NumberText::Whole(context.startMonth, 2)).Ascii("10").End();
    WriteScenarioTime(out, header.Time);
    out.Key("TitleEnglish", header.Title);
    out.Key("TitleGerman", header.Title);
    out.Key("Duration", "4500");
    out.Key("TimeOut", "-842150451");
    out.Key("Type", "TYPE A");
    out.Key("Major", "10");
    out.Key("Minor", "5");

    const GroupRecord* player = nullptr;
    // The first group controlled by the player decides the scenario's origin; further ones are not
    // looked at.
    for (const GroupRecord& group : context.model.Groups) {
        if (group.Controller == "Player") {
            player = &group;
            break;
        }
    }
    // This check and the next one come after lines have been written, so a stop here leaves a head
    // that ends with the Minor key.
    if (player == nullptr) {
        context.prompts.ErrorBox("No group for human player");
        return false;
    }
    const std::ptrdiff_t origin = context.model.Locations.Find(player->Location);
    // A negative position means that no location has this name. The cast to an unsigned index
    // below relies on this check having passed.
    if (origin < 0) {
        context.prompts.ErrorBox("Location name mismatch: '" + player->Location + "'");
        return false;
    }
    const LocationRecord& location = context.model.Locations[static_cast<std::size_t>(origin)];
    // Longitude comes first and latitude second, joined by a comma without a blank.
    out.Key("Origin").Decimal(location.Longitude).Ascii(",").Decimal(location.Latitude).End();
    out.Key("InitialZoom", "5");
    out.Key("Weather", WeatherCode(header.Weather));
    out.Key("Preprocess", "FALSE");
    out.Key("DrawOvlyText", "TRUE");
    out.Line("");
    out.EndSection();
    return true;
}

// The section is passed with its brackets, unlike the names given to ScenarioOutput::Section,
// because it is written as a whole line.
void WriteSide(scenario::ScenarioOutput& out, AsciiLiteral section, std::string_view alignment,
               std::string_view name, std::string_view doctrine) {
    out.Line(section);
    out.Key("Alignment", alignment);
    out.Key("Name", name);
    out.Key("Doctrine", doctrine);
    out.Line("");
}

void WriteSides(scenario::ScenarioOutput& out) {
    WriteSide(out, "[SIDE1]", "ALLIES", "Allies", "AMERICAN");
    WriteSide(out, "[SIDE2]", "AXIS", "Axis", "German");
    out.EndSection();
}

// The blocks in their order; false when one of them stopped the writer.
bool WriteScenario(ScenarioContext& context) {
    // The order of the operands is the order of the file, and || ends at the first block that
    // returns false. Nothing is then written after the place of the stop, not even the closing
    // blank lines.
    if (!WriteScenarioHead(context) || !scenario::WriteRadioBlock(context)) {
        return false;
    }
    WriteSides(context.out);
    if (!scenario::WriteObjectives(context) || !scenario::WriteGroups(context) ||
        !scenario::WriteUnits(context)) {
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        context.out.Line("");
    }
    return true;
}

} // namespace

// Runs the writer with a file set of its own and puts that set in place straight away. PutInPlace
// is called even after a reported error, since the call before it returns nothing to test; what is
// then put in place is up to the set.
void CreateSdfFile(const MissionModel& model, Prompts& prompts) {
    MissionFileSet files(MissionFileSet::Policy::EachFileOnItsOwn);
    CreateSdfFile(model, prompts, files);
    files.PutInPlace(prompts);
}

// Adds the scenario to the caller's set but does not put it in place, so the caller must call
// PutInPlace afterwards. The outcome reaches the user through the prompts alone, as nothing is
// returned.
void CreateSdfFile(const MissionModel& model, Prompts& prompts, MissionFileSet& files) {
    const std::string& fileName = model.Header.FileName;
    if (fileName.empty()) {
        prompts.InfoBox("No filename!");
        return;
    }
    // Both checks of the name come before the path is built, so the set is not asked to create a
    // file under a name that fails them.
    if (!IsValidFileName(fileName)) {
        prompts.ErrorBox(InvalidFileNameMessage(fileName));
        return;
    }
    const std::string path = ScenarioFilePath(model.Header.GamePath, fileName);
    const std::string cantWrite = CantWriteFileMessage(path);
    LineFile* file = files.Create(path);
    if (file == nullptr) {
        prompts.ErrorBox(cantWrite);
        return;
    }
    scenario::ScenarioOutput out(*file);
    ScenarioContext context(model, prompts, out, files);
    // The two are kept apart because they are reported differently. The head and the radio block
    // tell the user the reason before they stop, so a stop adds no box of its own below, while a
    // failed write has not been reported yet.
    bool failed = false;
    bool stopped = false;
    try {
        stopped = !WriteScenario(context);
    } catch (const scenario::WriteFailure&) {
        // Only noted here, because the file must still be finished. Finish stands first in the
        // condition below so that a failure cannot skip it, and one box serves for a failed write,
        // a failed finish or both.
        failed = true;
    }
    // A stop keeps the lines written so far: the file is closed, and the set decides its fate.
    if (!files.Finish(path, stopped) || failed) {
        prompts.ErrorBox(cantWrite);
    }
}

} // namespace tiefensang
