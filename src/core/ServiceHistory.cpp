#include "core/ServiceHistory.h"

#include <algorithm>
#include <array>

namespace tiefensang {

namespace {

using std::chrono::year_month_day;

constexpr year_month_day Day(int y, unsigned m, unsigned d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// Row by row as in data/history/in-service.csv.
const std::array<ServiceRecord, 52> kRecords = {{
    {"NSSUBoat2A", "Type IIA", "Germany", Day(1935, 6, 29), Day(1944, 8, 1)},
    {"NSSUBoat2B", "Type IIB", "Germany", Day(1935, 7, 18), std::nullopt},
    {"NSSUBoat2C", "Type IIC", "Germany", Day(1938, 11, 26), std::nullopt},
    {"NSSUBoat2D", "Type IID", "Germany", Day(1940, 6, 15), std::nullopt},
    {"NSSUBoat7A", "Type VIIA", "Germany", Day(1936, 7, 25), Day(1945, 1, 23)},
    {"NSSUBoat7B", "Type VIIB", "Germany", Day(1938, 6, 25), Day(1943, 12, 16)},
    {"NSSUBoat7C", "Type VIIC", "Germany", Day(1940, 7, 30), std::nullopt},
    {"NSSUBoat7C41", "Type VIIC/41", "Germany", Day(1943, 8, 25), std::nullopt},
    {"NSSUBoat7D", "Type VIID", "Germany", Day(1941, 8, 30), std::nullopt},
    {"NSSUBoat9A", "Type IXA", "Germany", Day(1938, 8, 4), std::nullopt},
    {"NSSUBoat9B", "Type IXB", "Germany", Day(1939, 12, 16), std::nullopt},
    {"NSSUBoat9C", "Type IXC", "Germany", Day(1941, 1, 2), std::nullopt},
    {"NSSUBoat9C40", "Type IXC/40", "Germany", Day(1942, 4, 1), std::nullopt},
    {"NSSUBoat9D2", "Type IXD2", "Germany", Day(1942, 2, 14), std::nullopt},
    {"NSSUBoat21", "Type XXI", "Germany", Day(1944, 6, 27), std::nullopt},
    {"MFCCargo", "freighter (generic)", "any", std::nullopt, std::nullopt},
    {"MFCCargoGB", "freighter (generic)", "UK", std::nullopt, std::nullopt},
    {"MSCCargo", "steam cargo ship (generic)", "any", std::nullopt, std::nullopt},
    {"MSCCargo2", "steam cargo ship (generic)", "any", std::nullopt, std::nullopt},
    {"MSCCargoGB", "steam cargo ship (generic)", "UK", std::nullopt, std::nullopt},
    {"MOTgenTankerGB", "oil tanker (generic)", "UK", std::nullopt, std::nullopt},
    {"MPPTroopTransportGB", "troop transport (requisitioned liner)", "UK", std::nullopt, std::nullopt},
    {"MSCLiberty", "Liberty ship", "US", Day(1941, 12, 30), std::nullopt},
    {"MSCLibertyGB", "Ocean-class (British-flag Liberty type)", "UK", Day(1941, 10, 31), std::nullopt},
    {"MOTT2tankerGB", "T2 tanker", "UK", Day(1942, 2, 28), std::nullopt},
    {"MFCVictory", "Victory ship", "US", Day(1944, 2, 28), std::nullopt},
    {"MFCVictoryGB", "Victory ship", "UK", Day(1944, 2, 28), std::nullopt},
    {"NCABaltimore", "Baltimore-class heavy cruiser", "US", Day(1943, 4, 15), std::nullopt},
    {"NCANorfolk", "County-class heavy cruiser (Norfolk group)", "UK", Day(1930, 4, 30), std::nullopt},
    {"NCALondon", "County-class heavy cruiser (London group)", "UK", Day(1929, 1, 31), std::nullopt},
    {"NCAKent", "County-class heavy cruiser (Kent group)", "UK", Day(1927, 7, 12), std::nullopt},
    {"NCLDido", "Dido-class light cruiser", "UK", Day(1940, 5, 24), std::nullopt},
    {"NCLFiji", "Fiji-class light cruiser", "UK", Day(1940, 5, 5), std::nullopt},
    {"NCLLeander", "Leander-class light cruiser", "UK", Day(1933, 3, 24), std::nullopt},
    {"NCLPerth", "Perth group (modified Leander)", "Australia", Day(1935, 9, 24), std::nullopt},
    {"NCLCleveland", "Cleveland-class light cruiser", "US", Day(1942, 6, 15), std::nullopt},
    {"NCLOmaha", "Omaha-class light cruiser", "US", Day(1923, 2, 24), std::nullopt},
    {"NBBQElizabeth", "Queen Elizabeth-class battleship", "UK", Day(1915, 1, 31), std::nullopt},
    {"NBBRSovereign", "Revenge (Royal Sovereign) class battleship", "UK", Day(1916, 2, 29), std::nullopt},
    {"NBBIowa", "Iowa-class battleship", "US", Day(1943, 2, 22), std::nullopt},
    {"NBBNCarolina", "North Carolina-class battleship", "US", Day(1941, 4, 9), std::nullopt},
    {"NBBSdakota", "South Dakota-class battleship", "US", Day(1942, 3, 20), std::nullopt},
    {"NBBTexas", "New York-class battleship", "US", Day(1914, 3, 12), std::nullopt},
    {"NCVArkRoyal", "HMS Ark Royal", "UK", Day(1938, 11, 30), Day(1941, 11, 14)},
    {"NCVIllustrious", "Illustrious-class carrier", "UK", Day(1940, 5, 25), std::nullopt},
    {"NCVEssex", "Essex-class carrier", "US", Day(1942, 12, 31), std::nullopt},
    {"NCVEnterprise", "Yorktown-class carrier", "US", Day(1937, 9, 30), std::nullopt},
    {"NDDClemson", "Clemson-class destroyer", "US", Day(1919, 12, 29), std::nullopt},
    {"NDDA", "A-class destroyer", "UK", Day(1930, 2, 14), std::nullopt},
    {"NDDBenson", "Benson-class destroyer", "US", Day(1940, 7, 25), std::nullopt},
    {"Ncastle", "Castle-class corvette", "UK", Day(1943, 9, 30), std::nullopt},
    {"NDEEdsall", "Edsall-class destroyer escort", "US", Day(1943, 4, 10), std::nullopt},
}};

} // namespace

std::span<const ServiceRecord> ServiceRecords() {
    return kRecords;
}

const ServiceRecord* FindServiceRecord(std::string_view unitClass) {
    const auto found = std::find_if(kRecords.begin(), kRecords.end(),
                                    [&](const ServiceRecord& record) { return unitClass == record.Class; });
    return found == kRecords.end() ? nullptr : &*found;
}

year_month_day MissionDate(int year, int month) {
    return Day(year, static_cast<unsigned>(month), 10);
}

bool InsideWar(year_month_day date) {
    return date >= kFirstWarMissionDate && date <= kLastWarMissionDate;
}

bool InService(const ServiceRecord& record, year_month_day date) {
    return (!record.From || *record.From <= date) && (!record.Until || date < *record.Until);
}

bool FlagAtWar(const ServiceRecord& record, year_month_day date) {
    if (std::string_view(record.Flag) != "US") {
        return true;
    }
    if (std::string_view(record.Class) == "NDDClemson" && date >= kClemsonUnderBritishFlag) {
        return true;
    }
    return date >= kUnitedStatesAtWar;
}

bool AvailableOn(std::string_view unitClass, year_month_day date) {
    const ServiceRecord* record = FindServiceRecord(unitClass);
    return record != nullptr && InService(*record, date) && FlagAtWar(*record, date);
}

std::string HistoricalNameOf(const std::string& unitClass) {
    const ServiceRecord* record = FindServiceRecord(unitClass);
    return record != nullptr ? record->HistoricalName : unitClass;
}

} // namespace tiefensang
