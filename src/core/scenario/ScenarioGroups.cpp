#include "core/Prompts.h"
#include "core/TextFormat.h"
#include "core/scenario/ScenarioBlocks.h"

#include <utility>
#include <vector>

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

// What numbering a group needs to know of the others, found once for the whole list rather than by
// a walk through it for every group: the last group of each name, and for every group how many
// before it have the same division.
class GroupNumbering {
public:
    explicit GroupNumbering(const MissionModel& model) {
        const auto& groups = model.Groups;
        const std::size_t count = groups.Count();
        m_last.Reset(count);
        for (std::size_t i = count; i-- > 0;) {
            m_last.Add(groups[i].Name, i); // the first one added stays: the last of the list
        }
        FirstPositions divisions;
        divisions.Reset(count);
        std::vector<int> seen(count, 0);
        m_sameDivisionBefore.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            divisions.Add(groups[i].Division, i);
            const auto first = static_cast<std::size_t>(divisions.Find(groups[i].Division));
            m_sameDivisionBefore[i] = seen[first]++;
        }
    }

    // The position of the last group of the name, or -1.
    std::ptrdiff_t LastNamed(std::string_view name) const { return m_last.Find(name); }

    // How many groups before position have the division; the group at position has it itself.
    int SameDivisionBefore(std::size_t position) const { return m_sameDivisionBefore[position]; }

private:
    FirstPositions m_last;
    std::vector<int> m_sameDivisionBefore;
};

// Gives the group at position index its scenario number; false after the message of a stop.
// A division group must stand earlier in the list, so that its number is known: one that stands
// later (or the group itself) counts as missing. Its number is taken whole, point and all, so that
// a division inside a division gets a number of its own (2.1.1) rather than one of its parent's.
// Its rank counts the groups of the same division that stand before the first group of its name.
bool NumberGroup(ScenarioContext& context, const GroupNumbering& numbering, std::size_t index,
                 int& topLevelCount) {
    const auto& groups = context.model.Groups;
    const GroupRecord& group = groups[index];
    if (BlankTrimmed(group.Division).empty()) {
        context.groupNumber[index] = NumberText::Whole(++topLevelCount).View();
        return true;
    }
    const std::ptrdiff_t division = numbering.LastNamed(group.Division);
    if (division < 0 || context.groupNumber[static_cast<std::size_t>(division)].empty()) {
        context.prompts.InfoBox("Can't find group '" + group.Division + "'\r\nused as division for group '" +
                                group.Name + "'");
        return false;
    }
    const auto first = static_cast<std::size_t>(context.FindGroup(group.Name));
    int rank = 1;
    if (first == index) {
        rank += numbering.SameDivisionBefore(index);
    } else {
        for (std::size_t i = 0; i < first; ++i) { // an earlier twin of its name, of another division perhaps
            if (groups[i].Division == group.Division) {
                ++rank;
            }
        }
    }
    std::string& number = context.groupNumber[index];
    number = context.groupNumber[static_cast<std::size_t>(division)];
    number += '.';
    number += NumberText::Whole(rank).View();
    return true;
}

// The group record has no inactive flag: a group is inactive when it has vessels and every one of
// them is inactive. Counted for every group at once, in one pass over the units; twins of a name
// share its units, so each name counts at the position of its first group.
class InactiveGroups {
public:
    explicit InactiveGroups(const ScenarioContext& context) : m_state(context.model.Groups.Count(), kNoUnit) {
        for (const UnitRecord& unit : context.model.Units) {
            const std::ptrdiff_t group = context.FindGroup(unit.Group);
            if (group >= 0) {
                char& state = m_state[static_cast<std::size_t>(group)];
                state = unit.Inactive && state != kSomeActive ? kAllInactive : kSomeActive;
            }
        }
    }
    bool Inactive(const ScenarioContext& context, const GroupRecord& group) const {
        const std::ptrdiff_t first = context.FindGroup(group.Name);
        return first >= 0 && m_state[static_cast<std::size_t>(first)] == kAllInactive;
    }

private:
    static constexpr char kNoUnit = 0;
    static constexpr char kAllInactive = 1;
    static constexpr char kSomeActive = 2;
    std::vector<char> m_state;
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
    out.Key("Inactive", inactive.Inactive(context, group) ? "TRUE" : "FALSE");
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
    const GroupNumbering numbering(context.model);
    const InactiveGroups inactive(context);
    const std::size_t count = context.model.Groups.Count();
    for (std::size_t i = 0; i < count; ++i) {
        if (!NumberGroup(context, numbering, i, topLevelCount) ||
            !WriteGroupSection(context, inactive, context.model.Groups[i], context.groupNumber[i])) {
            return false;
        }
    }
    return true;
}

} // namespace tiefensang::scenario
