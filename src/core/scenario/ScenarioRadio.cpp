#include "core/FileNames.h"
#include "core/GameLayout.h"
#include "core/GamePaths.h"
#include "core/LineFile.h"
#include "core/MissionFileSet.h"
#include "core/Prompts.h"
#include "core/scenario/ScenarioBlocks.h"

#include <filesystem>
#include <system_error>

namespace tiefensang::scenario {

namespace {

// A message directory that is missing only means that this file is not written, without a word (an
// install without German texts). A file in a directory that is there but does not take it is
// reported, so no scenario goes out with the previous mission's message.
void WriteMessageFile(ScenarioContext& context, MessageLanguage language, const std::string& stem,
                      const std::string& message) {
    const std::string& gamePath = context.model.Header.GamePath;
    const std::string directory = MessageFolderPath(gamePath, language);
    const std::string path = MessageFilePath(gamePath, language, stem);
    std::error_code error;
    if (!std::filesystem::is_directory(PathFromUtf8(directory), error)) {
        context.files.PassOver(path);
        return;
    }
    LineFile* file = context.files.Create(path);
    if (file != nullptr) {
        file->WriteLine(message);
    }
    if (file == nullptr || !context.files.Finish(path, false)) {
        context.prompts.ErrorBox(CantWriteFileMessage(path));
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
    std::size_t number = 0;
    for (const RadioRecord& radio : radios) {
        ++number;
        out.Section("RADIO", number);
        if (radio.Type != "Time") {
            context.prompts.InfoBox("Unknown radio message type: '" + radio.Type + "'");
            return false;
        }
        out.Key("Trigger", "TIME");
        out.Key("Date", context.EntryText("date", radio.Days, radio.Hours, radio.Minutes));
        out.Key("Time", context.EntryText("time", radio.Days, radio.Hours, radio.Minutes));
        out.Key("Title", radio.Title);
        const std::string stem = MessageFileStem(context.model.Header.FileName, number);
        out.Key("File", stem);
        out.EndSection();
        WriteMessageFile(context, MessageLanguage::English, stem, radio.Message);
        WriteMessageFile(context, MessageLanguage::German, stem,
                         radio.GermanMessage.empty() ? radio.Message : radio.GermanMessage);
    }
    out.Line("");
    return true;
}

} // namespace tiefensang::scenario
