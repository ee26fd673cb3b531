#include "core/Prompts.h"
#include "core/TextFormat.h"
#include "core/scenario/ScenarioBlocks.h"

namespace tiefensang::scenario {

namespace {

std::string ObjectiveCode(const std::string& type) {
    const std::string code = UpperCase(type);
    return code == "RETURN TO BASE" ? "RETURN_TO_BASE" : code;
}

// The radius is written as a whole number with one decimal; a radius of 0 stands for 2500. It is
// not held to 16 bits: any whole number the text begins with is written as it is.
void WriteRadius(ScenarioOutput& out, AsciiLiteral key, const std::string& data2) {
    double radius = RoundHalfEven(LeadingNumber(data2));
    if (radius == 0.0) {
        radius = 2500.0;
    }
    out.Key(key).Number(NumberText::Shortest(radius)).Ascii(".0").End();
}

// The lines of the objective's own kind; false after the message of a stop.
bool WriteKindLines(ScenarioContext& context, const ObjectiveRecord& objective) {
    ScenarioOutput& out = context.out;
    if (objective.Type == "Reach") {
        const std::ptrdiff_t found = context.model.Locations.Find(objective.Data1);
        if (found < 0) {
            context.prompts.InfoBox("Unknown location in REACH objective!\r\nLocation = " + objective.Data1);
            return false;
        }
        const LocationRecord& location = context.model.Locations[static_cast<std::size_t>(found)];
        out.Key("Longitude").Decimal(location.Longitude).End();
        out.Key("Latitude").Decimal(location.Latitude).End();
        WriteRadius(out, "Radius", objective.Data2);
        WriteRadius(out, "Range", objective.Data2);
    } else if (objective.Type == "Tonnage") {
        out.Key("Tonnage", objective.Data2);
        out.Key("Type", UpperCase(objective.Data1));
    } else if (objective.Type == "Return to base") {
        out.Key("Home", objective.Data1);
    } else if (objective.Type == "Destroy") {
        const std::ptrdiff_t found = context.model.Units.Find(objective.Data1);
        if (found < 0) {
            context.prompts.InfoBox("Unknown unit in DESTROY objective!\r\nUnit = " + objective.Data1);
            return false;
        }
        // The unit's section number stands between two blanks.
        out.Key("Unit").Ascii(" ").Number(NumberText::Whole(found + 1)).Ascii(" ").End();
    }
    return true;
}

} // namespace

bool WriteObjectives(ScenarioContext& context) {
    ScenarioOutput& out = context.out;
    std::size_t number = 0;
    for (const ObjectiveRecord& objective : context.model.Objectives) {
        ++number;
        out.Section("OBJECTIVE", number);
        out.Key("Objective", ObjectiveCode(objective.Type));
        out.Key("Primary", objective.Primary ? "TRUE" : "FALSE");
        out.Key("Hidden", objective.Hidden ? "TRUE" : "FALSE");
        if (!WriteKindLines(context, objective)) {
            return false;
        }
        out.Key("Score", "1");
        out.Line("");
    }
    return true;
}

} // namespace tiefensang::scenario
