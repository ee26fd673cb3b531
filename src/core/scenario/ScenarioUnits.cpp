/*
 * Writes one UNIT section per unit of the mission, in the model's order. A section joins three
 * records: the unit, its group (found by name, for type, control and orientation) and its start
 * location (for the coordinates). A group, group type or location that can't be found shows a
 * message and ends the whole block with false, while the text written up to then stays in the
 * output. The context's group numbers are read here, so they have to be filled in beforehand.
 */
#include "core/Prompts.h"
#include "core/TextFormat.h"
#include "core/scenario/ScenarioBlocks.h"

namespace tiefensang::scenario {

namespace {

struct VesselKind {
    std::string_view units;
    std::string_view typeAbbreviation;
    std::string_view iconName;
};

constexpr VesselKind kVesselKinds[] = {
    {"Battleship", "BB", "NSHIP"}, {"Cruiser", "CA", "NSHIP"},       {"Destroyer", "DD", "NSHIP"},
    {"Merchant", "FC", "MSHIP"},   {"Submarine", "SS", "SUBMARINE"}, {"Passenger", "PP", "MSHIP"},
    {"Carrier", "CV", "NSHIP"},
};

// The result points into the constant table, so it stays valid; null means that the group's type
// has no entry.
const VesselKind* FindVesselKind(std::string_view units) {
    for (const VesselKind& kind : kVesselKinds) {
        if (kind.units == units) {
            return &kind;
        }
    }
    return nullptr;
}

bool WriteUnitSection(ScenarioContext& context, const UnitRecord& unit, std::size_t number) {
    ScenarioOutput& out = context.out;
    const MissionModel& model = context.model;
    const std::ptrdiff_t groupIndex = context.FindGroup(unit.Group);
    // Tested before the section is opened, so a unit without a group leaves no text. The later
    // checks fail with the section already begun.
    if (groupIndex < 0) {
        context.prompts.ErrorBox("Unit '" + unit.Name + "' isn't in a valid group!");
        return false;
    }
    const GroupRecord& group = model.Groups[static_cast<std::size_t>(groupIndex)];
    out.Section("UNIT", number);
    // The group numbers run parallel to the model's groups: one index serves both.
    out.Key("Group", context.groupNumber[static_cast<std::size_t>(groupIndex)]);
    const VesselKind* kind = FindVesselKind(group.Units);
    if (kind == nullptr) {
        context.prompts.InfoBox("Can't find group type '" + group.Units + "'");
        return false;
    }
    out.Key("TypeAbrev", kind->typeAbbreviation);
    out.Key("Class", unit.Class);
    out.Key("Name", unit.DisplayName.empty() ? unit.Name : unit.DisplayName);
    if (group.Controller == "Player") {
        out.Key("Control", "HUMAN");
    }
    // The unit starts at its own location, not at one taken from its group.
    const std::ptrdiff_t locationIndex = context.FindLocation(unit.Location);
    if (locationIndex < 0) {
        context.prompts.ErrorBox("Unit '" + unit.Name + "' starts in invalid location: '" + unit.Location +
                                 "'");
        return false;
    }
    const LocationRecord& location = model.Locations[static_cast<std::size_t>(locationIndex)];
    out.Key("Location").Decimal(location.Longitude).Ascii(",").Decimal(location.Latitude).End();
    out.Key("Orientation", BlankTrimmed(group.Orientation));
    // A mission holds hundreds of units: their constant lines go in as runs.
    out.Lines("Captain = 80\r\n"
              "Crew = 80\r\n"
              "Fuel = 0.45\r\n");
    if (unit.Lead) {
        out.Lines("Flag = TRUE\r\n"
                  "Guide = TRUE\r\n");
    }
    out.Lines("BoilersHot = TRUE\r\n");
    out.Key("IconName", kind->iconName);
    out.Lines("Display = DO_NOT_SHOW\r\n"
              "\r\n");
    return true;
}

} // namespace

bool WriteUnits(ScenarioContext& context) {
    std::size_t number = 0;
    for (const UnitRecord& unit : context.model.Units) {
        // Counted up before the call, so the first unit is number 1.
        if (!WriteUnitSection(context, unit, ++number)) {
            return false;
        }
    }
    return true;
}

} // namespace tiefensang::scenario
