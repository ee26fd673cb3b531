// The two writers on a generated mission whose texts the fuzzer rewrites: names, titles, classes,
// orders and message texts with malformed UTF-8, CR and LF inside values, and very long texts. A
// renamed record takes every reference to it along, so the writers get past their lookups. Whatever
// they write: every line ends with CR LF, and the five bytes that Windows-1252 leaves undefined
// appear only where a text held the control character of that number.
#include "core/ChoiceTable.h"
#include "core/MissionFileWriter.h"
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/Prompts.h"
#include "core/RandomSource.h"
#include "core/ScenarioWriter.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzedInput.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace tiefensang;
using tiefensang::fuzz::Require;

namespace {

// Drops every message, because a writer that gives up is an accepted outcome here; only the files
// that do get written are judged.
class SilentPrompts : public Prompts {
public:
    void ErrorBox(const std::string&) override {}
    void InfoBox(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    void ShowStatus(const std::string&) override {}
};

const std::filesystem::path& GameDirectory() {
    // Set up once per process, on the first call. The folders must exist before CreateSdfFile
    // runs, as the run itself creates none.
    static const std::filesystem::path game = [] {
        const std::filesystem::path path = fuzz::ScratchDirectory() / "game";
        std::filesystem::create_directories(path / "Shell" / "Scenarios");
        std::filesystem::create_directories(path / "Text" / "English" / "Messages");
        std::filesystem::create_directories(path / "Text" / "German" / "Messages");
        return path;
    }();
    return game;
}

// A mission with every kind of record the generator makes: several groups with escorts, orders,
// an objective and the contact report.
const MissionModel& BaseMission() {
    // Generated once and handed out as const. Each run changes its own copy, so no input sees the
    // changes of an earlier one.
    static const MissionModel base = [] {
        MissionModel model;
        model.Header.FileName = "Fuzz";
        model.Header.Title = "Fuzz";
        // The scratch tree stands in for the game folder, so what CreateSdfFile writes lands where
        // the run looks for it.
        model.Header.GamePath = GameDirectory().string();
        ChoiceTable choices;
        choices.ResetChoices();
        choices.SetValue(choices.FindOption("Number of groups"), "Small");
        choices.SetValue(choices.FindOption("Size of groups"), "Small");
        // A fixed seed gives the same base mission in every process, so an input that fails can be
        // replayed with the same result.
        MersenneRandomSource random(7);
        SilentPrompts prompts;
        MissionGenerator generator(model, choices, random, prompts);
        generator.GenerateMission();
        return model;
    }();
    return base;
}

// A text from the input: a length byte (255: two more bytes of length) and that many bytes.
std::string Text(fuzz::FuzzedInput& input) {
    // The bytes 3, 'a', 'b', 'c' give "abc". After 255 the length is whatever Word() returns,
    // which lets a text grow far past 254 bytes.
    std::size_t length = input.Byte();
    if (length == 255) {
        length = input.Word();
    }
    std::string text;
    // The length is an upper bound: with 200 asked for and ten bytes left, the text has those ten
    // bytes.
    for (std::size_t i = 0; i < length && !input.Exhausted(); ++i) {
        text += static_cast<char>(input.Byte());
    }
    return text;
}

// Turns any byte into a valid index: 200 on a list of 7 records gives 200 % 7 = 4. An empty list
// gives 0, because a remainder by zero is undefined.
template <typename List>
std::size_t Pick(const List& list, std::uint8_t b) {
    return list.Count() == 0 ? 0 : b % list.Count();
}

// Groups are referred to by name from three places: the division of other groups, units and
// orders. A new kind of reference to a group needs its own loop here, or a rename would leave it
// dangling. The new name is not compared with those of other groups, so two groups can end up
// sharing one name and, with it, their references.
void RenameGroup(MissionModel& model, std::size_t g, const std::string& name) {
    const std::string old = model.Groups[g].Name;
    for (GroupRecord& group : model.Groups) {
        if (group.Division == old) {
            group.Division = name;
        }
    }
    for (UnitRecord& unit : model.Units) {
        if (unit.Group == old) {
            unit.Group = name;
        }
    }
    for (OrderRecord& order : model.Orders) {
        if (order.Group == old) {
            order.Group = name;
        }
    }
    model.Groups[g].Name = name;
}

// Works like RenameGroup for the four lists that refer to locations by name.
void RenameLocation(MissionModel& model, std::size_t l, const std::string& name) {
    const std::string old = model.Locations[l].Name;
    for (GroupRecord& group : model.Groups) {
        if (group.Location == old) {
            group.Location = name;
        }
    }
    for (UnitRecord& unit : model.Units) {
        if (unit.Location == old) {
            unit.Location = name;
        }
    }
    // Data1 is matched by its text whatever the type of the order, so a waypoint follows the
    // rename without a look at Type. The same holds for objectives below.
    for (OrderRecord& order : model.Orders) {
        if (order.Data1 == old) {
            order.Data1 = name;
        }
    }
    for (ObjectiveRecord& objective : model.Objectives) {
        if (objective.Data1 == old) {
            objective.Data1 = name;
        }
    }
    model.Locations[l].Name = name;
}

// One change of the mission's texts, chosen by the input. Keys are never set empty: an empty key
// would end its list early, which is a different mission, not a different text.
void Mutate(MissionModel& model, fuzz::FuzzedInput& input) {
    // Each change takes a field byte, a record byte and a text, in that order. The bytes 36, 0, 2,
    // 'a', 'b' give 36 % 24 = 12, record 0 and "ab", so the first unit is renamed to "ab".
    // Changing the order of these reads gives stored inputs another meaning.
    const std::uint8_t field = input.Byte();
    const std::uint8_t which = input.Byte();
    std::string text = Text(input);
    const std::string key = text.empty() ? std::string("?") : text;
    MissionHeader& h = model.Header;
    // The same byte picks an index in every list, though the chosen case uses at most one of them.
    const std::size_t g = Pick(model.Groups, which);
    const std::size_t u = Pick(model.Units, which);
    const std::size_t o = Pick(model.Orders, which);
    const std::size_t l = Pick(model.Locations, which);
    const std::size_t r = Pick(model.RadioMessages, which);
    const std::size_t j = Pick(model.Objectives, which);
    switch (field % 24) {
    case 0:
        h.Title = text;
        break;
    case 1:
        h.Year = text;
        break;
    case 2:
        h.Month = text;
        break;
    case 3:
        h.Time = text;
        break;
    case 4:
        h.Weather = text;
        break;
    case 5:
        RenameGroup(model, g, key);
        break;
    case 6:
        model.Groups[g].Type = text;
        break;
    case 7:
        model.Groups[g].Units = text;
        break;
    case 8:
        model.Groups[g].Nationality = text;
        break;
    case 9:
        model.Groups[g].Orientation = text;
        break;
    case 10:
        model.Groups[g].DisplayName = text;
        break;
    case 11:
        model.Groups[g].EntryMM = text;
        break;
    case 12:
        // Set without a walk over the other lists: a Formation order points at its lead by index
        // into Units, so a new name leaves that reference intact.
        model.Units[u].Name = key;
        break;
    case 13:
        model.Units[u].Class = text;
        break;
    case 14:
        model.Units[u].DisplayName = text;
        break;
    case 15:
        model.Orders[o].Type = text;
        break;
    case 16:
        model.Orders[o].Number = text;
        break;
    case 17:
        model.Orders[o].Data2 = text;
        // Data2 can also be the lead index of a Formation, which may now be text that is no number
        // at all.
        break;
    case 18:
        RenameLocation(model, l, key);
        break;
    case 19:
        model.RadioMessages[r].Title = text;
        break;
    case 20:
        model.RadioMessages[r].Message = text;
        break;
    case 21:
        model.RadioMessages[r].Minutes = text;
        break;
    case 22:
        model.Objectives[j].Data2 = text;
        break;
    // Reached only for a remainder of 23, as the cases above cover 0 to 22.
    default:
        model.Groups[g].Controller = text;
        break;
    }
}

// Joins the texts into one string that RequireWellFormed can search. A field that Mutate can
// change and a writer puts out has to be listed here, or a control character in it would be
// reported as coming from nowhere.
std::string AllTexts(const MissionModel& model) {
    std::string all = model.Header.Title + model.Header.Year + model.Header.Month + model.Header.Time +
                      model.Header.Weather;
    for (const GroupRecord& g : model.Groups) {
        all += g.Name + g.Division + g.Type + g.Units + g.Controller + g.Nationality + g.Location +
               g.Orientation + g.DisplayName + g.EntryDD + g.EntryHH + g.EntryMM;
    }
    for (const UnitRecord& u : model.Units) {
        all += u.Group + u.Name + u.Class + u.Location + u.DisplayName;
    }
    for (const OrderRecord& o : model.Orders) {
        all += o.Group + o.Number + o.Type + o.Data1 + o.Data2;
    }
    for (const LocationRecord& l : model.Locations) {
        all += l.Name;
    }
    for (const RadioRecord& r : model.RadioMessages) {
        all += r.Type + r.Title + r.Days + r.Hours + r.Minutes + r.Message;
    }
    for (const ObjectiveRecord& o : model.Objectives) {
        all += o.Type + o.Data1 + o.Data2;
    }
    return all;
}

void RequireWellFormed(const std::filesystem::path& path, const std::string& texts) {
    std::error_code error;
    // A missing file passes, since a writer may give up on a mission it cannot write. With the
    // error code, exists() returns false instead of throwing, so a failed lookup counts as missing
    // too.
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    const std::string bytes = fuzz::ReadBytes(path);
    Require(fuzz::AllLinesEndWithCrLf(bytes), "every written line ends with CR LF");
    for (const unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        if (bytes.find(static_cast<char>(b)) != std::string::npos) {
            // UTF-8 writes the characters U+0080 to U+00BF as 0xC2 followed by the character's own
            // number, so U+0081 is the pair C2 81.
            const std::string control{static_cast<char>(0xC2), static_cast<char>(b)};
            Require(texts.find(control) != std::string::npos,
                    "an undefined byte comes from its control character");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path game = GameDirectory();
    const std::array<std::filesystem::path, 4> files = {fuzz::ScratchDirectory() / "Fuzz.mis",
                                                        game / "Shell" / "Scenarios" / "Fuzz.sdf",
                                                        game / "Text" / "English" / "Messages" / "Fuzz1.msg",
                                                        game / "Text" / "German" / "Messages" / "Fuzz1.msg"};
    // Files of the previous run would otherwise be checked against the texts of this one when a
    // writer gives up. Removing a file that is not there is no error.
    for (const std::filesystem::path& file : files) {
        std::filesystem::remove(file);
    }

    MissionModel model = BaseMission();
    fuzz::FuzzedInput input(data, size);
    // Applies as many changes as the input holds, later ones on top of earlier ones, so one record
    // can be renamed several times.
    while (!input.Exhausted()) {
        Mutate(model, input);
    }
    // Taken after the last change, so that it holds the texts the writers are about to see.
    const std::string texts = AllTexts(model);

    SilentPrompts prompts;
    WriteMissionFile(model, files[0].string(), prompts);
    // Gets no path of its own and has to find its folders through the header. Mutate leaves
    // GamePath and FileName alone, and the paths in files rely on that.
    CreateSdfFile(model, prompts);
    for (const std::filesystem::path& file : files) {
        RequireWellFormed(file, texts);
    }
    return 0;
}
