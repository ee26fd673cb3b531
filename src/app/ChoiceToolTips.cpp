#include "app/ChoiceToolTips.h"

#include <array>
#include <utility>

namespace tiefensang {

namespace {

// Lines are separated by "\n"; the front ends show them as they stand.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kToolTips{{
    {"Area", "North Atlantic: the map box from 51\u00b0 W to 13\u00b0 W and 42.1\u00b0 N to 57.6\u00b0 N"},
    {"Period", "Random: a year from 1939 to 1945\n"
               "Early: 1939 or 1940\n"
               "Middle: 1941 or 1942\n"
               "Late: 1943 or 1944"},
    {"Time of day", "Random: any hour\n"
                    "Morning: 07:00 to 09:59\n"
                    "Day: 09:00 to 14:59\n"
                    "Evening: 19:00 to 20:59\n"
                    "Night: 21:00 to 02:59"},
    {"Weather", "Random: one of the eight kinds of weather, each as likely\n"
                "Any other value: that weather"},
    {"Scope", "The operations cell, the part of the map box where the mission takes place:\n"
              "Small: 1/24 of the box each way, 1.58\u00b0 by 0.65\u00b0\n"
              "Medium: 1/16, 2.38\u00b0 by 0.97\u00b0\n"
              "Large: 1/8, 4.75\u00b0 by 1.94\u00b0\n"
              "Huge: 1/4, 9.5\u00b0 by 3.88\u00b0"},
    {"U-boat", "Random: a type drawn at random, a Type VIIC one time in three\n"
               "(never a Type IIA or VIID: those come only by name)\n"
               "Any other value: your boat is of that type"},
    {"Enemy vessels", "Random: each group a merchant convoy in 5 of 8 draws,\n"
                      "otherwise a cruiser, battleship or carrier group\n"
                      "Merchants: merchant convoys\n"
                      "Warships: cruiser, battleship and carrier groups, one in three each\n"
                      "Carrier groups: a carrier with cruisers\n"
                      "Battleship groups: a battleship with cruisers"},
    {"Escorts", "Destroyers per group (a convoy at most about half as many as its ships):\n"
                "Random: 0 to 8\n"
                "None: 0\n"
                "Small: 1 or 2\n"
                "Medium: 3 to 5\n"
                "Large: 6 to 8"},
    {"Number of groups", "Enemy groups in the mission:\n"
                         "One: 1\n"
                         "Small: 2 to 6\n"
                         "Medium: 5 to 7\n"
                         "Large: 7 to 11"},
    {"Size of groups", "Ships per group, escorts not counted (convoy / other groups):\n"
                       "Small: 3 to 8 / 1 to 4\n"
                       "Medium: 10 to 19 / 3 to 6\n"
                       "Large: 20 to 39 / 6 to 10"},
    {"Realism", "Game: the game's own tables as they stand\n"
                "Historical: only what sailed in these waters that month, never more than there were,\n"
                "convoys and U-boats of their year; a choice history rules out is refused"},
}};

} // namespace

std::string ChoiceToolTip(std::string_view optionName) {
    for (const auto& [name, text] : kToolTips) {
        if (name == optionName) {
            return std::string(text);
        }
    }
    return {};
}

} // namespace tiefensang
