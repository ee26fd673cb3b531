#include "core/MissionModel.h"

#include "core/OptionTables.h"

#include <array>

namespace tiefensang {

namespace {

const std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

} // namespace

void MissionModel::NewMission() {
    Groups.Clear();
    Units.Clear();
    RadioMessages.Clear();
    Coastlines.Clear();
    Locations.Clear();
    Orders.Clear();
    Objectives.Clear();
}

std::string MonthNameOf(std::int16_t month) {
    if (month < 1 || month > 12) {
        return {};
    }
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

int MonthNumberOf(const std::string& name) {
    for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
        if (name == kMonthNames[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

const std::vector<std::string>& WeatherNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        all.reserve(kWeathers.size());
        for (const WeatherMeaning& weather : kWeathers) {
            all.emplace_back(weather.Name);
        }
        return all;
    }();
    return names;
}

} // namespace tiefensang
