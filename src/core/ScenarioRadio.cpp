/*
 * Writes a scenario's radio messages, each as a numbered [RADIOn] section and as one text file for
 * each of two languages. The section's File key gives the stem of those files without folder or
 * extension, so the key and the files must be built from the same number. A message of a type
 * other than "Time" ends the block with false, which stops the whole scenario, while a message
 * file that fails does not.
 */
#include "FileNames.h"
#include "GamePaths.h"
#include "LineFile.h"
#include "Prompts.h"
#include "ScenarioBlocks.h"
#include "TextFormat.h"

namespace tiefensang::scenario {

namespace {

// A message directory that is missing only means that this file is not written, without a word. A
// file that opened but did not take its text is reported, so no lost text passes unseen.
void WriteMessageFile(ScenarioContext& context, std::string_view language, const std::string& stem,
                      const std::string& message) {
    const std::string path =
        GameFilePath(context.model.Header.GamePath, {"Text", language, "Messages", stem + ".msg"});
    LineFile file;
    if (!file.Open(path)) {
        return;
    }
    file.WriteLine(message);
    if (!file.Close()) {
        context.prompts.ErrorBox("Can't write file:\r\n" + FullPathText(path));
    }
}

} // namespace

bool WriteRadioBlock(ScenarioContext& context) {
    const auto& radios = context.model.RadioMessages;
    if (radios.Empty()) {
        return true;
    }
    ScenarioOutput& out = context.out;
    out.Line("");
    out.Line("; Radio messages");
    out.Line("");
    const std::string stemStart = RemoveSpaces(context.model.Header.FileName);
    std::size_t number = 0;
    for (const RadioRecord& radio : radios) {
        ++number;
        out.Line("[RADIO" + std::to_string(number) + "]");
        // By now the section's heading is written and the earlier messages have had their files
        // written; returning here takes none of that back.
        if (radio.Type != "Time") {
            context.prompts.InfoBox("Unknown radio message type: '" + radio.Type + "'");
            return false;
        }
        out.Line("Trigger = TIME");
        out.Key("Date", context.EntryText("date", radio.Days, radio.Hours, radio.Minutes));
        out.Key("Time", context.EntryText("time", radio.Days, radio.Hours, radio.Minutes));
        out.Key("Title", radio.Title);
        // From a start of "NightRaid" the second message gets the stem "NightRaid2", and its texts
        // go to NightRaid2.msg in each language's folder.
        const std::string stem = stemStart + std::to_string(number);
        out.Key("File", stem);
        out.EndSection();
        WriteMessageFile(context, "English", stem, radio.Message);
        WriteMessageFile(context, "German", stem,
                         radio.GermanMessage.empty() ? radio.Message : radio.GermanMessage);
    }
    out.Line("");
    return true;
}

} // namespace tiefensang::scenario
