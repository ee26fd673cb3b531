// The choices that history rules out in a "Historical" run: each explicit choice keeps the months in
// which it can be met, the date is drawn among the months that all of them keep, and when none is left
// in the chosen period the run stops before any file with a message that names what history allows.

#include "core/ChoiceTable.h"
#include "core/GeneratorTables.h"
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/Prompts.h"
#include "core/ServiceHistory.h"
#include "core/history/HistoricalFleet.h"
#include "core/history/HistoricalRules.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tiefensang {

namespace {

using Months = std::vector<std::pair<int, int>>;

// One explicit choice and the months of the war in which history allows it.
struct HistoricalLimit {
    // "Fleet carriers came into this part of the Atlantic", completed by " only in <months>".
    std::string Subject;
    // The whole sentence when no month of the war allows the choice.
    std::string Never;
    // What else to choose: "other vessels".
    std::string Other;
    Months Allowed;
};

Months WarMonths() {
    Months months;
    for (int year = 1939; year <= 1945; ++year) {
        for (int month = 1; month <= 12; ++month) {
            if (InsideWar(MissionDate(year, month))) {
                months.emplace_back(year, month);
            }
        }
    }
    return months;
}

Months MonthsWhere(const std::function<bool(int, int)>& allowed) {
    Months months;
    for (const auto& [year, month] : WarMonths()) {
        if (allowed(year, month)) {
            months.emplace_back(year, month);
        }
    }
    return months;
}

Months InYears(const Months& months, std::pair<int, int> years) {
    Months inside;
    std::copy_if(months.begin(), months.end(), std::back_inserter(inside),
                 [&](const auto& m) { return years.first <= m.first && m.first <= years.second; });
    return inside;
}

Months Both(const Months& a, const Months& b) {
    Months both;
    std::copy_if(a.begin(), a.end(), std::back_inserter(both),
                 [&](const auto& m) { return std::find(b.begin(), b.end(), m) != b.end(); });
    return both;
}

// The named periods that hold one of the months: "'Early' or 'Middle'".
std::string PeriodsText(const Months& months) {
    std::vector<std::string> periods;
    for (const char* period : {"Early", "Middle", "Late"}) {
        if (!InYears(months, *PeriodYears(period)).empty()) {
            periods.push_back(std::string("'") + period + "'");
        }
    }
    if (periods.empty()) {
        periods.emplace_back("'Random'");
    }
    std::string text;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == periods.size() ? " or " : ", ") + periods[i];
    }
    return text;
}

bool AnyOfTableSails(ClassForDraw table, VesselRole role, int year, int month) {
    const auto& classes = ClassesOfTable(table);
    return std::any_of(classes.begin(), classes.end(), [&](const std::string& unitClass) {
        return RoleOf(unitClass) == role && MissionLimit(unitClass) > 0 && SailsThere(unitClass, year, month);
    });
}

} // namespace

// A short-range U-boat chosen by name meets only an operations cell that reaches its waters: the cell
// is drawn again until it does.
bool MissionGenerator::KeepCellWithinReach() {
    if (m_choices.FindOption("U-boat") < 0) {
        return true;
    }
    const std::optional<std::string> named = UBoatClassOf(m_choices.Value(m_choices.FindOption("U-boat")));
    if (!named || NeverInBox(*named)) {
        return true;
    }
    while (!ReachesCell(*named, m_w.AreaLonMax)) {
        m_w.AreaLonMin = (m_w.MapLonSpan - m_w.CellLonSize) * U() + m_w.MapLonMin;
        m_w.AreaLatMin = (m_w.MapLatSpan - m_w.CellLatSize) * U() + m_w.MapLatMin;
        m_w.AreaLonMax = m_w.CellLonSize + m_w.AreaLonMin;
        m_w.AreaLatMax = m_w.CellLatSize + m_w.AreaLatMin;
    }
    m_summary.OperationsCell = {m_w.AreaLonMin, m_w.AreaLonMax, m_w.AreaLatMin, m_w.AreaLatMax};
    return true;
}

bool MissionGenerator::HistoryAllowsTheChoices(std::vector<std::pair<int, int>>& allowed) {
    const auto value = [&](const char* option) {
        const int column = m_choices.FindOption(option);
        return column < 0 ? std::string() : m_choices.Value(column);
    };
    const std::string period = value("Period");
    const std::string vessels = value("Enemy vessels");
    const std::optional<std::pair<int, int>> years = PeriodYears(period);
    allowed = WarMonths();
    if (!years) {
        return true; // the step that reads the period reports it
    }
    if ((vessels == "Carrier groups" || vessels == "Battleship groups") &&
        value("Number of groups") != "One") {
        const std::string kind = vessels == "Carrier groups" ? "carrier group" : "battleship group";
        m_prompts.ErrorBox(
            "Never more than one " + kind +
            " at a time came into this part of the Atlantic; choose the number of groups 'One', "
            "or other vessels.");
        return false;
    }

    std::vector<HistoricalLimit> limits;
    const std::string type = value("U-boat");
    if (const std::optional<std::string> named = UBoatClassOf(type)) {
        const UBoatTypeRecord* record = FindUBoatType(*named);
        HistoricalLimit limit{"The " + type + " was on front-line patrols in this part of the Atlantic",
                              "No " + type +
                                  " was on a front-line patrol in this part of the Atlantic on any mission "
                                  "date (the 10th of a month of the war); choose another U-boat.",
                              "another U-boat",
                              {}};
        if (NeverInBox(*named)) {
            limit.Never = "The " + type +
                          " never patrolled in this part of the Atlantic: its range kept it to "
                          "the North Sea and the waters close to the British Isles; choose "
                          "another U-boat.";
        } else if (record != nullptr) {
            limit.Allowed =
                MonthsWhere([&](int y, int m) { return OnFrontLine(*record, MissionDate(y, m)); });
        }
        limits.push_back(limit);
    }
    const auto kindLimit = [&](const std::string& subject,
                               std::vector<std::pair<ClassForDraw, VesselRole>> tables) {
        limits.push_back({subject + " came into this part of the Atlantic",
                          subject + " never came into this part of the Atlantic; choose other vessels.",
                          "other vessels", MonthsWhere([&](int y, int m) {
                              return std::any_of(tables.begin(), tables.end(), [&](const auto& t) {
                                  return AnyOfTableSails(t.first, t.second, y, m);
                              });
                          })});
    };
    if (vessels == "Carrier groups") {
        kindLimit("Fleet carriers", {{CarrierClassForDraw, VesselRole::Carrier}});
    } else if (vessels == "Battleship groups") {
        kindLimit("Battleships", {{BattleshipClassForDraw, VesselRole::Battleship}});
    } else if (vessels == "Warships") {
        kindLimit("Cruisers, battleships and carriers", {{CruiserClassForDraw, VesselRole::Cruiser},
                                                         {BattleshipClassForDraw, VesselRole::Battleship},
                                                         {CarrierClassForDraw, VesselRole::Carrier}});
    }
    if (value("Escorts") == "None" && (vessels == "Random" || vessels == "Merchants")) {
        limits.push_back(
            {"Convoys sailed without escort in this part of the Atlantic",
             "No convoy sailed without escort in this part of the Atlantic; choose other escorts.",
             "other escorts",
             MonthsWhere([](int y, int m) { return ConvoyPeriodOf(y, m).UnescortedShare > 0; })});
    }

    for (const HistoricalLimit& limit : limits) {
        if (limit.Allowed.empty()) {
            m_prompts.ErrorBox(limit.Never);
            return false;
        }
        if (InYears(limit.Allowed, *years).empty()) {
            m_prompts.ErrorBox(limit.Subject + " only in " + MonthsText(limit.Allowed) +
                               "; choose the period " + PeriodsText(limit.Allowed) + ", or " + limit.Other +
                               ".");
            return false;
        }
    }
    Months together = WarMonths();
    for (const HistoricalLimit& limit : limits) {
        together = Both(together, limit.Allowed);
    }
    if (InYears(together, *years).empty()) {
        m_prompts.ErrorBox(
            together.empty() ? std::string("The chosen U-boat, vessels and escorts never met in this part of "
                                           "the Atlantic; change one of them.")
                             : "The chosen U-boat, vessels and escorts met in this part of the Atlantic only "
                               "in " +
                                   MonthsText(together) + "; choose the period " + PeriodsText(together) +
                                   ", or other choices.");
        return false;
    }
    allowed = InYears(together, *years);
    return true;
}

} // namespace tiefensang
