#include "app/ChoiceToolTips.h"

#include "core/GeneratorTables.h"
#include "core/OptionTables.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace tiefensang {

namespace {

// Lines are separated by "\n"; the front ends show them as they stand.

// A number with at most two decimals, without trailing zeros: "9.5", "1.58", "51".
std::string Decimal(double number) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", number);
    std::string shown = text;
    while (shown.back() == '0') {
        shown.pop_back();
    }
    if (shown.back() == '.') {
        shown.pop_back();
    }
    return shown;
}

// "3", "1 or 2", "3 to 5".
std::string Range(int least, int most) {
    if (least == most) {
        return std::to_string(least);
    }
    return std::to_string(least) + (most == least + 1 ? " or " : " to ") + std::to_string(most);
}

std::string Range(const WholeRange& range) {
    return Range(range.Least, range.Most());
}

std::string Longitude(double degrees) {
    return Decimal(std::fabs(degrees)) + "\u00b0 " + (degrees < 0 ? "W" : "E");
}

std::string Latitude(double degrees) {
    return Decimal(std::fabs(degrees)) + "\u00b0 " + (degrees < 0 ? "S" : "N");
}

std::string Hour(int hour) {
    return TwoDigits(hour % 24);
}

// One line per row of the table, as the line function makes it.
template <class Meaning, std::size_t N>
std::string Lines(std::string head, const std::array<Meaning, N>& table,
                  const std::function<std::string(const Meaning&)>& line) {
    std::string text = std::move(head);
    for (const Meaning& meaning : table) {
        if (!text.empty()) {
            text += '\n';
        }
        text += std::string(meaning.Name) + ": " + line(meaning);
    }
    return text;
}

std::string AreaToolTip() {
    return Lines<AreaMeaning>({}, kAreas, [](const AreaMeaning& area) {
        const LonLatBox& box = area.MapBox;
        return "the map box from " + Longitude(box.LonMin) + " to " + Longitude(box.LonMax) + " and " +
               Latitude(box.LatMin) + " to " + Latitude(box.LatMax);
    });
}

std::string PeriodToolTip() {
    return Lines<PeriodMeaning>({}, kPeriods, [](const PeriodMeaning& period) {
        const std::string years = Range(period.FirstYear, period.LastYear());
        return period.Years > 2 ? "a year from " + years : years;
    });
}

std::string TimeOfDayToolTip() {
    return Lines<TimeOfDayMeaning>({}, kTimesOfDay, [](const TimeOfDayMeaning& time) -> std::string {
        if (time.Hours >= 24) {
            return "any hour";
        }
        return Hour(time.FirstHour) + ":00 to " + Hour(time.FirstHour + time.Hours - 1) + ":59";
    });
}

std::string WeatherToolTip() {
    static_assert(kWeathers.size() == 8, "the tooltip counts the kinds of weather in words");
    return "Random: one of the eight kinds of weather, each as likely\nAny other value: that weather";
}

std::string ScopeToolTip() {
    const LonLatBox& box = kMapBox;
    bool first = true;
    return Lines<ScopeMeaning>(
        "The operations cell, the part of the map box where the mission takes place:", kScopes,
        [&](const ScopeMeaning& scope) {
            const std::string size = Decimal((box.LonMax - box.LonMin) / scope.Grid) + "\u00b0 by " +
                                     Decimal((box.LatMax - box.LatMin) / scope.Grid) + "\u00b0";
            const std::string share =
                "1/" + std::to_string(scope.Grid) + (first ? " of the box each way" : "");
            first = false;
            return share + ", " + size;
        });
}

std::string EscortsToolTip() {
    return Lines<EscortsMeaning>(
        "Destroyers per group (a convoy at most about half as many as its ships):", kEscortCounts,
        [](const EscortsMeaning& escorts) { return Range(escorts.Destroyers); });
}

std::string NumberOfGroupsToolTip() {
    return Lines<GroupCountMeaning>("Enemy groups in the mission:", kGroupCounts,
                                    [](const GroupCountMeaning& number) { return Range(number.Groups); });
}

std::string SizeOfGroupsToolTip() {
    return Lines<GroupSizeMeaning>("Ships per group, escorts not counted (convoy / other groups):",
                                   kGroupSizes, [](const GroupSizeMeaning& size) {
                                       return Range(size.ConvoyShips) + " / " + Range(size.OtherShips);
                                   });
}

// What a draw of these options does is told in words: their tables are of classes and kinds.
constexpr std::string_view kUBoatToolTip = "Random: a type drawn at random, a Type VIIC one time in three\n"
                                           "(never a Type IIA or VIID: those come only by name)\n"
                                           "Any other value: your boat is of that type";
constexpr std::string_view kEnemyVesselsToolTip =
    "Random: each group a merchant convoy in 5 of 8 draws,\n"
    "otherwise a cruiser, battleship or carrier group\n"
    "Merchants: merchant convoys\n"
    "Warships: cruiser, battleship and carrier groups, one in three each\n"
    "Carrier groups: a carrier with cruisers\n"
    "Battleship groups: a battleship with cruisers";
constexpr std::string_view kRealismToolTip =
    "Game: the game's own tables as they stand\n"
    "Historical: only what sailed in these waters that month, never more than there were,\n"
    "convoys and U-boats of their year; a choice history rules out is refused";

} // namespace

std::string ChoiceToolTip(std::string_view optionName) {
    if (optionName == kAreaOption) {
        return AreaToolTip();
    }
    if (optionName == kPeriodOption) {
        return PeriodToolTip();
    }
    if (optionName == kTimeOfDayOption) {
        return TimeOfDayToolTip();
    }
    if (optionName == kWeatherOption) {
        return WeatherToolTip();
    }
    if (optionName == kScopeOption) {
        return ScopeToolTip();
    }
    if (optionName == kUBoatOption) {
        return std::string(kUBoatToolTip);
    }
    if (optionName == kEnemyVesselsOption) {
        return std::string(kEnemyVesselsToolTip);
    }
    if (optionName == kEscortsOption) {
        return EscortsToolTip();
    }
    if (optionName == kNumberOfGroupsOption) {
        return NumberOfGroupsToolTip();
    }
    if (optionName == kSizeOfGroupsOption) {
        return SizeOfGroupsToolTip();
    }
    if (optionName == kRealismOption) {
        return std::string(kRealismToolTip);
    }
    return {};
}

} // namespace tiefensang
