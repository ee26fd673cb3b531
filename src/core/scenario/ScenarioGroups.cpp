#include "core/Prompts.h"
#include "core/TextFormat.h"
#include "core/scenario/ScenarioBlocks.h"

#include <unordered_map>
#include <utility>

namespace tiefensang::scenario {

namespace {

constexpr std::pair<std::string_view, std::string_view> kGroupTypes[] = {
    {"Ship squadron", "SHIPSQUADRON"},
    {"Ship division", "SHIPDIVISION"},
};

constexpr std::pair<std::string_view, std::string_view> kSides[] = {
    {"German", "2"}, {"British", "1"}, {"American", "1"}, {"Polish", "2"}, {"Dutch", "2"}, {"French", "2"},
};

template <std::size_t N>
const std::string_view* Lookup(const std::pair<std::string_view, std::string_view> (&table)[N],
                               std::string_view key) {
    for (const auto& entry : table) {
        if (entry.first == key) {
            return &entry.second;
        }
    }
    return nullptr;
}

// Gives the group at position index its scenario number; false after the message of a stop.
// A division group must stand earlier in the list, so that its number is known: one that stands
// later (or the group itself) counts as missing. Its number is taken whole, point and all, so that
// a division inside a division gets a number of its own (2.1.1) rather than one of its parent's.
bool NumberGroup(ScenarioContext& context, std::size_t index, int& topLevelCount) {
    const auto& groups = context.model.Groups;
    const GroupRecord& group = groups[index];
    if (BlankTrimmed(group.Division).empty()) {
        context.groupNumber[index] = std::to_string(++topLevelCount);
        return true;
    }
    const std::size_t count = groups.Count();
    std::size_t division = count;
    for (std::size_t i = 0; i < count; ++i) {
        if (groups[i].Name == group.Division) {
            division = i; // the last of several with that name counts
        }
    }
    if (division == count || context.groupNumber[division].empty()) {
        context.prompts.InfoBox("Can't find group '" + group.Division + "'\r\nused as division for group '" +
                                group.Name + "'");
        return false;
    }
    int rank = 1;
    for (std::size_t i = 0; i < count && groups[i].Name != group.Name; ++i) {
        if (groups[i].Division == group.Division) {
            ++rank;
        }
    }
    context.groupNumber[index] = context.groupNumber[division] + "." + std::to_string(rank);
    return true;
}

// The group record has no inactive flag: a group is inactive when it has vessels and every one of
// them is inactive. Counted for every group name at once, in one pass over the units.
class InactiveGroups {
public:
    explicit InactiveGroups(const MissionModel& model) {
        for (const UnitRecord& unit : model.Units) {
            auto [entry, added] = m_allInactive.try_emplace(unit.Group, true);
            entry->second = entry->second && unit.Inactive;
        }
    }
    bool Inactive(const GroupRecord& group) const {
        const auto found = m_allInactive.find(group.Name);
        return found != m_allInactive.end() && found->second;
    }

private:
    // Whether every unit of a group name is inactive, for each name that has units.
    std::unordered_map<std::string_view, bool> m_allInactive;
};

bool WriteGroupSection(ScenarioContext& context, const InactiveGroups& inactive, const GroupRecord& group,
                       const std::string& number) {
    ScenarioOutput& out = context.out;
    out.Section("GROUP", number);
    if (group.Controller == "Player") {
        out.Key("Commander", "HUMAN");
    }
    const std::string_view* type = Lookup(kGroupTypes, group.Type);
    if (type == nullptr) {
        context.prompts.ErrorBox("Unsupported type: " + group.Type);
        return false;
    }
    out.Key("Type", *type);
    out.Key("UnitType", group.Units);
    out.Key("Inactive", inactive.Inactive(group) ? "TRUE" : "FALSE");
    const std::string_view* side = Lookup(kSides, group.Nationality);
    if (side == nullptr) {
        context.prompts.ErrorBox("I don't know which side the " + group.Nationality + " groups are on.");
        return false;
    }
    out.Key("Side", *side);
    out.Key("Name", group.DisplayName.empty() ? group.Name : group.DisplayName);
    out.Key("Nationality", group.Nationality);
    if (!group.EntryDD.empty() || !group.EntryHH.empty() || !group.EntryMM.empty()) {
        out.Key("EntryDate", context.EntryText("date", group.EntryDD, group.EntryHH, group.EntryMM));
        out.Key("EntryTime", context.EntryText("time", group.EntryDD, group.EntryHH, group.EntryMM));
        out.Key("EntryInterval", "9930");
    }
    if (!WriteGroupOrders(context, group)) {
        return false;
    }
    out.Key("WayptDisplay", "DO_NOT_SHOW");
    out.Line("");
    return true;
}

} // namespace

bool WriteGroups(ScenarioContext& context) {
    ScenarioOutput& out = context.out;
    out.Line("");
    out.Line("; Groups");
    out.Line("");
    int topLevelCount = 0;
    const InactiveGroups inactive(context.model);
    const std::size_t count = context.model.Groups.Count();
    for (std::size_t i = 0; i < count; ++i) {
        if (!NumberGroup(context, i, topLevelCount) ||
            !WriteGroupSection(context, inactive, context.model.Groups[i], context.groupNumber[i])) {
            return false;
        }
    }
    return true;
}

} // namespace tiefensang::scenario
