#pragma once

#include "core/GroupKinds.h"
#include "core/history/HistoricalRules.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tiefensang {

// What one "Historical" mission has taken so far of the ships that sailed in its month: no class past
// the most that history allows, and each named ship at most once.
class HistoricalFleet {
public:
    void Reset(int year, int month);

    // A ship of the class may still join the mission.
    bool CanTake(std::string_view unitClass) const;
    // How many more ships of the class may still join.
    int Room(std::string_view unitClass) const;
    // How many more ships of a table's classes may still join, counting only those that a test keeps.
    int RoomIn(ClassForDraw table, bool (*keep)(std::string_view)) const;
    void Take(const std::string& unitClass);
    // A name of the class not yet in the mission, which the draw selects; empty for an unnamed class.
    std::string NameShip(const std::string& unitClass, double u);

    int Year() const { return m_year; }
    int Month() const { return m_month; }

private:
    int m_year = 0;
    int m_month = 0;
    std::map<std::string, int, std::less<>> m_taken;
    std::set<std::string, std::less<>> m_names;
};

// The classes that a draw table can give, each once, in the order of the table.
const std::vector<std::string>& ClassesOfTable(ClassForDraw table);

} // namespace tiefensang
