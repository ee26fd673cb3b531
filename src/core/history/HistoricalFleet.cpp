/*
 * Keeps the account of one mission's ships, as a count for each class and a set of the names given
 * out. Reset sets the month and empties both; after that a caller asks for room, records the ship
 * with Take and draws its name with NameShip. Taking and naming are separate steps, and neither
 * checks the room itself. The classes of a draw table are found by sampling its draw function.
 */
#include "core/history/HistoricalFleet.h"

#include "core/GeneratorTables.h"
#include "core/ServiceHistory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace tiefensang {

namespace {

// A multiple of every table's number of rows, so that one draw in each row finds every class.
constexpr int kTableProbes = 2520;

// Draws at the middle of 2520 equal steps stay off the borders between rows: a table of 10 equal
// rows gets 252 draws in each. A class is kept where it first turns up, which gives the order of
// the table.
std::vector<std::string> ProbeTable(ClassForDraw table) {
    std::vector<std::string> classes;
    for (int i = 0; i < kTableProbes; ++i) {
        std::string unitClass = table((i + 0.5) / kTableProbes);
        if (std::find(classes.begin(), classes.end(), unitClass) == classes.end()) {
            classes.push_back(std::move(unitClass));
        }
    }
    return classes;
}

} // namespace

const std::vector<std::string>& ClassesOfTable(ClassForDraw table) {
    // The tables never change: each is probed once.
    static const std::vector<std::pair<ClassForDraw, std::vector<std::string>>> probed = [] {
        std::vector<std::pair<ClassForDraw, std::vector<std::string>>> tables;
        for (const ClassForDraw t : {MerchantClassForDraw, CruiserClassForDraw, BattleshipClassForDraw,
                                     CarrierClassForDraw, EscortClassForDraw, RandomUBoatClassForDraw}) {
            tables.emplace_back(t, ProbeTable(t));
        }
        return tables;
    }();
    // Tables are told apart by the address of their function, so a new draw table must join the
    // list above or it ends in the exception.
    for (const auto& [known, classes] : probed) {
        if (known == table) {
            return classes;
        }
    }
    throw std::invalid_argument("not a class table of the generator");
}

void HistoricalFleet::Reset(int year, int month) {
    m_year = year;
    m_month = month;
    m_taken.clear();
    m_names.clear();
}

int HistoricalFleet::Room(std::string_view unitClass) const {
    if (!SailsThere(unitClass, m_year, m_month)) {
        return 0;
    }
    const auto found = m_taken.find(unitClass);
    const int taken = found == m_taken.end() ? 0 : found->second;
    // No limit stays INT_MAX however many were taken, so that callers can still recognise it.
    int room = MissionLimit(unitClass) == INT_MAX ? INT_MAX : MissionLimit(unitClass) - taken;
    // A class with named ships is also bound by its unused names: a limit of 3 with 1 taken leaves
    // 2, but a single free name makes it 1.
    if (FindPresence(unitClass) != nullptr && !FindPresence(unitClass)->Names.empty()) {
        const auto names = ShipNamesOn(unitClass, MissionDate(m_year, m_month));
        const auto free = std::count_if(names.begin(), names.end(),
                                        [&](std::string_view name) { return !m_names.contains(name); });
        room = std::min(room, static_cast<int>(free));
    }
    // Take counts without a check, so the difference can fall below zero.
    return std::max(room, 0);
}

bool HistoricalFleet::CanTake(std::string_view unitClass) const {
    return Room(unitClass) > 0;
}

int HistoricalFleet::RoomIn(ClassForDraw table, bool (*keep)(std::string_view)) const {
    // Summed wide, because two classes without a limit would already overflow an int.
    long long room = 0;
    for (const std::string& unitClass : ClassesOfTable(table)) {
        if (keep == nullptr || keep(unitClass)) {
            room += Room(unitClass);
        }
    }
    return static_cast<int>(std::min<long long>(room, INT_MAX));
}

void HistoricalFleet::Take(const std::string& unitClass) {
    ++m_taken[unitClass];
}

std::string HistoricalFleet::NameShip(const std::string& unitClass, double u) {
    std::vector<std::string_view> free;
    for (const std::string_view name : ShipNamesOn(unitClass, MissionDate(m_year, m_month))) {
        if (!m_names.contains(name)) {
            free.push_back(name);
        }
    }
    if (free.empty()) {
        return "";
    }
    // With 3 free names a draw of 0.5 picks index 1. The upper bound keeps a draw of exactly 1
    // inside the list.
    const auto pick =
        std::min(free.size() - 1, static_cast<std::size_t>(std::floor(u * static_cast<double>(free.size()))));
    std::string name(free[pick]);
    m_names.insert(name);
    return name;
}

} // namespace tiefensang
