// The settings reader on arbitrary bytes. Whatever it reads, saving that and reading the saved file
// gives the same values again, and saving those gives the same bytes: the file is a fixed point after
// one save. Options read as empty come back as their defaults, because an empty box is not written.
#include "core/ChoiceTable.h"
#include "core/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

using namespace tiefensang;
using tiefensang::fuzz::Require;

namespace {

struct LoadedSettings {
    ProgramSettings Settings;
    ChoiceTable Choices;
};

void Load(const std::filesystem::path& path, LoadedSettings& loaded) {
    loaded.Choices.ResetChoices();
    Require(LoadSettingsFile(path.string(), loaded.Settings, loaded.Choices), "a regular file loads");
}

std::string Save(const std::filesystem::path& path, const LoadedSettings& loaded) {
    std::string error;
    Require(SaveSettingsFile(path.string(), loaded.Settings, loaded.Choices, error), "the save succeeds");
    return fuzz::ReadBytes(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& scratch = fuzz::ScratchDirectory();
    const std::filesystem::path input = scratch / "input.ini";
    const std::filesystem::path saved = scratch / kSettingsFileName;
    fuzz::WriteBytes(input, std::string(reinterpret_cast<const char*>(data), size));

    LoadedSettings first;
    Load(input, first);
    const std::string firstBytes = Save(saved, first);
    Require(fuzz::AllLinesEndWithCrLf(firstBytes), "every saved line ends with CR LF");

    LoadedSettings second;
    Load(saved, second);
    Require(second.Settings.GamePath == first.Settings.GamePath, "the game directory survives");
    Require(second.Settings.FileName == first.Settings.FileName, "the file name survives");
    Require(second.Settings.Title == first.Settings.Title, "the title survives");
    ChoiceTable defaults;
    defaults.ResetChoices();
    bool anyEmptyOption = false;
    for (int c = 0; c < first.Choices.OptionCount(); ++c) {
        anyEmptyOption = anyEmptyOption || first.Choices.Value(c).empty();
        const std::string& expected =
            first.Choices.Value(c).empty() ? defaults.Value(c) : first.Choices.Value(c);
        Require(second.Choices.Value(c) == expected, "every option value survives");
    }

    const std::string secondBytes = Save(saved, second);
    Require(anyEmptyOption || secondBytes == firstBytes, "a second save writes the same bytes");
    LoadedSettings third;
    Load(saved, third);
    Require(Save(saved, third) == secondBytes, "the saved file is a fixed point");
    return 0;
}
